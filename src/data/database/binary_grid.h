#pragma once

#include <cstdint>

#include "data/database/ordered_map.h"
#include "data/database/records.h"

// The battle field's square tiles, keyed by a hash of their grid coordinates.
namespace Tarvex::Database {

enum class TileStatus : int32_t { Empty = 0, Blocked = 1, Waypoint = 2, BridgeUp = 3, BridgeDown = 4, Center = 5 };

struct Int2 {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Int2&) const = default;
};

struct TileData {
    /// Computed on insertion.
    Int2 index;
    /// The tile's point on the field plane: world x and world z.
    Float2 position;
    TileStatus status = TileStatus::Empty;
    uint8_t layer = 0;

    int32_t Hash() const { return HashInt2(index); }
    /// x + 512 y, wrapping.
    static int32_t HashInt2(Int2 index);
    /// The tile whose centre is at (index + 0.5) × size; a point on a border goes to the even index.
    static Int2 Float2Int2Tile(Float2 pos, float size);

    template <class Io>
    static void Fields(Io& io, TileData& r) {
        io.U8(r.status);
        io.U8(r.layer);
        io.F32(r.position.x);
        io.F32(r.position.y);
    }
};

class BinaryGrid {
public:
    static BinaryGrid& Instance();

    /// Indexes the tile by TileSize and keeps the first tile of a key.
    void Add(TileData tile);
    /// The tile under a field point, or null.
    const TileData* TileAt(Float2 point) const;
    OrderedMap<int32_t, TileData>& Tiles() { return tiles_; }
    const OrderedMap<int32_t, TileData>& Tiles() const { return tiles_; }
    void Dispose();

    float TileSize = 0;
    float MapWidth = 0;
    float MapHeight = 0;

private:
    OrderedMap<int32_t, TileData> tiles_;
};

}  // namespace Tarvex::Database
