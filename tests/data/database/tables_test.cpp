/*
 * Fills the design tables by hand, without a file, and checks the lookups and the numbers worked
 * out from them: arenas by rating, what unlocks a card or hero, prices, level costs and reward
 * types. Arena lookups join two parts by index, the battlefields that Field makes and the queue
 * that Arenas makes, and the queue alone gives the order. Lookups that need several tables take
 * the whole DesignData or the other table as an argument. The LevelTable fixture refills its
 * tables before each of its tests, while the locales are shared state that the test using them has
 * to clear.
 */
#include <gmock/gmock.h>

#include "data/database/design_data.h"
#include "data/database/locales.h"
#include "tests/support/log_capture.h"

namespace Tarvex::Database {
namespace {

using testing::ElementsAre;

// The span is how much rating the arena covers, not the rating at which it starts. The start
// follows from the spans of the arenas before it in the queue.
BinaryBattlefields Field(uint16_t index, uint16_t span, std::vector<uint16_t> cards = {},
                         std::vector<uint16_t> heroes = {}) {
    BinaryBattlefields field;
    field.index = index;
    field.rating = span;
    field.cards = std::move(cards);
    field.heroes = std::move(heroes);
    return field;
}

// Leaving the tutorial at 0 means that there is no tutorial arena, so even a player with rating 0
// is then not in one.
ArenaSettings Arenas(std::vector<uint16_t> queue, uint16_t tutorial = 0) {
    ArenaSettings settings{};
    settings.tutorial = tutorial;
    settings.queue.Assign(queue);
    return settings;
}

TEST(ArenaSettings, WalksTheQueueBySpans) {
    Battlefields fields;
    fields.Add(Field(10, 100));
    fields.Add(Field(20, 200));
    fields.Add(Field(30, 300));
    const auto arenas = Arenas({10, 20, 30}, 14);

    // The walk takes off the span of an arena as long as the rating covers it. A rating of 99
    // stays in arena 0, while 100 uses up the first span and starts arena 1 with 0 left. For 650
    // all three spans come off, 100 + 200 + 300, and the last arena is given with 50 left. The
    // tutorial flag needs both a tutorial arena and a rating of 0.
    const struct {
        uint16_t rating;
        uint8_t number;
        uint16_t index;
        uint16_t left;
        bool tutorial;
    } cases[] = {{0, 0, 10, 0, true}, {99, 0, 10, 99, false}, {100, 1, 20, 0, false}, {650, 2, 30, 50, false}};
    for (const auto& example : cases) {
        const EventArenaData data = arenas.GetArenaData(example.rating, fields);
        EXPECT_EQ(data.number, example.number) << example.rating;
        EXPECT_EQ(data.index, example.index) << example.rating;
        EXPECT_EQ(data.rating, example.left) << example.rating;
        EXPECT_EQ(data.IsTutorial, example.tutorial) << example.rating;
    }
    EXPECT_FALSE(Arenas({10, 20, 30}).GetArenaData(0, fields).IsTutorial);

    BinaryBattlefields found;
    ASSERT_TRUE(arenas.RatingBattlefield(650, found, fields));
    EXPECT_EQ(found.index, 30);
    // The start is the sum of the spans before the arena: 100 + 200 for arena 30. An index that is
    // not in the queue gives 0.
    EXPECT_EQ(arenas.StartRating(30, fields), 300u);
    EXPECT_EQ(arenas.StartRating(99, fields), 0u);
    EXPECT_EQ(arenas.GetNumber(30), 2);
    // An unknown index gives 0, which is also the number of the first arena, so the result alone
    // does not tell the two apart.
    EXPECT_EQ(arenas.GetNumber(99), 0);
    BattlefieldInfo info;
    // Index takes a place in the queue, counted from 0, and not a battlefield index: place 1 is
    // battlefield 20, which starts at rating 100. Place 3 is one past the end and fails.
    ASSERT_TRUE(arenas.Index(1, info, fields));
    EXPECT_EQ(info.binary.index, 20);
    EXPECT_EQ(info.rating, 100u);
    EXPECT_FALSE(arenas.Index(3, info, fields));

    const auto empty = Arenas({});
    // With an empty queue the number 255 stands for no arena, and the rating comes back whole
    // because no span was taken off.
    EXPECT_EQ(empty.GetArenaData(42, fields).number, 255);
    EXPECT_EQ(empty.GetArenaData(42, fields).rating, 42);
    EXPECT_FALSE(empty.RatingBattlefield(0, found, fields));
    // The battlefields still go up to index 30, yet the answer is 1. The largest index is taken
    // from the queue, which has none, so one beyond it is 0 + 1.
    EXPECT_EQ(empty.GetArenaNumberByCard(5, fields), 1);
}

TEST(ArenaSettings, StopsRatingAtTheFifthArenaButNotTheArenaData) {
    Battlefields fields;
    std::vector<uint16_t> queue;
    for (uint16_t i = 1; i <= 7; ++i) {
        fields.Add(Field(i, 100));
        queue.push_back(i);
    }
    const auto arenas = Arenas(queue);
    BinaryBattlefields found;
    // With seven spans of 100, a rating of 650 belongs to the seventh arena, which is number 6 in
    // the arena data. RatingBattlefield goes no further than the fifth, so the two calls answer
    // differently for the same rating.
    ASSERT_TRUE(arenas.RatingBattlefield(650, found, fields));
    EXPECT_EQ(found.index, 5);
    EXPECT_EQ(arenas.GetArenaData(650, fields).number, 6);
    // All seven spans come off: 900 - 700 leaves 200.
    EXPECT_EQ(arenas.GetArenaData(900, fields).rating, 200);

    // A fifth arena without a record ends the walk: the sixth is never given instead.
    auto gap = queue;
    gap[4] = 99;
    EXPECT_FALSE(Arenas(gap).RatingBattlefield(650, found, fields));
    // The earlier call left 5 in this record, so a 0 shows that a failed lookup clears it.
    EXPECT_EQ(found.index, 0);
}

TEST(ArenaSettings, ListsCardsAndHeroesByArena) {
    Battlefields fields;
    fields.Add(Field(14, 0, {1, 1, 2}, {1}));
    fields.Add(Field(21, 100, {2, 3}, {2, 1}));
    fields.Add(Field(22, 100, {5}, {3}));
    fields.Add(Field(23, 100, {3, 4}, {}));
    const auto arenas = Arenas({21, 22, 23}, 14);
    // The tutorial arena comes first and its list is taken as it stands, with card 1 twice. From
    // the queue's arenas only cards not yet listed are added, so arena 21 brings just card 3, and
    // further down arena 22 brings 5 and arena 23 brings 4.
    EXPECT_THAT(arenas.GetAvailableCards(0, fields), ElementsAre(1, 1, 2, 3));
    EXPECT_THAT(arenas.GetAvailableCards(2, fields), ElementsAre(1, 1, 2, 3, 5, 4));
    EXPECT_THAT(arenas.GetHeroesList(fields), ElementsAre(1, 2, 3));
    // The last arena that lists the card; a card that none lists counts as beyond the largest index.
    EXPECT_EQ(arenas.GetArenaNumberByCard(3, fields), 3);
    // These numbers count from 1, unlike those of GetNumber: card 5 is listed by the second arena
    // of the queue and gives 2. Card 9 is listed nowhere and gives 23 + 1.
    EXPECT_EQ(arenas.GetArenaNumberByCard(5, fields), 2);
    EXPECT_EQ(arenas.GetArenaNumberByCard(9, fields), 24);
}

TEST(Cards, MapsCardsToArenasAndSkipsSpecialOnes) {
    DesignData data;
    data.battlefields.Add(Field(1, 100, {7}));
    data.battlefields.Add(Field(2, 100, {8}));
    data.components.Store<ArenaSettings>().Set(0, Arenas({1, 2}));
    // Card 8 is special but coming soon and still gets its arena. Card 9 is special without that,
    // and is left out of the map.
    for (const auto [index, special, soon] : std::initializer_list<std::tuple<uint16_t, bool, bool>>{
             {7, false, false}, {8, true, true}, {9, true, false}}) {
        BinaryCard card;
        card.index = index;
        card.enabled = true;
        card.is_special = special;
        card.coming_soon = soon;
        data.cards.Read(card);
    }
    EXPECT_EQ(data.cards.GetArenaNumber(7, data), 1);
    EXPECT_EQ(data.cards.GetArenaNumber(8, data), 2);
    // Card 9 gets 1 because it is missing from the map. Treated as a card that no arena lists, it
    // would get 3, one beyond the largest index in the queue.
    EXPECT_EQ(data.cards.GetArenaNumber(9, data), 1);
    EXPECT_FALSE(data.cards.GetEnabledCardsByArena(data).Contains(9));

    BinaryCard replaced = *data.cards.Find(7);
    replaced.manaCost = 9;
    EXPECT_TRUE(data.cards.Set(7, replaced));
    EXPECT_EQ(data.cards.Find(7)->manaCost, 9);
    // Set replaces a card that exists and never adds one: index 70 gives false and is still
    // unknown afterwards.
    EXPECT_FALSE(data.cards.Set(70, replaced));
    EXPECT_FALSE(data.cards.Find(70));
}

TEST(Cards, BuildsItsArenaMapOnlyOnceThereAreCards) {
    DesignData data;
    // This call comes before the first card. If its empty result were kept as the finished map,
    // the card read below would be missing from the second call.
    EXPECT_TRUE(data.cards.GetEnabledCardsByArena(data).empty());
    BinaryCard card;
    card.index = 3;
    card.enabled = true;
    data.cards.Read(card);
    EXPECT_EQ(data.cards.GetEnabledCardsByArena(data).size(), 1u);
}

TEST(Heroes, FindsTheArenaThatUnlocksAHero) {
    DesignData data;
    data.battlefields.Add(Field(14, 0, {}, {1}));
    data.battlefields.Add(Field(2, 100, {}, {2}));
    data.battlefields.Add(Field(3, 100, {}, {1, 2}));
    data.components.Store<ArenaSettings>().Set(0, Arenas({2, 3}, 14));
    BinaryHero first;
    first.index = 1;
    first.minion = 0;
    BinaryHero second;
    second.index = 2;
    second.minion = 40;
    data.heroes.Add(first);
    data.heroes.Add(second);

    BinaryBattlefields arena;
    // The tutorial arena also lists hero 1, but this lookup goes through the queue alone and finds
    // arena 3. The tutorial arena has its own call, which gives 14.
    ASSERT_TRUE(first.GetLockedByArena(arena, data));
    EXPECT_EQ(arena.index, 3);
    ASSERT_TRUE(first.GetLockedTutorByArena(arena, data));
    EXPECT_EQ(arena.index, 14);
    EXPECT_FALSE(second.GetLockedTutorByArena(arena, data));
    // The record held arena 14 from the call before, so 0 shows that the failed lookup cleared it.
    EXPECT_EQ(arena.index, 0);
    // By the queue alone hero 2 would lead, as arena 2 lists it. Hero 1 stands first here, and it
    // is the one listed by the tutorial arena.
    EXPECT_THAT(data.heroes.SortedByArenaList(data), ElementsAre(1, 2));
    // Minion 0 is a real index that belongs to the first hero, so 0 must not be taken to mean that
    // a hero has no minion.
    EXPECT_TRUE(data.heroes.IsHero(0));
    EXPECT_TRUE(data.heroes.IsHero(40));
    EXPECT_FALSE(data.heroes.IsHero(41));
    EXPECT_THROW(data.heroes.Add(first), DatabaseError);
}

TEST(HeroPrice, NamesTheOneCurrencyOfAPrice) {
    // A price counts as real, hard or soft when it has that one part and neither of the others.
    // With no part, or with two of them, all three answers are false, so callers cannot assume
    // that one of them holds.
    const struct {
        uint32_t soft;
        uint16_t hard;
        const char* key;
        bool real, isHard, isSoft;
    } cases[] = {
        {0, 0, "hero.7", true, false, false}, {0, 30, "", false, true, false},
        {500, 0, "", false, false, true},     {0, 0, "", false, false, false},
        {500, 30, "", false, false, false},   {0, 30, "hero.7", false, false, false},
    };
    for (const auto& example : cases) {
        HeroPrice price{.soft = example.soft, .store_keys = {.android = example.key}, .hard = example.hard};
        EXPECT_EQ(price.isReal(), example.real) << example.soft << " " << example.hard << " " << example.key;
        EXPECT_EQ(price.isHard(), example.isHard) << example.soft << " " << example.hard << " " << example.key;
        EXPECT_EQ(price.isSoft(), example.isSoft) << example.soft << " " << example.hard << " " << example.key;
    }
}

TEST(CardsSettings, GivesTheStartLevelOfARarity) {
    Cards cards;
    BinaryCard rare;
    rare.index = 2;
    rare.enabled = true;
    rare.rarity = CardRarity::Rare;
    cards.Read(rare);
    const CardsSettings settings{.startLevel = {1, 3, 6, 9}};
    EXPECT_EQ(settings.GetStartLevel(CardRarity::Legendary), 9);
    // A rarity outside the four known ones falls back to the start level of Common, which is 1. A
    // card index that is not in the table ends the same way.
    EXPECT_EQ(settings.GetStartLevel(static_cast<CardRarity>(7)), 1);
    // The braces make the number a uint16_t, which picks the overload for a card index. That one
    // needs the card table to find the rarity: card 2 is Rare, so its start level is 3.
    EXPECT_EQ(settings.GetStartLevel(uint16_t{2}, cards), 3);
    EXPECT_EQ(settings.GetStartLevel(uint16_t{99}, cards), 1);
}

TEST(Cards, NamesItsRarityThroughTheLocales) {
    Locales::Fill(Language::en, "locale:1009,Common\nlocale:1015,Epic\n");
    BinaryCard card;
    EXPECT_EQ(card.GetRarityString(), "Common");
    card.rarity = CardRarity::Epic;
    EXPECT_EQ(card.GetRarityString(), "Epic");
    card.rarity = static_cast<CardRarity>(9);
    // A rarity without a name of its own is shown as Common and does not fail.
    EXPECT_EQ(card.GetRarityString(), "Common");
    // The locales outlive this test, so texts left here would be seen by tests that run later. The
    // checks above are EXPECTs, which let the test reach this line even when one of them fails.
    Locales::Clear();
}

TEST(BinaryLevelField, CompoundsOnTheRoundedValueOfEachLevel) {
    const struct {
        BinaryLevelField field;
        uint8_t level;
        float value;
    } cases[] = {
        {{2.5f, BinaryPercentType::None, 0}, 1, 2.f},      {{3.5f, BinaryPercentType::None, 0}, 1, 4.f},
        {{3.5f, BinaryPercentType::None, 0}, 0, 4.f},      {{100, BinaryPercentType::Increse, 10}, 3, 121.f},
        {{10, BinaryPercentType::Decrese, 25}, 2, 8.f},    {{10, BinaryPercentType::None, 25}, 9, 10.f},
        {{100, BinaryPercentType::Increse, 10}, 1, 100.f},
    };
    // Rounding goes to the nearest whole number and a half goes to the even one: 2.5 gives 2 and
    // 3.5 gives 4. Level 1 is the bare value, and level 0 gives the same. Above that, every level
    // applies the percentage to the rounded value before it: 100, 110, 121 for ten percent up, and
    // 10, then 7.5 rounded to 8, for 25 percent down. With type None the percentage is ignored.
    for (const auto& example : cases) {
        EXPECT_EQ(example.field._value(example.level), example.value)
            << example.field.value << " at level " << int(example.level);
    }
}

// Holds a small price table with a maximum level of 5 and card 2 as a Rare card, whose start level
// is 3. GoogleTest builds a new one for each test, so changes do not carry over.
class LevelTable : public testing::Test {
protected:
    void SetUp() override {
        BaseGameSettings game{};
        game.maxLevel = 5;
        data.components.Store<BaseGameSettings>().Set(0, game);
        data.components.Store<CardsSettings>().Set(0, CardsSettings{.startLevel = {1, 3, 6, 9}});
        BinaryCard rare;
        rare.index = 2;
        rare.enabled = true;
        rare.rarity = CardRarity::Rare;
        data.cards.Read(rare);
        // The factors 10, 100 and 1000 differ by cost and the first digit is the level, so a
        // result shows which row and which field it came from: 2000 is the hero cost of row 2.
        for (uint8_t level = 1; level <= 4; ++level) {
            data.levels.Add(
                {.level = level, .cards_count = level * 10u, .cards_soft = level * 100u, .hero_soft = level * 1000u});
        }
        // The row for level 5 exists, but its card count is the marker kUnaffordable, and a lookup
        // of that count treats it as a missing row.
        data.levels.Add({.level = 5, .cards_count = Levels::kUnaffordable});
    }

    DesignData data;
};

TEST_F(LevelTable, PricesTheNextLevel) {
    EXPECT_EQ(data.levels.MaxLevel(), 5);
    // The price is read from the row of the next level, so level 1 pays what row 2 says. At the
    // maximum level there is nothing left to buy and the cost is 0.
    EXPECT_EQ(data.levels.GetToUpgradeCount(1, UpgradeCostType::HeroSoft), 2000u);
    EXPECT_EQ(data.levels.GetToUpgradeCount(5, UpgradeCostType::HeroSoft), 0u);
    // Card copies count from the rarity's start level; every other cost from the next level.
    EXPECT_EQ(data.levels.GetCountToUpgradeCard(2, 3, UpgradeCostType::CardsCount), 20u);
    // The same card at level 3 reads two different rows. Its next level is 4, which is the second
    // step counted from start level 3, so the copies come from row 2 and are 20. The soft cost
    // comes from row 4 and is 400.
    EXPECT_EQ(data.levels.GetCountToUpgradeCard(2, 3, UpgradeCostType::CardsSoft), 400u);
    EXPECT_EQ(data.levels.GetCountToUpgradeCard(2, 7, UpgradeCostType::CardsSoft), 0u);
}

TEST_F(LevelTable, AMissingRowIsLoggedAndUnaffordable) {
    Testing::LogCapture log;
    uint32_t count = 0;
    EXPECT_FALSE(data.levels.GetCountFromLevel(5, UpgradeCostType::CardsCount, count));
    EXPECT_TRUE(log.Contains("Level not found. Try to found level number: 5 with type: CardsCount."));
    // Level 4 needs the count of row 5, which holds the marker. The caller gets kUnaffordable and
    // not 0, because 0 would make the upgrade free.
    EXPECT_EQ(data.levels.GetToUpgradeCount(4, UpgradeCostType::CardsCount), Levels::kUnaffordable);
    EXPECT_TRUE(log.Contains("Not Founded info for new Level UpgradeCount. NextLevel: 5, type: CardsCount."));
    // A Rare card below its start level would wrap round to row 255.
    EXPECT_EQ(data.levels.GetCountToUpgradeCard(2, 0, UpgradeCostType::CardsCount), Levels::kUnaffordable);
    EXPECT_TRUE(log.Contains("Not Founded info for new Level CardID: 2. currentCardLevel: 0, type: CardsCount"));
    EXPECT_EQ(BinaryLevel{}.GetCountToUpgrade(static_cast<UpgradeCostType>(9)), 0u);
    EXPECT_TRUE(log.Contains("Unknown LevelCountUpgradeType."));
}

TEST(Loots, PricesASkipInWholeShards) {
    LootSettings settings{};
    settings.minutes_per_shard = 10;
    // The time is in seconds and the rate in minutes, so 3600 seconds at 10 minutes a shard cost
    // 6. One second more starts another shard and costs 7.
    EXPECT_EQ(Loots::PriceToSkip(3600, settings), 6);
    EXPECT_EQ(Loots::PriceToSkip(3601, settings), 7);
    EXPECT_EQ(Loots::PriceToSkip(0, settings), 0);
    settings.minutes_per_shard = 1;
    EXPECT_EQ(Loots::PriceToSkip(61, settings), 2);
}

// The parts are tried in a fixed order: loot box, cards, soft, hard. A reward that has only shards
// matches none of them and gives Default.
TEST(BinaryReward, TakesItsTypeFromTheFirstPartItHas) {
    EXPECT_EQ((BinaryReward{.soft = 5, .lootbox = 2}).Type(), RewardType::LootBox);
    EXPECT_EQ((BinaryReward{.soft = 5, .cards = {{.card = 3}}}).Type(), RewardType::Card);
    EXPECT_EQ((BinaryReward{.soft = 5, .hard = 1}).Type(), RewardType::Soft);
    EXPECT_EQ((BinaryReward{.hard = 1}).Type(), RewardType::Hard);
    EXPECT_EQ((BinaryReward{.shard = 9}).Type(), RewardType::Default);
}

TEST(DesignTables, KeepLoadOrderAndGiveZeroedRecordsForUnknownIndexes) {
    Rewards rewards;
    // The indexes are added out of order, so a table that sorted its records would give 2, 5, 9
    // and fail the check below.
    for (const uint16_t index : {9, 2, 5}) rewards.Add({.index = index});
    EXPECT_THAT(rewards.List(), testing::Pointwise(testing::Truly([](const auto& pair) {
                                                       return std::get<0>(pair).index == std::get<1>(pair);
                                                   }),
                                                   std::vector<uint16_t>{9, 2, 5}));
    // The record starts with values of its own, so the zeros below show that a failed Get clears
    // it and does not leave old data with the caller.
    BinaryReward reward{.index = 4, .soft = 3};
    EXPECT_FALSE(rewards.Get(7, reward));
    EXPECT_EQ(reward.index, 0);
    EXPECT_EQ(reward.soft, 0);
    Tutorial tutorials;
    BinaryTutorial tutorial;
    EXPECT_FALSE(tutorials.Get(1, tutorial));
    tutorials.Add({.index = 1});
    // Being found depends on the index alone: a tutorial without events is still found.
    EXPECT_TRUE(tutorials.Get(1, tutorial));
    EXPECT_TRUE(tutorial.events.empty());
}

}  // namespace
}  // namespace Tarvex::Database
