/*
 * Fills a profile from the design tables. SetDefault replaces the records of the tree one by one,
 * and StartingCards both returns the deck slots and adds the matching cards to the collection. The
 * same moment stamps the loot boxes, the session, the booster's end and the last visit and starts
 * the quest period, so the times of one new profile agree.
 */
#include <chrono>

#include "data/battle/battle_records.h"
#include "data/database/design_data.h"
#include "data/profile/player_profile.h"

// The profile of a new player, which is also what every decoded profile starts from.
namespace Tarvex::Database {
namespace {

constexpr size_t kNewQuests = 3;
constexpr TimeSpan kQuestPeriod = std::chrono::seconds(86400);
constexpr uint8_t kStartingCards = 2;
constexpr uint16_t kViewedHeroes[] = {1, 2, 7};

/// The deck slots of a new player: the enabled starting cards, then empty slots. A starting card that the table
/// lacks leaves its slot empty too.
std::vector<uint16_t> StartingCards(const DesignData& data, const BaseGameSettings& game, const CardsSettings& levels,
                                    DatabaseDictionary<PlayerProfileCard>& owned) {
    std::vector<uint16_t> slots;
    for (uint8_t entry = 0; entry < kStartingCards; ++entry) {
        const uint16_t index = game.cards.Item(entry);
        const BinaryCard* card = data.cards.Find(index);
        if (!card) {
            slots.push_back(0);
            continue;
        }
        if (!card->enabled) continue;
        // Add throws on a key that is present, so a card listed twice is owned once but still
        // takes two slots.
        if (!owned.ContainsKey(index)) {
            PlayerProfileCard record;
            record.count(1);
            record.level(levels.GetStartLevel(card->rarity));
            owned.Add(index, record);
        }
        slots.push_back(index);
    }
    for (size_t slot = kStartingCards; slot < BattlePlayerDeck::length; ++slot) slots.push_back(0);
    return slots;
}

}  // namespace

PlayerProfileDaylics PlayerProfileDaylics::GenerateQuests(UtcTime now) {
    PlayerProfileDaylics quests;
    quests.ActiveDaylics.resize(kNewQuests);
    quests.NextUpdateTime = now + kQuestPeriod;
    return quests;
}

// The id, the email and the payer flag are left as they were.
void PlayerProfileInstance::SetDefault(const DesignData& data, UtcTime now) {
    name("Player");
    const auto game = data.components.First<BaseGameSettings>();
    const auto loot = data.components.First<LootSettings>();
    const auto cardLevels = data.components.First<CardsSettings>();

    rating = {};
    playerSettings = {};
    currency = {};

    loots = {};
    // One box per configured slot, each with its timer at now; the finished list is then handed
    // over whole.
    DatabaseList<PlayerProfileLootBox> slots;
    for (uint8_t slot = 0; slot < loot.slots; ++slot) {
        PlayerProfileLootBox box;
        box.timer(now);
        slots.Add(box);
    }
    loots.boxes(slots);

    session = {};
    session.time(now);

    campaigns = {};
    cards = {};
    heroes = {};
    // A starting hero that the table lacks leaves the profile without heroes.
    if (data.heroes.Find(game.hero)) heroes.Add(game.hero, AddHero());

    // The collection must already be empty here, since this call fills it; clearing it afterwards
    // would leave decks naming cards the player does not own.
    const std::vector<uint16_t> startingCards = StartingCards(data, game, cardLevels, cards);
    sets = {};
    // Needs at least one deck in the settings: a profile without decks is refused when it is read
    // back.
    for (uint8_t number = 0; number < game.decks; ++number) {
        PlayerProfileDeck deck;
        for (const uint16_t card : startingCards) deck.list().Add(card);
        for (const StartPosition& position : BattleMinionStartPositions::GetDefaultPositions()) {
            deck.positions().Add(position);
        }
        sets.Add(deck);
    }

    config = {};
    advertising = {};
    tutorial = {};
    level = {};
    level.level(1);
    devices = {};
    daylics = PlayerProfileDaylics::GenerateQuests(now);
    viewedHeroes = {};
    for (const uint16_t hero : kViewedHeroes) viewedHeroes.Add(hero);

    dailyDeals = {};
    battlePass = {};
    arenaBoosterTime = {};
    // An end equal to now leaves SecondsOnActive at 0 from the start.
    arenaBoosterTime.BoosterEndTime(now);
    analyticEvents = {};
    battleStatistic = {};
    actions = {};
    customRewards = {};
    lastVisit(now);
}

}  // namespace Tarvex::Database
