/*
 * Checks lookups whose answer depends on a border or on insertion order: the tile under a point,
 * the tile kept for a place, the season running at a time and the lootbox offered for adverts. The
 * records are built in memory and go in through Add or Read before the queries. Where two records
 * compete, the expected answer is the one added first.
 */
#include <gmock/gmock.h>

#include "data/database/design_data.h"

namespace Tarvex::Database {
namespace {

TEST(TileData, FindsTheTileUnderAPointWithBordersGoingToTheEvenIndex) {
    // A coordinate acts like point / size - 0.5 rounded with halves to even: 1.0 gives 0.5 and so
    // tile 0, while 2.0 gives 1.5 and so tile 2.
    const struct {
        Float2 point;
        Int2 tile;
    } cases[] = {
        {{0.5f, 0.5f}, {0, 0}},   {{1.0f, 0.5f}, {0, 0}},     {{2.0f, 0.5f}, {2, 0}},
        {{-0.5f, 0.5f}, {-1, 0}}, {{-12.5f, 6.5f}, {-13, 6}},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(TileData::Float2Int2Tile(example.point, 1.f), example.tile)
            << example.point.x << ", " << example.point.y;
    }
    EXPECT_EQ(TileData::Float2Int2Tile({1.0f, 3.0f}, 2.f), (Int2{0, 1}));
    // The hash is x + 512 * y, here 3 + 1024. It is not unique: {-1, 1} and {511, 0} both give
    // 511.
    EXPECT_EQ(TileData::HashInt2({3, 2}), 1027);
    EXPECT_EQ(TileData::HashInt2({-1, 0}), -1);
    EXPECT_EQ(TileData::HashInt2({-1, 1}), TileData::HashInt2({511, 0}));
}

TEST(BinaryGrid, KeepsTheFirstTileOfAPlace) {
    BinaryGrid grid;
    grid.TileSize = 1;
    grid.Add({.position = {0.5f, -5.5f}, .status = TileStatus::BridgeUp});
    // Falls into tile {0, -6} like the one before, so it is dropped without an error.
    grid.Add({.position = {0.7f, -5.2f}, .status = TileStatus::Blocked});
    ASSERT_EQ(grid.Tiles().size(), 1u);
    const TileData* tile = grid.TileAt({0.9f, -5.9f});
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->status, TileStatus::BridgeUp);
    EXPECT_EQ(tile->index, (Int2{0, -6}));
    EXPECT_FALSE(grid.TileAt({3.5f, 3.5f}));
    grid.Dispose();
    EXPECT_TRUE(grid.Tiles().empty());
}

UtcTime At(int64_t seconds) { return UtcTime::FromUnix(std::chrono::seconds(seconds)); }

BinaryBattlePass Season(uint16_t index, int64_t start, int64_t end) {
    BinaryBattlePass season;
    season.index = index;
    season.timeStart = At(start);
    season.timeEnd = At(end);
    return season;
}

TEST(BattlePass, TheFirstRunningSeasonIsCurrentUntilItsEnd) {
    BattlePass seasons;
    seasons.Read(Season(1, 1000, 2000));
    seasons.Read(Season(2, 1500, 3000));
    // A season runs strictly between its two times: at 1000 the first has not begun, and at 2000
    // it is already over.
    EXPECT_FALSE(seasons.GetCurrent(At(1000)));
    EXPECT_EQ(seasons.GetCurrent(At(1001))->index, 1);
    // Cached while the server time lies before its end, though season 2 began meanwhile.
    EXPECT_EQ(seasons.GetCurrent(At(1999))->index, 1);
    EXPECT_EQ(seasons.GetCurrent(At(2000))->index, 2);
    EXPECT_FALSE(seasons.GetCurrent(At(3000)));
}

TEST(MarketLoots, TheAdvertBoxIsTheFirstWithoutAPrice) {
    MarketLoots offers;
    EXPECT_FALSE(offers.GetAdBox());
    offers.Read({.index = 3, .hardPrice = 40, .lootbox = 1});
    offers.Read({.index = 1, .hardPrice = 0, .lootbox = 2});
    offers.Read({.index = 2, .hardPrice = 0, .lootbox = 3});
    EXPECT_EQ(offers.GetAdBox()->lootbox, 2);
    // An index that was already read is an error here, unlike a second tile on the same place in
    // the grid.
    EXPECT_THROW(offers.Read({.index = 1}), DatabaseError);
}

}  // namespace
}  // namespace Tarvex::Database
