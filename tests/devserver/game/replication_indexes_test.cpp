/*
 * Checks that the pool hands out 1 to 255 once each, answers 0 when none is free, and holds
 * released indexes back for their rest.
 */
#include <gtest/gtest.h>

#include <set>

#include "devserver/game/replication_indexes.h"

namespace Tarvex::Server {
namespace {

TEST(ReplicationIndexesTest, GivesEveryIndexOnceThenNone) {
    ReplicationIndexes indexes;
    std::set<int> given;
    for (int i = 0; i < ReplicationIndexes::kCount; ++i) given.insert(indexes.Take(0));
    EXPECT_EQ(given.size(), 255u);
    EXPECT_EQ(*given.begin(), 1);
    EXPECT_EQ(*given.rbegin(), 255);
    EXPECT_EQ(indexes.Take(0), 0) << "all taken";
}

TEST(ReplicationIndexesTest, AReleasedIndexRestsBeforeReuse) {
    ReplicationIndexes indexes;
    for (int i = 0; i < ReplicationIndexes::kCount; ++i) indexes.Take(0);
    // The rest counts from the release time: 9 returns at 1000 + 2000 = 3000, 4 at 1500 + 2000 =
    // 3500.
    indexes.Release(9, 1000, 2000);
    indexes.Release(4, 1500, 2000);
    indexes.Release(0, 1000, 0);  // nothing
    indexes.Release(9, 1000, 0);  // already free: its rest stands
    EXPECT_EQ(indexes.Take(2999), 0) << "still resting";
    EXPECT_EQ(indexes.Take(3000), 9);
    EXPECT_EQ(indexes.Take(3400), 0);
    EXPECT_EQ(indexes.Take(3500), 4);
}

}  // namespace
}  // namespace Tarvex::Server
