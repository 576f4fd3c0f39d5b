/*
 * Checks how raw bytes become typed records and how those are stored, found and attached. A
 * payload is copied over a zeroed record, so a short one leaves zeros, a long one is cut and an
 * empty one is an error. Stores keep the first record of an index, and the registry reaches them
 * by name or through a link from a class index. Settings reads the first record of a store in the
 * shared instance, so its test empties that instance before and after.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "data/database/design_data.h"
#include "data/database/settings.h"
#include "tests/data/database/hex.h"
#include "tests/support/log_capture.h"

namespace Tarvex::Database {
namespace {

using testing::ElementsAre;
using Testing::Hex;

template <class T>
T FromBytes(std::string_view bytes) {
    return Settings::Read<T>(bytes);
}

TEST(BinaryList, ReadsUnalignedSlotsAndStopsAtTwoHundredFifty) {
    // A count byte is followed by little-endian 16-bit slots, so the slots start at an odd offset.
    // FF 01 reads as 0x01FF, which is 511.
    const auto list = FromBytes<BinaryList>(Hex("03 05 00 0A 00 FF 01"));
    EXPECT_THAT(list.Items(), ElementsAre(5, 10, 511));
    EXPECT_EQ(list.last(), 2);
    // last() is the count minus one in a single byte, so an empty list gives 255 rather than -1.
    EXPECT_EQ(FromBytes<BinaryList>(Hex("00")).last(), 255);
    EXPECT_TRUE(FromBytes<BinaryList>(Hex("00 05 00")).Items().empty());

    // A length of 255 from the file claims more slots than there are.
    std::string full = Hex("FF");
    for (int i = 0; i < 250; ++i) full += Hex("07 00");
    const auto capped = FromBytes<BinaryList>(full);
    EXPECT_EQ(capped.Length(), 250);
    EXPECT_EQ(capped.Items().size(), 250u);
    EXPECT_EQ(capped.Item(249), 7);
    // Reading past the 250 slots gives 0 and not memory behind the list.
    EXPECT_EQ(capped.Item(250), 0);
    EXPECT_EQ(capped.Item(255), 0);
}

TEST(Records, PayloadsAreByteImagesOverAZeroRecord) {
    const auto defence = FromBytes<MinionDefence>(Hex("00 00 C8 42 14 00 00 00"));
    EXPECT_EQ(defence.health, 100.f);
    EXPECT_EQ(defence.evasion, 20);

    // All zero except two bytes, so the values below also pin the offsets 507 and 508 of these
    // fields.
    std::string game(520, '\0');
    game[507] = 4;
    game[508] = 2;
    const auto settings = FromBytes<BaseGameSettings>(game);
    EXPECT_EQ(settings.start_mana, 4);
    EXPECT_EQ(settings.mana_per_level, 2);

    // 40 of 104 bytes: the rest stays zero.
    const auto battle = FromBytes<BaseBattleSettings>(std::string(40, '\x01'));
    // The 40 bytes given reach this field, which is therefore filled with 01 bytes; health lies
    // beyond them.
    EXPECT_EQ(battle.minions.damage, std::bit_cast<float>(0x01010101u));
    EXPECT_EQ(battle.minions.health, 0.f);
    EXPECT_EQ(battle.players.player4.z, 0.f);
    EXPECT_THROW(FromBytes<BaseBattleSettings>(""), DatabaseError);

    // Any byte is a truth value.
    EXPECT_TRUE(FromBytes<MinionOffence>(std::string(8, '\0') + "\x02").isDoubleStrike);
}

TEST(DatabaseComponent, KeepsTheFirstRecordOfAnIndexAndTheFirstIndexInserted) {
    DatabaseComponent<EffectPush> store;
    EXPECT_FALSE(store.First());
    // Only the first four bytes are given, so distance is 1 and maxMassToApply stays 0.
    store.Insert(7, Hex("00 00 80 3F"));
    store.Insert(3, Hex("00 00 00 40 05 00 00 00"));
    // Index 7 is taken, so this record is ignored. If it replaced the first, the checks below
    // would see 3 and 9.
    store.Insert(7, Hex("00 00 40 40 09 00 00 00"));
    EXPECT_EQ(store.First()->distance, 1.f);
    EXPECT_EQ(store.First()->maxMassToApply, 0);
    EXPECT_EQ(store.Find(3)->maxMassToApply, 5);
    // Insertion order, not sorted order: First returns the record of 7 although 3 is lower.
    EXPECT_THAT(store.Indexes(), ElementsAre(7, 3));
    // A payload longer than the record is cut to its size.
    store.Insert(9, std::string(12, '\x01'));
    EXPECT_EQ(store.Image(9)->size(), sizeof(EffectPush));
    EXPECT_THROW(store.Insert(4, ""), DatabaseError);
    store.Dispose();
    EXPECT_FALSE(store.First());
}

TEST(DatabaseComponent, StaysSafeBeyondAThousandInsertions) {
    DatabaseComponent<Partizan> store;
    // Indexes 1 to 700 go in once, then 1 to 400 come again as duplicates, which leaves 700
    // entries after 1100 calls.
    for (int i = 0; i < 1100; ++i) store.Insert(static_cast<uint16_t>(i % 700 + 1), Hex("02 00"));
    EXPECT_EQ(store.Indexes().size(), 700u);
    EXPECT_EQ(store.First()->side, 2);
}

struct Addition {
    int32_t job;
    AttachEntity entity;
    std::string_view type;
    bool operator==(const Addition&) const = default;
};

TEST(Components, FindsStoresByNameAndClassIndex) {
    Components registry;
    registry.SetLink(36, "EffectDamage");
    registry.SetLink(50, "Unregistered");
    // A class index can be linked only once; the name from the first call stays in force.
    EXPECT_THROW(registry.SetLink(36, "EffectRadius"), DatabaseError);
    std::string name;
    EXPECT_TRUE(registry.GetLink(36, name));
    EXPECT_EQ(name, "EffectDamage");
    EXPECT_FALSE(registry.GetLink(37, name));

    registry.Insert(36, 12, Hex("00 00 20 41"));
    registry.Insert(99, 12, Hex("01"));  // no link: dropped silently
    {
        Testing::LogCapture capture;
        // The link exists but no store has that name, which is logged, whereas an index without a
        // link is dropped without a word.
        registry.Insert(50, 12, Hex("01"));
        EXPECT_TRUE(capture.Contains("Component: Unregistered not find >> Re Generate Components"));
    }
    EXPECT_EQ(registry.Get<EffectDamage>().Find(12)->damage.value, 10.f);
    EXPECT_EQ(registry.First<EffectDamage>().damage.value, 10.f);
    // An empty store gives a zero record here, while First on the store itself gives nothing.
    EXPECT_EQ(registry.First<LootSettings>().slots, 0);

    std::vector<Addition> added;
    // The writer is called with the concrete record type, so one generic lambda can note the
    // type's name for the comparison below.
    AttachWriterFor writer(
        [&]<class T>(int32_t job, AttachEntity entity, const T&) { added.push_back({job, entity, kRecordName<T>}); });
    const Entity effect{77, 1};
    registry.Attach(36, 12, 4, writer, effect);
    registry.Attach(36, 13, 4, writer, effect);  // no such record
    registry.Attach(37, 12, 4, writer, effect);  // no such link
    EXPECT_THAT(added, ElementsAre(Addition{4, effect, "EffectDamage"}));

    // A write through the map handle changes the store.
    auto defences = registry.Get<MinionDefence>();
    // Get returns a handle onto the store and not a copy, so the registry sees this write.
    defences.Set(5, MinionDefence{.health = 250.f});
    EXPECT_EQ(registry.Store<MinionDefence>().Find(5)->health, 250.f);

    registry.Dispose();
    EXPECT_FALSE(registry.GetLink(36, name));
    EXPECT_FALSE(registry.Get<EffectDamage>().ContainsKey(12));
}

TEST(Settings, ReadsTheFirstRecordOfTheClientsStores) {
    // Records left by other tests in this process would otherwise be taken for the first record.
    DesignData::Instance().Dispose();
    EXPECT_EQ(Settings::Get<ArenaSettings>().tutorial, 0);
    Components::Instance().Insert("ArenaSettings", 0, Hex("0E 00 02 01 00 02 00"));
    // Never becomes the first record: index 0 went in earlier, so tutorial stays 14 and not 15.
    Components::Instance().Insert("ArenaSettings", 1, Hex("0F 00"));
    EXPECT_EQ(Settings::Get<ArenaSettings>().tutorial, 14);
    EXPECT_THAT(Settings::Get<ArenaSettings>().queue.Items(), ElementsAre(1, 2));
    DesignData::Instance().Dispose();
    EXPECT_EQ(Settings::Get<ArenaSettings>().tutorial, 0);
}

}  // namespace
}  // namespace Tarvex::Database
