/*
 * Checks ValueRecord, which makes one value per type when it is first asked for, lists the values
 * that have changed, and drops them all on Reset. The last test covers the two shared records,
 * where resetting the battle's leaves the client's alone but resetting the client's also resets
 * the battle's. References taken with Of must not be used after a Reset.
 */
#include "data/lifetimes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tarvex::Database {
namespace {

struct Counter {
    int value = 0;
    bool operator==(const Counter&) const = default;
};

struct Flag {
    // The default is true so that a value made by its initializers can be told from one that was
    // merely zeroed.
    bool on = true;
    bool operator==(const Flag&) const = default;
};

/// Writes its name into a shared list when it goes, and makes another value of the record as it goes.
struct Witness {
    std::vector<std::string>* gone = nullptr;
    std::string name;
    ValueRecord* record = nullptr;
    ~Witness() {
        // Both pointers start as null, so a witness that was never set up goes quietly.
        if (gone) gone->push_back(name);
        if (record) record->Of<Counter>().value = 7;
    }
};

TEST(ValueRecord, AValueIsMadeFreshOnceAndReadsFreshAgainAfterTheReset) {
    ValueRecord record;
    EXPECT_TRUE(record.Of<Flag>().on) << "a value starts as its type's default";
    record.Of<Counter>().value = 3;
    record.Of<Flag>().on = false;
    EXPECT_EQ(&record.Of<Counter>(), &record.Of<Counter>()) << "one value a type";
    EXPECT_EQ(record.Of<Counter>().value, 3);
    // Flag is listed first although Counter was changed first, because the order is that of the
    // first Of call.
    EXPECT_EQ(record.Unfresh(), (std::vector<std::string>{"Tarvex::Database::(anonymous namespace)::Flag",
                                                          "Tarvex::Database::(anonymous namespace)::Counter"}))
        << "the values that differ from fresh ones, in the order made";
    record.Reset();
    EXPECT_EQ(record.Of<Counter>().value, 0);
    EXPECT_TRUE(record.Of<Flag>().on);
    EXPECT_TRUE(record.Unfresh().empty());
}

TEST(ValueRecord, TheResetDropsTheLastMadeFirstAndKeepsWhatIsMadeMeanwhileFresh) {
    ValueRecord record;
    std::vector<std::string> gone;
    // The tag types First and Second make two separate values out of the one type Witness.
    Witness& first = record.Of<Held<struct First, Witness>>().value;
    first.gone = &gone;
    first.name = "first";
    Witness& second = record.Of<Held<struct Second, Witness>>().value;
    second.gone = &gone;
    second.name = "second";
    second.record = &record;
    record.Reset();
    EXPECT_EQ(gone, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(record.Of<Counter>().value, 7) << "a value made while the others went belongs to the fresh record";
}

TEST(ValueRecord, TheBattlesRecordIsPartOfTheClientsAndResetsAlone) {
    ClientLifetime().Of<Held<struct ClientOwn, int>>().value = 5;
    BattleLifetime().Of<Counter>().value = 2;
    BattleLifetime().Reset();
    EXPECT_EQ(BattleLifetime().Of<Counter>().value, 0);
    EXPECT_EQ((ClientLifetime().Of<Held<struct ClientOwn, int>>().value), 5) << "the client's values stay";
    // The value is set again because the reset above left it at 0, which would prove nothing about
    // the next one.
    BattleLifetime().Of<Counter>().value = 2;
    ClientLifetime().Reset();
    EXPECT_EQ(BattleLifetime().Of<Counter>().value, 0) << "a new client starts every battle value fresh";
    EXPECT_EQ((ClientLifetime().Of<Held<struct ClientOwn, int>>().value), 0);
}

}  // namespace
}  // namespace Tarvex::Database
