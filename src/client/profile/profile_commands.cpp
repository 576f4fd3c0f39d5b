// The profile commands of the mirror: each posts one message 62 for the observer server.
#include <fmt/format.h>
#include <cstddef>

#include "client/app/client_world.h"
#include "client/net/network_message_helper.h"
#include "client/profile/profile_instance.h"
#include "data/database/settings.h"
#include "data/database/unit_tables.h"
#include "data/game_debug.h"
#include "engine/core/log.h"

namespace Tarvex::Client {
namespace {

using Database::NetworkMessageRaw;
using Database::UserCommandType;

namespace DeckOp {
constexpr uint8_t kUpgradeCard = 3;
constexpr uint8_t kSelectHero = 4;
constexpr uint8_t kViewCard = 6;
}  // namespace DeckOp
namespace HeroOp {
constexpr uint8_t kUpgrade = 0;
constexpr uint8_t kUpgradeSkill = 2;
constexpr uint8_t kCreate = 3;
constexpr uint8_t kView = 4;
}  // namespace HeroOp
namespace AccountOp {
constexpr uint8_t kName = 0;
constexpr uint8_t kLanguage = 1;
}  // namespace AccountOp
namespace ShopOp {
constexpr uint8_t kBattlePass = 1;
constexpr uint8_t kDailyDeal = 2;
constexpr uint8_t kLootBox = 3;
constexpr uint8_t kNotEnoughCoins = 4;
constexpr uint8_t kBank = 5;
constexpr uint8_t kAction = 6;
constexpr uint8_t kActionLootBox = 7;
}  // namespace ShopOp
constexpr uint8_t kTakeArenaReward = 0;
constexpr uint8_t kClaimBattlePassReward = 0;

NetworkMessageRaw Command(UserCommandType group, uint8_t operation) {
    return NetworkMessageHelper::StartCommand(group, operation);
}

/// The longest prefix of `text` of at most `limit` bytes that ends at a character boundary.
std::string_view CutAtCharacter(std::string_view text, size_t limit) {
    if (text.size() <= limit) return text;
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

/// Writes a receipt as a long fixed string; false, writing nothing, when it would not fit the message.
bool WriteReceipt(NetworkMessageRaw& message, std::string_view receipt) {
    const size_t room = NetworkMessageRaw::Length - message.size;
    Database::FixedString4096 text;
    if (room < sizeof(uint16_t) + receipt.size() || !text.Assign(receipt)) {
        Engine::Log::Error("a store receipt of {} bytes does not fit the message; it is not sent", receipt.size());
        return false;
    }
    message.Write(text);
    return true;
}

/// The receipt compressed for the wire, as the shop commands carry it.
std::string CompressReceipt(std::string_view receipt) {
    std::string compressed = NetworkMessageRaw::Zip(receipt);
    Database::GameDebug::Log(fmt::format("After Compress ReceiptLenght: {}", compressed.size()));
    return compressed;
}

}  // namespace

void ProfileInstance::Post(const NetworkMessageRaw& message) { NetworkMessageHelper::PostToObserver(world_, message); }

bool ProfileInstance::SendWithReceipt(NetworkMessageRaw message, std::string_view receipt) {
    if (!WriteReceipt(message, CompressReceipt(receipt))) return false;
    Database::GameDebug::Log("Receipt writed.");
    Post(message);
    return true;
}

void ProfileInstance::UpgradeCard(uint16_t sid) {
    NetworkMessageRaw message = Command(UserCommandType::DeckUpdate, DeckOp::kUpgradeCard);
    message.Write(sid);
    Post(message);
}

void ProfileInstance::SelectHero(uint16_t ID) {
    if (CardSet* deck = decks_->ActiveSet()) deck->SetHero(ID);
    HeroSelectEvent.Invoke(ID);
    NetworkMessageRaw message = Command(UserCommandType::DeckUpdate, DeckOp::kSelectHero);
    message.Write(ID);
    Post(message);
}

void ProfileInstance::SelectHero(const Database::BinaryHero& hero) { SelectHero(hero.index); }

void ProfileInstance::ViewCard(uint16_t sid) {
    if (!inventory_.GetCardData(sid).isNew) return;
    NetworkMessageRaw message = Command(UserCommandType::DeckUpdate, DeckOp::kViewCard);
    message.Write(sid);
    Post(message);
}

void ProfileInstance::UpgradeHero(uint16_t sid) {
    NetworkMessageRaw message = Command(UserCommandType::HeroUpdate, HeroOp::kUpgrade);
    message.Write(sid);
    Post(message);
}

void ProfileInstance::UpgradeHeroSkill(uint16_t hero_index, uint16_t skill_index) {
    NetworkMessageRaw message = Command(UserCommandType::HeroUpdate, HeroOp::kUpgradeSkill);
    message.Write(hero_index);
    message.Write(skill_index);
    Post(message);
}

bool ProfileInstance::CreateHero(uint16_t hero_index, std::string_view receipt) {
    NetworkMessageRaw message = Command(UserCommandType::HeroUpdate, HeroOp::kCreate);
    message.Write(hero_index);
    if (!receipt.empty() && !WriteReceipt(message, receipt)) return false;
    Post(message);
    return true;
}

void ProfileInstance::ViewHero(uint16_t sid) {
    NetworkMessageRaw message = Command(UserCommandType::HeroUpdate, HeroOp::kView);
    message.Write(sid);
    Post(message);
}

void ProfileInstance::TakeArenaReward(uint16_t arean_index, uint8_t reward_index) {
    NetworkMessageRaw message = Command(UserCommandType::ArenaUpdate, kTakeArenaReward);
    message.Write(arean_index);
    message.Write(reward_index);
    Post(message);
}

void ProfileInstance::UpdateName(std::string_view newName) {
    if (name_ == ValidateName(newName)) return;
    NetworkMessageRaw message = Command(UserCommandType::AccountUpdate, AccountOp::kName);
    Database::FixedString64 text;
    text.Assign(CutAtCharacter(newName, Database::FixedString64::kCapacity));
    message.Write(text);
    Post(message);
    name_ = std::string(newName);
    NameUpdateEvent.Invoke();
}

void ProfileInstance::UpdateLanguage(Database::Language newlanguage) {
    NetworkMessageRaw message = Command(UserCommandType::AccountUpdate, AccountOp::kLanguage);
    message.Write(static_cast<uint8_t>(newlanguage));
    Post(message);
}

bool ProfileInstance::BuyBattlePass(std::string_view receipt) {
    return SendWithReceipt(Command(UserCommandType::ShopUpdate, ShopOp::kBattlePass), receipt);
}

void ProfileInstance::BuyDailyDeal(uint16_t sid) {
    NetworkMessageRaw message = Command(UserCommandType::ShopUpdate, ShopOp::kDailyDeal);
    message.Write(sid);
    Post(message);
}

void ProfileInstance::BuyLootBox(uint16_t sid) {
    NetworkMessageRaw message = Command(UserCommandType::ShopUpdate, ShopOp::kLootBox);
    message.Write(sid);
    Post(message);
}

void ProfileInstance::BuyNotEnoughCoins(int32_t count) {
    NetworkMessageRaw message = Command(UserCommandType::ShopUpdate, ShopOp::kNotEnoughCoins);
    message.Write(count);
    Post(message);
}

bool ProfileInstance::BuyFromBank(uint16_t sid, std::string_view receipt) {
    NetworkMessageRaw message = Command(UserCommandType::ShopUpdate, ShopOp::kBank);
    message.Write(sid);
    if (receipt.empty()) {
        Post(message);
        return true;
    }
    return SendWithReceipt(message, receipt);
}

bool ProfileInstance::BuyAction(uint16_t sid, std::string_view receipt) {
    NetworkMessageRaw message = Command(UserCommandType::ShopUpdate, ShopOp::kAction);
    message.Write(sid);
    return SendWithReceipt(message, receipt);
}

bool ProfileInstance::BuyActionLootBox(uint16_t sid, std::string_view receipt) {
    NetworkMessageRaw message = Command(UserCommandType::ShopUpdate, ShopOp::kActionLootBox);
    message.Write(sid);
    return SendWithReceipt(message, receipt);
}

void ProfileInstance::ClaimBattlePassReward(bool free, int32_t level) {
    NetworkMessageRaw message = Command(UserCommandType::BattlePass, kClaimBattlePassReward);
    message.Write(free);
    message.Write(static_cast<uint16_t>(level));
    Post(message);
}

void ProfileInstance::UpdatePlayerAppVersion() { Post(Command(UserCommandType::UpdateAppVersion, 0)); }

void ProfileInstance::UpdateRateUsWindowInfo() {
    NetworkMessageRaw message = Command(UserCommandType::RateUsWindow, 0);
    message.Write(player_->battleStatistic.rateUsWindowRated());
    message.Write(player_->battleStatistic.rateUsWindowShown());
    Post(message);
}

void ProfileInstance::AdvertViewSuccess(Database::AdvertisingType advertType, int32_t count) {
    player_->advertising.SetOnClient(advertType, Database::Settings::Get<Database::AdvertisingSettings>());
    NetworkMessageRaw message = Command(UserCommandType::Advertising, static_cast<uint8_t>(advertType));
    if (advertType == Database::AdvertisingType::SoftExchange) message.Write(count);
    Post(message);
}

void ProfileInstance::LootUpdate(Database::LootCommandType operation, uint8_t slotNumber) {
    NetworkMessageRaw message = Command(UserCommandType::LootUpdate, static_cast<uint8_t>(operation));
    message.Write(slotNumber);
    Post(message);
}

void ProfileInstance::SetSecondsToOpen(uint8_t slotNumber, uint32_t seconds) {
    auto& boxes = player_->loots.boxes();
    if (slotNumber == 0 || slotNumber > boxes.Count()) return;
    boxes[slotNumber - 1].secondsToOpen = seconds;
}

}  // namespace Tarvex::Client
