#pragma once

#include <cstdint>
#include <string>

#include "data/database/locales.h"
#include "data/wire/command_io.h"
#include "data/wire/fixed_string.h"
#include "data/wire/message_types.h"

// The profile commands: message 62, its group byte (UserCommandType) and, for all groups but 8 and 9, its operation
// byte, then the operands. The server answers each with the changes it makes and the whole profile.
namespace Tarvex::Database {

enum class DeckOperation : uint8_t {
    ChooseDeck = 0,
    SwapCard = 1,
    StartPosition = 2,
    UpgradeCard = 3,
    SelectHero = 4,
    NextSort = 5,
    ViewCard = 6,
};
enum class HeroOperation : uint8_t { Upgrade = 0, UpgradeSkill = 2, Create = 3, View = 4 };
enum class ArenaOperation : uint8_t { TakeReward = 0 };
enum class AccountOperation : uint8_t { Name = 0, Language = 1 };
enum class ShopOperation : uint8_t {
    BattlePass = 1,
    DailyDeal = 2,
    LootBox = 3,
    NotEnoughCoins = 4,
    Bank = 5,
    Action = 6,
    ActionLootBox = 7,
};
enum class BattlePassOperation : uint8_t { ClaimReward = 0 };
enum class AnalyticsOperation : uint8_t { TutorialStep = 0, CustomEvent = 1 };

}  // namespace Tarvex::Database

namespace Tarvex::Database::ProfileCommand {

constexpr ObserverPlayerMessage kProfileCommand = ObserverPlayerMessage::UserCommand;

// Deck group (0): the active deck and the cards.

struct ChooseDeck {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::DeckUpdate;
    static constexpr DeckOperation kOperation = DeckOperation::ChooseDeck;
    uint8_t deck = 0;

    template <class Io>
    static void Fields(Io& io, ChooseDeck& command) {
        io(command.deck);
    }
};

/// Takes `out` from the active deck and puts `in` in its place.
struct SwapCard {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::DeckUpdate;
    static constexpr DeckOperation kOperation = DeckOperation::SwapCard;
    uint16_t out = 0;
    uint16_t in = 0;

    template <class Io>
    static void Fields(Io& io, SwapCard& command) {
        io(command.out);
        io(command.in);
    }
};

/// A squad's start position for a hand slot; x at the lowest float marks the slot as not on the field.
struct StorePosition {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::DeckUpdate;
    static constexpr DeckOperation kOperation = DeckOperation::StartPosition;
    uint8_t slot = 0;
    float x = 0;
    float y = 0;

    template <class Io>
    static void Fields(Io& io, StorePosition& command) {
        io(command.slot);
        io(command.x);
        io(command.y);
    }
};

/// A command of `Group` and `Operation` whose one operand is a u16 design index (card, hero or offer).
template <UserCommandType Group, auto Operation>
struct IndexCommand {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = Group;
    static constexpr auto kOperation = Operation;
    uint16_t index = 0;

    template <class Io>
    static void Fields(Io& io, IndexCommand& command) {
        io(command.index);
    }
};

using UpgradeCard = IndexCommand<UserCommandType::DeckUpdate, DeckOperation::UpgradeCard>;
using SelectHero = IndexCommand<UserCommandType::DeckUpdate, DeckOperation::SelectHero>;
/// Marks a card as seen.
using ViewCard = IndexCommand<UserCommandType::DeckUpdate, DeckOperation::ViewCard>;

/// The next card sort order (`CardSortType`).
struct NextSort {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::DeckUpdate;
    static constexpr DeckOperation kOperation = DeckOperation::NextSort;
    uint8_t sort = 0;

    template <class Io>
    static void Fields(Io& io, NextSort& command) {
        io(command.sort);
    }
};

// Hero group (1).

using UpgradeHero = IndexCommand<UserCommandType::HeroUpdate, HeroOperation::Upgrade>;
/// Marks a hero as seen.
using ViewHero = IndexCommand<UserCommandType::HeroUpdate, HeroOperation::View>;

struct UpgradeHeroSkill {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::HeroUpdate;
    static constexpr HeroOperation kOperation = HeroOperation::UpgradeSkill;
    uint16_t hero = 0;
    uint16_t skill = 0;

    template <class Io>
    static void Fields(Io& io, UpgradeHeroSkill& command) {
        io(command.hero);
        io(command.skill);
    }
};

/// Buys a hero: with game currency when `receipt` is empty, else with the store receipt as it is, uncompressed.
struct CreateHero {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::HeroUpdate;
    static constexpr HeroOperation kOperation = HeroOperation::Create;
    uint16_t hero = 0;
    std::string receipt;

    template <class Io>
    static void Fields(Io& io, CreateHero& command) {
        io(command.hero);
        io.TrailingLongText(command.receipt);
    }
};

// Loot group (2): acts on a loot-box slot.

template <LootCommandType Operation>
struct LootCommand {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::LootUpdate;
    static constexpr LootCommandType kOperation = Operation;
    uint8_t slot = 0;  ///< the slot number, from 1

    template <class Io>
    static void Fields(Io& io, LootCommand& command) {
        io(command.slot);
    }
};

using OpenLoot = LootCommand<LootCommandType::Open>;
using RewardLoot = LootCommand<LootCommandType::Reward>;
using SkipLoot = LootCommand<LootCommandType::Skip>;
using ArriveLoot = LootCommand<LootCommandType::Arrive>;
using BoostLoot = LootCommand<LootCommandType::Boost>;

// Arena group (3).

struct TakeArenaReward {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::ArenaUpdate;
    static constexpr ArenaOperation kOperation = ArenaOperation::TakeReward;
    uint16_t arena = 0;
    uint8_t reward = 0;

    template <class Io>
    static void Fields(Io& io, TakeArenaReward& command) {
        io(command.arena);
        io(command.reward);
    }
};

// Account group (4).

struct UpdateName {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::AccountUpdate;
    static constexpr AccountOperation kOperation = AccountOperation::Name;
    FixedString64 name;

    template <class Io>
    static void Fields(Io& io, UpdateName& command) {
        io(command.name);
    }
};

struct UpdateLanguage {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::AccountUpdate;
    static constexpr AccountOperation kOperation = AccountOperation::Language;
    Language language = Language::en;

    template <class Io>
    static void Fields(Io& io, UpdateLanguage& command) {
        io(command.language);
    }
};

// Shop group (5). A receipt here is the store receipt packed by NetworkMessageRaw::Zip.

struct BuyBattlePass {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::ShopUpdate;
    static constexpr ShopOperation kOperation = ShopOperation::BattlePass;
    std::string receipt;

    template <class Io>
    static void Fields(Io& io, BuyBattlePass& command) {
        io.LongText(command.receipt);
    }
};

using BuyDailyDeal = IndexCommand<UserCommandType::ShopUpdate, ShopOperation::DailyDeal>;
using BuyLootBox = IndexCommand<UserCommandType::ShopUpdate, ShopOperation::LootBox>;

/// Buys the soft currency that a price lacks.
struct BuyNotEnoughCoins {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::ShopUpdate;
    static constexpr ShopOperation kOperation = ShopOperation::NotEnoughCoins;
    int32_t amount = 0;

    template <class Io>
    static void Fields(Io& io, BuyNotEnoughCoins& command) {
        io(command.amount);
    }
};

/// A bank offer: for game currency without a receipt, for money with one.
struct BuyFromBank {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::ShopUpdate;
    static constexpr ShopOperation kOperation = ShopOperation::Bank;
    uint16_t offer = 0;
    std::string receipt;

    template <class Io>
    static void Fields(Io& io, BuyFromBank& command) {
        io(command.offer);
        io.TrailingLongText(command.receipt);
    }
};

/// A special offer (6): its store receipt, the length field sent even for an empty one.
struct BuyAction {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::ShopUpdate;
    static constexpr ShopOperation kOperation = ShopOperation::Action;
    uint16_t offer = 0;
    std::string receipt;

    template <class Io>
    static void Fields(Io& io, BuyAction& command) {
        io(command.offer);
        io.LongText(command.receipt);
    }
};

/// Claims the loot box of a special offer bought before (7): the offer's index alone, once a purchase.
using BuyActionLootBox = IndexCommand<UserCommandType::ShopUpdate, ShopOperation::ActionLootBox>;

// Battle-pass group (6).

struct ClaimBattlePassReward {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::BattlePass;
    static constexpr BattlePassOperation kOperation = BattlePassOperation::ClaimReward;
    bool free = false;  ///< the free track, else the premium one
    uint16_t level = 0;

    template <class Io>
    static void Fields(Io& io, ClaimBattlePassReward& command) {
        io(command.free);
        io(command.level);
    }
};

// Analytics group (7).

/// A tutorial step reached (`AnalyticTutorialStep`).
struct TutorialStep {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::Analytics;
    static constexpr AnalyticsOperation kOperation = AnalyticsOperation::TutorialStep;
    uint8_t step = 0;

    template <class Io>
    static void Fields(Io& io, TutorialStep& command) {
        io(command.step);
    }
};

/// A custom event that is sent once ever.
struct CustomEvent {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::Analytics;
    static constexpr AnalyticsOperation kOperation = AnalyticsOperation::CustomEvent;
    uint8_t event = 0;

    template <class Io>
    static void Fields(Io& io, CustomEvent& command) {
        io(command.event);
    }
};

// Groups 8 and 9, without an operation byte.

/// The app was updated; the server records its version.
struct UpdateAppVersion {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::UpdateAppVersion;

    template <class Io>
    static void Fields(Io&, UpdateAppVersion&) {}
};

struct RateUsWindow {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::RateUsWindow;
    bool rated = false;
    bool shown = false;

    template <class Io>
    static void Fields(Io& io, RateUsWindow& command) {
        io(command.rated);
        io(command.shown);
    }
};

// Advertising group (10): a rewarded advert watched to its end.

template <AdvertisingType Operation>
struct AdvertWatched {
    static constexpr ObserverPlayerMessage kType = kProfileCommand;
    static constexpr UserCommandType kGroup = UserCommandType::Advertising;
    static constexpr AdvertisingType kOperation = Operation;
    int32_t count = 0;  ///< on the wire for the soft exchange only

    template <class Io>
    static void Fields(Io& io, AdvertWatched& command) {
        if constexpr (Operation == AdvertisingType::SoftExchange) io(command.count);
    }
};

using AdvertBoxInShop = AdvertWatched<AdvertisingType::AdvertBoxInShop>;
using SoftExchange = AdvertWatched<AdvertisingType::SoftExchange>;
using BoxTimerSkip = AdvertWatched<AdvertisingType::BoxTimerSkip>;
using FreeDailyDeal = AdvertWatched<AdvertisingType::FreeDailyDeal>;

}  // namespace Tarvex::Database::ProfileCommand

namespace Tarvex::Database {

/// Every profile command (62).
using ProfileCommands =
    CommandSet<ProfileCommand::ChooseDeck, ProfileCommand::SwapCard, ProfileCommand::StorePosition,
               ProfileCommand::UpgradeCard, ProfileCommand::SelectHero, ProfileCommand::NextSort,
               ProfileCommand::ViewCard, ProfileCommand::UpgradeHero, ProfileCommand::UpgradeHeroSkill,
               ProfileCommand::CreateHero, ProfileCommand::ViewHero, ProfileCommand::OpenLoot,
               ProfileCommand::RewardLoot, ProfileCommand::SkipLoot, ProfileCommand::ArriveLoot,
               ProfileCommand::BoostLoot, ProfileCommand::TakeArenaReward, ProfileCommand::UpdateName,
               ProfileCommand::UpdateLanguage, ProfileCommand::BuyBattlePass, ProfileCommand::BuyDailyDeal,
               ProfileCommand::BuyLootBox, ProfileCommand::BuyNotEnoughCoins, ProfileCommand::BuyFromBank,
               ProfileCommand::BuyAction, ProfileCommand::BuyActionLootBox, ProfileCommand::ClaimBattlePassReward,
               ProfileCommand::TutorialStep, ProfileCommand::CustomEvent, ProfileCommand::UpdateAppVersion,
               ProfileCommand::RateUsWindow, ProfileCommand::AdvertBoxInShop, ProfileCommand::SoftExchange,
               ProfileCommand::BoxTimerSkip, ProfileCommand::FreeDailyDeal>;

}  // namespace Tarvex::Database
