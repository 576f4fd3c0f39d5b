/*
 * Checks the profile containers and the change reports they send to a DBUpdate sink. A container
 * or record gets its path and sink through SetUpdate and passes a longer path on to what it holds,
 * so a change deep inside is reported with its full path. RecordingSink keeps the reports as text
 * without the values, which makes their order and number easy to compare.
 */
#include "data/profile/database_containers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/profile/profile_records.h"

namespace Tarvex::Database {
namespace {

using testing::ElementsAre;

/// Writes down every report it receives.
class RecordingSink : public DBUpdate {
public:
    std::vector<std::string> reports;

    void Set(std::string_view field, const std::any&) override { reports.push_back("set " + std::string(field)); }
    void Unset(std::string_view field) override { reports.push_back("unset " + std::string(field)); }
};

TEST(ChangeTracking, PathsEndInAFullStopAndReportsNeedASink) {
    SimpleUpdate tracked;
    tracked.DBSet("x", 1);  // no sink: nothing, and no error
    tracked.DBSetAll(2);
    tracked.DBUnset("x");

    RecordingSink sink;
    tracked.SetUpdate("", &sink);
    // An empty path stays empty, so fields at the top are reported as plain names without a
    // leading full stop.
    EXPECT_EQ(tracked.fieldPath(), "");
    tracked.SetUpdate("rewards", &sink);
    EXPECT_EQ(tracked.fieldPath(), "rewards.");
    tracked.DBSet("5", uint16_t{3});
    tracked.DBSetAll(7);
    tracked.DBUnset("5");
    // DBSetAll reports the container itself, so the full stop at the end of the path is taken off
    // again.
    EXPECT_THAT(sink.reports, ElementsAre("set rewards.5", "set rewards", "unset rewards.5"));
}

TEST(ChangeTracking, NestedRecordsReportTheirWholePath) {
    RecordingSink sink;
    PlayerProfileBattlePass battlePass;
    battlePass.SetUpdate("", &sink);
    battlePass.battlePasses().Add(3, PlayerBattlePassItem{});
    battlePass.battlePasses()[3].free(true);
    battlePass.battlePasses()[3].free(true);  // on change only
    battlePass.stars(4);
    EXPECT_THAT(sink.reports, ElementsAre("set battlePasses.3", "set battlePasses.3.free", "set stars"));

    sink.reports.clear();
    DatabaseList<PlayerProfileDeck> sets;
    sets.SetUpdate("sets", &sink);
    sets.Add(PlayerProfileDeck{});
    sets[0].heroID(2);
    sets[0].list().Add(17);
    // Adding to a list reports the whole list, without the index of the new item. Changing a field
    // of a record in the list does name the index.
    EXPECT_THAT(sink.reports, ElementsAre("set sets", "set sets.0.heroID", "set sets.0.list"));
}

TEST(DatabaseDictionary, KeysAreDecimalTextInInsertionOrder) {
    DatabaseDictionary<uint16_t> map;
    map.Add(uint16_t{7}, 70);
    map.Add("30", 300);
    map.Add(uint16_t{0}, 1);
    EXPECT_THAT(map.Keys(), ElementsAre("7", "30", "0"));
    EXPECT_THAT(map.Values(), ElementsAre(70, 300, 1));
    EXPECT_TRUE(map.ContainsKey(uint16_t{7}));
    EXPECT_TRUE(map.ContainsKey("7"));
    EXPECT_EQ(map[uint16_t{30}], 300);

    EXPECT_THROW(map.Add(uint16_t{7}, 1), std::invalid_argument);
    EXPECT_THROW(map["8"], std::out_of_range);
    EXPECT_EQ(map.TryGetValue("8"), nullptr);
    EXPECT_EQ(map.Count(), 3);

    map.Set("7", 71);
    EXPECT_TRUE(map.Remove("30"));
    EXPECT_FALSE(map.Remove("30"));
    map.Set(uint16_t{5}, 50);
    // Setting key 7 again kept its place, while the new key 5 went to the end.
    EXPECT_THAT(map.Keys(), ElementsAre("7", "0", "5"));
    // The 7 is a key and not a position, as there are just three entries.
    EXPECT_EQ(*map.GetByIndex(7), 71);
}

TEST(DatabaseDictionary, EachReadsKeysAsNumbersCutTo16Bits) {
    DatabaseDictionary<uint16_t> map;
    map.Add("1", 10);
    map.Add("70000", 20);
    std::vector<uint16_t> keys;
    map.Each([&](uint16_t key, uint16_t) { keys.push_back(key); });
    // 70000 does not fit in 16 bits, and 70000 - 65536 is 4464.
    EXPECT_THAT(keys, ElementsAre(1, 4464));

    map.Add("x", 30);
    keys.clear();
    EXPECT_THROW(map.Each([&](uint16_t key, uint16_t) { keys.push_back(key); }), std::invalid_argument);
    // The entries before the bad key had already been visited when the exception came, so a
    // callback may have done part of its work.
    EXPECT_THAT(keys, ElementsAre(1, 4464));
}

TEST(DatabaseDictionary, ClearAndMissesReportNothing) {
    RecordingSink sink;
    DatabaseDictionary<uint16_t> map;
    map.SetUpdate("actions", &sink);
    map.Add(uint16_t{1}, 2);
    map.Remove("9");
    map.Clear();
    DatabaseList<uint16_t> list;
    list.SetUpdate("viewedHeroes", &sink);
    list.Add(1);
    list.Clear();
    EXPECT_THAT(sink.reports, ElementsAre("set actions.1", "set viewedHeroes"));
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(list.Count(), 0);
}

TEST(DatabaseList, IndexesAreCheckedAndRecordsCompareByIdentity) {
    // The 4 does not create items: after two Adds, index 2 is out of range.
    DatabaseList<uint16_t> numbers(4);
    numbers.Add(5);
    numbers.Add(6);
    EXPECT_EQ(numbers.IndexOf(6), 1);
    EXPECT_EQ(numbers.IndexOf(7), -1);
    EXPECT_TRUE(numbers.Contains(5));
    EXPECT_THROW(numbers[2], std::out_of_range);
    EXPECT_THROW(numbers[-1], std::out_of_range);
    numbers.Set(0, 9);
    EXPECT_EQ(numbers.At(0), 9);

    std::vector<uint16_t> array(3);
    numbers.CopyTo(array, 1);
    EXPECT_THAT(array, ElementsAre(0, 9, 6));
    // Two items copied from place 2 would need four places, and the array has three.
    EXPECT_THROW(numbers.CopyTo(array, 2), std::out_of_range);

    DatabaseList<PlayerProfileHero> heroes;
    heroes.Add(PlayerProfileHero{});
    const PlayerProfileHero twin;
    // The twin has the same contents but is another object, so it is not found.
    EXPECT_EQ(heroes.IndexOf(twin), -1);
    EXPECT_EQ(heroes.IndexOf(heroes.At(0)), 0);
}

}  // namespace
}  // namespace Tarvex::Database
