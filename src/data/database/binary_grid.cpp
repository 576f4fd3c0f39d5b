/*
 * Maps field points to square tiles. Add and TileAt run a point through the same rounding and
 * hash, so TileSize must be set before the first Add and stay unchanged.
 */
#include "data/database/binary_grid.h"

#include <cmath>

#include "data/database/design_data.h"
#include "engine/core/math.h"

namespace Tarvex::Database {

int32_t TileData::HashInt2(Int2 index) {
    // Unsigned arithmetic lets the sum wrap. While it does not wrap and x stays within 0 to 511,
    // each tile has its own key: (3, 2) gives 1027.
    return static_cast<int32_t>(static_cast<uint32_t>(index.x) + 512u * static_cast<uint32_t>(index.y));
}

Int2 TileData::Float2Int2Tile(Float2 pos, float size) {
    const auto axis = [size](float p) {
        // With size 2, the point 5 gives t = 2, the tile centred at (2 + 0.5) × 2 = 5.
        const float t = (p - size * 0.5f) / size;
        return RoundToInt<int32_t>(static_cast<double>(t));
    };
    return {axis(pos.x), axis(pos.y)};
}

BinaryGrid& BinaryGrid::Instance() { return DesignData::Instance().grid; }

void BinaryGrid::Add(TileData tile) {
    tile.index = TileData::Float2Int2Tile(tile.position, TileSize);
    tiles_.TryAdd(tile.Hash(), tile);
}

const TileData* BinaryGrid::TileAt(Float2 point) const {
    return tiles_.Find(TileData::HashInt2(TileData::Float2Int2Tile(point, TileSize)));
}

void BinaryGrid::Dispose() {
    tiles_.Clear();
    TileSize = MapWidth = MapHeight = 0;
}

}  // namespace Tarvex::Database
