// The profile commands of the mirror: each posts one message 62 for the observer server.
#include <fmt/format.h>
#include <cstddef>

#include "client/app/client_world.h"
#include "client/net/network_message_helper.h"
#include "client/profile/profile_instance.h"
#include "data/database/settings.h"
#include "data/database/unit_tables.h"
#include "data/game_debug.h"
#include "data/wire/profile_commands.h"
#include "engine/core/log.h"

namespace Tarvex::Client {
namespace {

namespace Command = Database::ProfileCommand;

/// The longest prefix of `text` of at most `limit` bytes that ends at a character boundary.
std::string_view CutAtCharacter(std::string_view text, size_t limit) {
    // Besides the shortcut, this guarantees that text[limit] exists for the loop below.
    if (text.size() <= limit) return text;
    // Steps back while the first byte left out is a UTF-8 continuation byte. With a limit of 5,
    // four ASCII letters and a two-byte character make 6 bytes; byte 5 is a continuation, so the
    // cut moves to 4 and drops the whole character.
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

/// The receipt compressed for the wire, as the shop commands carry it.
std::string CompressReceipt(std::string_view receipt) {
    std::string compressed = Database::NetworkMessageRaw::Zip(receipt);
    Database::GameDebug::Log(fmt::format("After Compress ReceiptLenght: {}", compressed.size()));
    return compressed;
}

/// Posts a command that carries a receipt; false, posting nothing, when the receipt does not fit the message.
template <class T>
bool PostWithReceipt(ClientWorld& world, const T& command) {
    // The size logged on failure is that of the command's own receipt field, which is the
    // compressed length when the caller has compressed it.
    if (!NetworkMessageHelper::Post(world, command)) {
        Engine::Log::Error("a store receipt of {} bytes does not fit the message; it is not sent",
                           command.receipt.size());
        return false;
    }
    Database::GameDebug::Log("Receipt writed.");
    return true;
}

}  // namespace

// Only asks the server. The level and copies in the mirror's inventory are not touched here.
void ProfileInstance::UpgradeCard(uint16_t sid) {
    NetworkMessageHelper::Post(world_, Command::UpgradeCard{.index = sid});
}

// The deck takes the hero before the event is raised, so a handler that calls SelectedHero sees
// the new one. Without an active deck, the event and the message still go out.
void ProfileInstance::SelectHero(uint16_t ID) {
    if (CardSet* deck = decks_->ActiveSet()) deck->SetHero(ID);
    HeroSelectEvent.Invoke(ID);
    NetworkMessageHelper::Post(world_, Command::SelectHero{.index = ID});
}

void ProfileInstance::SelectHero(const Database::BinaryHero& hero) { SelectHero(hero.index); }

// An absent card yields an all-zero record, whose flag is false, so nothing is posted for it. The
// flag is not cleared here; Inventory::CardNewFlag does that.
void ProfileInstance::ViewCard(uint16_t sid) {
    if (!inventory_.GetCardData(sid).isNew) return;
    NetworkMessageHelper::Post(world_, Command::ViewCard{.index = sid});
}

void ProfileInstance::UpgradeHero(uint16_t sid) {
    NetworkMessageHelper::Post(world_, Command::UpgradeHero{.index = sid});
}

void ProfileInstance::UpgradeHeroSkill(uint16_t hero_index, uint16_t skill_index) {
    NetworkMessageHelper::Post(world_, Command::UpgradeHeroSkill{.hero = hero_index, .skill = skill_index});
}

// An empty receipt is posted plainly, without the receipt logging. The result tells the caller
// whether the command was posted.
bool ProfileInstance::CreateHero(uint16_t hero_index, std::string_view receipt) {
    const Command::CreateHero command{.hero = hero_index, .receipt = std::string(receipt)};
    return receipt.empty() ? NetworkMessageHelper::Post(world_, command) : PostWithReceipt(world_, command);
}

void ProfileInstance::ViewHero(uint16_t sid) { NetworkMessageHelper::Post(world_, Command::ViewHero{.index = sid}); }

void ProfileInstance::TakeArenaReward(uint16_t arean_index, uint8_t reward_index) {
    NetworkMessageHelper::Post(world_, Command::TakeArenaReward{.arena = arean_index, .reward = reward_index});
}

void ProfileInstance::UpdateName(std::string_view newName) {
    // ValidateName turns an empty name into the device name, so clearing the name while it already
    // equals the device name sends nothing.
    if (name_ == ValidateName(newName)) return;
    Command::UpdateName command;
    // The wire field has a fixed capacity in bytes, and cutting at a character boundary keeps a
    // multi-byte character from being split.
    command.name.Assign(CutAtCharacter(newName, Database::FixedString64::kCapacity));
    NetworkMessageHelper::Post(world_, command);
    name_ = std::string(newName);
    NameUpdateEvent.Invoke();
}

// The mirror keeps its old language here. BuildFromObserverInstance notices the difference when a
// later profile brings the new one.
void ProfileInstance::UpdateLanguage(Database::Language newlanguage) {
    NetworkMessageHelper::Post(world_, Command::UpdateLanguage{.language = newlanguage});
}

// A purchase that does not fit the message returns false, so the caller can tell that the server
// was not told of it.
bool ProfileInstance::BuyBattlePass(std::string_view receipt) {
    return PostWithReceipt(world_, Command::BuyBattlePass{.receipt = CompressReceipt(receipt)});
}

void ProfileInstance::BuyDailyDeal(uint16_t sid) {
    NetworkMessageHelper::Post(world_, Command::BuyDailyDeal{.index = sid});
}

void ProfileInstance::BuyLootBox(uint16_t sid) {
    NetworkMessageHelper::Post(world_, Command::BuyLootBox{.index = sid});
}

void ProfileInstance::BuyNotEnoughCoins(int32_t count) {
    NetworkMessageHelper::Post(world_, Command::BuyNotEnoughCoins{.amount = count});
}

bool ProfileInstance::BuyFromBank(uint16_t sid, std::string_view receipt) {
    // Without a receipt the field stays at its default and the compression step is skipped.
    if (receipt.empty()) return NetworkMessageHelper::Post(world_, Command::BuyFromBank{.offer = sid});
    return PostWithReceipt(world_, Command::BuyFromBank{.offer = sid, .receipt = CompressReceipt(receipt)});
}

bool ProfileInstance::BuyAction(uint16_t sid, std::string_view receipt) {
    return PostWithReceipt(world_, Command::BuyAction{.offer = sid, .receipt = CompressReceipt(receipt)});
}

void ProfileInstance::BuyActionLootBox(uint16_t sid) {
    NetworkMessageHelper::Post(world_, Command::BuyActionLootBox{.index = sid});
}

void ProfileInstance::ClaimBattlePassReward(bool free, int32_t level) {
    // The level travels in 16 bits, so values from 0 to 65535 arrive unchanged.
    NetworkMessageHelper::Post(world_,
                               Command::ClaimBattlePassReward{.free = free, .level = static_cast<uint16_t>(level)});
}

void ProfileInstance::UpdatePlayerAppVersion() { NetworkMessageHelper::Post(world_, Command::UpdateAppVersion{}); }

// Sends both flags as the profile holds them at this moment, so a change to either must be stored
// before the call.
void ProfileInstance::UpdateRateUsWindowInfo() {
    NetworkMessageHelper::Post(world_, Command::RateUsWindow{.rated = player_->battleStatistic.rateUsWindowRated(),
                                                             .shown = player_->battleStatistic.rateUsWindowShown()});
}

void ProfileInstance::AdvertViewSuccess(Database::AdvertisingType advertType, int32_t count) {
    using Database::AdvertisingType;
    // The other cool-downs keep what is left of them: the ones received count from now on, as this one does.
    for (const auto type :
         {AdvertisingType::AdvertBoxInShop, AdvertisingType::SoftExchange, AdvertisingType::BoxTimerSkip}) {
        // Stores the remaining time as the new starting value. With 600 seconds received and 100
        // elapsed, 500 is stored; moving the time base without this would make the cool-down read
        // 600 again.
        SetAdvertSecondsLeft(type, AdvertSecondsLeft(type));
    }
    // Must come after the loop, because AdvertSecondsLeft measures the elapsed time from the old
    // base.
    advertisingSince_ = world_.clock().Milliseconds();
    player_->advertising.SetOnClient(advertType, Database::Settings::Get<Database::AdvertisingSettings>());
    // The count matters only to SoftExchange. Each known type returns from its case, so only a
    // value outside the enum reaches the error below.
    switch (advertType) {
        case AdvertisingType::AdvertBoxInShop: NetworkMessageHelper::Post(world_, Command::AdvertBoxInShop{}); return;
        case AdvertisingType::SoftExchange:
            NetworkMessageHelper::Post(world_, Command::SoftExchange{.count = count});
            return;
        case AdvertisingType::BoxTimerSkip: NetworkMessageHelper::Post(world_, Command::BoxTimerSkip{}); return;
        case AdvertisingType::FreeDailyDeal: NetworkMessageHelper::Post(world_, Command::FreeDailyDeal{}); return;
    }
    Engine::Log::Error("an advert of unknown type {} is not reported", static_cast<int>(advertType));
}

// Forwards the slot number as given and changes nothing in the mirror's boxes.
void ProfileInstance::LootUpdate(Database::LootCommandType operation, uint8_t slotNumber) {
    using Database::LootCommandType;
    switch (operation) {
        case LootCommandType::Open: NetworkMessageHelper::Post(world_, Command::OpenLoot{.slot = slotNumber}); return;
        case LootCommandType::Reward:
            NetworkMessageHelper::Post(world_, Command::RewardLoot{.slot = slotNumber});
            return;
        case LootCommandType::Skip: NetworkMessageHelper::Post(world_, Command::SkipLoot{.slot = slotNumber}); return;
        case LootCommandType::Arrive:
            NetworkMessageHelper::Post(world_, Command::ArriveLoot{.slot = slotNumber});
            return;
        case LootCommandType::Boost: NetworkMessageHelper::Post(world_, Command::BoostLoot{.slot = slotNumber}); return;
    }
    // Reached only by a value outside the handled operations, since each case returns.
    Engine::Log::Error("a loot command of unknown operation {} is not sent", static_cast<int>(operation));
}

// A local change that posts nothing.
void ProfileInstance::SetSecondsToOpen(uint8_t slotNumber, uint32_t seconds) {
    auto& boxes = player_->loots.boxes();
    // Slots are numbered from 1. With four boxes, slot 4 is boxes[3] and slot 5 is ignored; slot 0
    // is turned away before the subtraction could go below the first box.
    if (slotNumber == 0 || slotNumber > boxes.Count()) return;
    boxes[slotNumber - 1].secondsToOpen = seconds;
}

}  // namespace Tarvex::Client
