#include "devserver/observer/profile_commands.h"

#include "data/database/levels.h"
#include "devserver/observer/adverts.h"
#include "devserver/observer/deck_commands.h"
#include "engine/core/log.h"

namespace Tarvex::Server {

using Database::CommandError;
using Database::CurrencyChangeSourceType;
using Database::CurrencyType;
using Database::NetworkMessageRaw;
using Database::PlayerProfileInstance;
using Database::UpgradeCostType;
using Database::UserCommandType;

namespace {

enum DeckOperation : uint8_t {
    kChooseDeck = 0,
    kSwapCard = 1,
    kStartPosition = 2,
    kUpgradeCard = 3,
    kSelectHero = 4,
    kNextSort = 5,
    kViewCard = 6
};
enum HeroOperation : uint8_t { kUpgradeHero = 0, kBuyHero = 3, kViewHero = 4 };
enum AccountOperation : uint8_t { kName = 0, kLanguage = 1 };
enum AnalyticsOperation : uint8_t { kTutorialStep = 0, kCustomEvent = 1 };

constexpr size_t kDeckSlots = 8;

/// A command being applied: the profile, the design tables and what the answer will say.
struct Command {
    NetworkMessageRaw& in;
    PlayerProfileInstance& profile;
    Database::DesignData& design;
    CommandOutcome outcome;

    Database::PlayerProfileDeck& ActiveDeck() { return profile.sets[profile.config.deck()]; }

    /// Takes `amount` of soft or hard currency, or refuses.
    bool Spend(CurrencyType type, uint32_t amount, CurrencyChangeSourceType source, uint32_t sourceId) {
        const bool soft = type == CurrencyType::Soft;
        const uint32_t held = soft ? profile.currency.soft() : profile.currency.hard();
        if (held < amount) {
            outcome.refusal = soft ? CommandError::NotEnoughSoft : CommandError::NotEnoughHard;
            return false;
        }
        if (soft) {
            profile.currency.soft(held - amount);
        } else {
            profile.currency.hard(held - amount);
        }
        if (amount > 0) {
            outcome.currencyChanges.push_back({profile.id(), -static_cast<int32_t>(amount), sourceId, type, source});
        }
        return true;
    }

    void GainExperience(uint32_t experience) { GainAccountExperience(profile, design, experience); }
};

void ChooseDeck(Command& command) {
    const uint8_t deck = command.in.ReadByte();
    if (deck < command.profile.sets.Count()) command.profile.config.deck(deck);
}

/// Takes `out` from the active deck and puts `in` in its place; `in` 0 empties the slot, `out` 0 fills the first
/// empty one, and (0, 0) pads every short deck. A card that the profile
/// lacks, or one already in the deck, changes nothing.
void SwapCard(Command& command) {
    const uint16_t out = command.in.ReadUShort();
    const uint16_t in = command.in.ReadUShort();
    if (out == 0 && in == 0) {
        PadDecks(command.profile);
        return;
    }
    Database::PlayerProfileDeck& deck = command.ActiveDeck();
    const int32_t slot = deck.list().IndexOf(out);
    if (slot < 0) return;
    if (in != 0 && (!command.profile.cards.ContainsKey(in) || deck.list().IndexOf(in) >= 0)) return;
    deck.list().Set(slot, in);
}

void StorePosition(Command& command) {
    const uint8_t slot = command.in.ReadByte();
    const float x = command.in.ReadFloat();
    const float y = command.in.ReadFloat();
    Database::PlayerProfileDeck& deck = command.ActiveDeck();
    while (deck.positions().Count() < static_cast<int32_t>(kDeckSlots)) deck.positions().Add({});
    if (slot < kDeckSlots) deck.positions().Set(slot, Database::StartPosition(x, y));
}

void UpgradeCard(Command& command) {
    const uint16_t index = command.in.ReadUShort();
    Database::PlayerProfileCard* card = command.profile.cards.GetByIndex(index);
    if (!card || !command.design.cards.Find(index) || command.design.levels.IsMaxLevel(card->level())) return;
    auto& levels = command.design.levels;
    const uint32_t copies = levels.GetCountToUpgradeCard(index, card->level(), UpgradeCostType::CardsCount);
    const uint32_t soft = levels.GetCountToUpgradeCard(index, card->level(), UpgradeCostType::CardsSoft);
    const uint32_t experience = levels.GetCountToUpgradeCard(index, card->level(), UpgradeCostType::CardsAccountExp);
    if (copies == Database::Levels::kUnaffordable || card->count() < copies) {
        command.outcome.refusal = CommandError::NotEnoughCard;
        return;
    }
    if (!command.Spend(CurrencyType::Soft, soft, CurrencyChangeSourceType::CardUpgrade, index)) return;
    card->count(static_cast<uint16_t>(card->count() - copies));
    card->level(static_cast<uint8_t>(card->level() + 1));
    command.GainExperience(experience);
}

void SelectHero(Command& command) {
    const uint16_t hero = command.in.ReadUShort();
    if (command.profile.heroes.ContainsKey(hero)) command.ActiveDeck().heroID(hero);
}

void ViewCard(Command& command) {
    if (auto* card = command.profile.cards.GetByIndex(command.in.ReadUShort())) card->isNew(false);
}

void UpgradeHero(Command& command) {
    const uint16_t index = command.in.ReadUShort();
    Database::PlayerProfileHero* hero = command.profile.heroes.GetByIndex(index);
    auto& levels = command.design.levels;
    if (!hero || levels.IsMaxLevel(hero->level())) return;
    const uint32_t soft = levels.GetToUpgradeCount(hero->level(), UpgradeCostType::HeroSoft);
    const uint32_t experience = levels.GetToUpgradeCount(hero->level(), UpgradeCostType::ExpAccountHero);
    if (soft == Database::Levels::kUnaffordable) return;
    if (!command.Spend(CurrencyType::Soft, soft, CurrencyChangeSourceType::HeroUpgrade, index)) return;
    hero->level(static_cast<uint8_t>(hero->level() + 1));
    command.GainExperience(experience);
}

/// Buys a hero with game currency; one with a store price needs a receipt check that the stand-in does not make.
void BuyHero(Command& command) {
    const uint16_t index = command.in.ReadUShort();
    const Database::BinaryHero* hero = command.design.heroes.Find(index);
    if (!hero || command.profile.heroes.ContainsKey(index)) return;
    const Database::HeroPrice& price = hero->price;
    if (price.isReal()) {
        Log::Warning("The stand-in sells no hero for real money");
        return;
    }
    const bool soft = price.isSoft();
    if (!command.Spend(soft ? CurrencyType::Soft : CurrencyType::Hard, soft ? price.soft : price.hard,
                       CurrencyChangeSourceType::HeroBuy, index)) {
        return;
    }
    command.profile.heroes.Add(index, PlayerProfileInstance::AddHero());
}

void ViewHero(Command& command) {
    const uint16_t index = command.in.ReadUShort();
    if (command.profile.viewedHeroes.IndexOf(index) < 0) command.profile.viewedHeroes.Add(index);
}

bool ApplyDeck(Command& command, uint8_t operation) {
    switch (operation) {
        case kChooseDeck: ChooseDeck(command); return true;
        case kSwapCard: SwapCard(command); return true;
        case kStartPosition: StorePosition(command); return true;
        case kUpgradeCard: UpgradeCard(command); return true;
        case kSelectHero: SelectHero(command); return true;
        case kNextSort: command.profile.config.sort(command.in.ReadByte()); return true;
        case kViewCard: ViewCard(command); return true;
        default: return false;
    }
}

bool ApplyHero(Command& command, uint8_t operation) {
    switch (operation) {
        case kUpgradeHero: UpgradeHero(command); return true;
        case kBuyHero: BuyHero(command); return true;
        case kViewHero: ViewHero(command); return true;
        default: return false;
    }
}

bool ApplyAccount(Command& command, uint8_t operation) {
    switch (operation) {
        case kName: {
            const auto name = command.in.ReadString64();
            if (!command.in.failed) command.profile.name(name.str());
            return true;
        }
        case kLanguage:
            command.profile.playerSettings.language(Database::LanguageFromByte(command.in.ReadByte()));
            return true;
        default: return false;
    }
}

bool ApplyAnalytics(Command& command, uint8_t operation) {
    auto& events = command.profile.analyticEvents;
    switch (operation) {
        case kTutorialStep: events.AddTutorialStep(command.in.ReadByte()); return true;
        case kCustomEvent: events.events(events.events() | int64_t{1} << (command.in.ReadByte() % 64)); return true;
        default: return false;
    }
}

}  // namespace

void GainAccountExperience(PlayerProfileInstance& profile, Database::DesignData& design, uint32_t experience) {
    uint32_t total = profile.level.exp() + experience;
    for (;;) {
        const uint32_t need = design.levels.GetToUpgradeCount(profile.level.level(), UpgradeCostType::ExpAccount);
        if (need == 0 || need == Database::Levels::kUnaffordable || total < need) break;
        total -= need;
        profile.level.level(static_cast<uint8_t>(profile.level.level() + 1));
    }
    profile.level.exp(total);
}

CommandOutcome ApplyUserCommand(NetworkMessageRaw& in, PlayerProfileInstance& profile, Database::DesignData& design,
                                const std::string& applicationVersion, Engine::Random& random) {
    Command command{in, profile, design, {}};
    const auto group = static_cast<UserCommandType>(in.ReadByte());
    bool understood = false;
    switch (group) {
        case UserCommandType::UpdateAppVersion:
            profile.customRewards.ClientAppVersion(applicationVersion);
            understood = true;
            break;
        case UserCommandType::RateUsWindow: {
            const bool rated = in.ReadBool();
            const bool shown = in.ReadBool();
            profile.battleStatistic.rateUsWindowRated(rated);
            profile.battleStatistic.rateUsWindowShown(shown);
            understood = true;
            break;
        }
        case UserCommandType::DeckUpdate: understood = ApplyDeck(command, in.ReadByte()); break;
        case UserCommandType::HeroUpdate: understood = ApplyHero(command, in.ReadByte()); break;
        case UserCommandType::AccountUpdate: understood = ApplyAccount(command, in.ReadByte()); break;
        case UserCommandType::Analytics: understood = ApplyAnalytics(command, in.ReadByte()); break;
        case UserCommandType::Advertising:
            understood = ApplyAdvert(in, profile, design, random, command.outcome);
            break;
        default: break;
    }
    if (in.failed) {
        Log::Warning("A profile command of group {} ends early and changes nothing", static_cast<int>(group));
        return {};
    }
    command.outcome.understood = understood;
    return command.outcome;
}

}  // namespace Tarvex::Server
