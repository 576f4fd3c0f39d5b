#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer_events.h"

namespace Tarvex::Engine {
class MeshRenderer;
}

namespace Tarvex::Client {

/// One tile of the tile grid: a click on its collider empties it.
class FieldTileBehaviour : public Engine::Behaviour, public Engine::PointerClickHandler {
public:
    static void Describe(Engine::Schema<FieldTileBehaviour>& s);
    void OnPointerClick(const Engine::PointerEventData&) override { Free(); }
    void Free();

    Engine::Ref<Engine::MeshRenderer> renderer;
    bool empty = true;
    Vec2 pos{0};
    /// The card placed on the tile; 0 for none.
    int cardDragBehaviour = 0;
};

/// A grid whose generation does nothing; clearing destroys its tiles.
class GridBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<GridBehaviour>& s);
    void Generate() {}
    void ClearGrid();
};

/// A tile grid for placement: 5 by 3 tiles of 2.8, each empty, faded, selected or filled.
class Field : public Engine::Behaviour {
public:
    using Tile = std::pair<int, int>;

    static void Describe(Engine::Schema<Field>& s);

    /// The tile under a world point; none off the grid.
    std::optional<Tile> WorldToTile(Vec3 world) const;
    /// Every tile shown in the empty look, or hidden.
    void ShowTiles(bool show);
    /// The tile selected (raised) and the rest lowered.
    void HighlightTile(Tile tile);
    void FillTile(Tile tile, int card);
    void FreeTile(Tile tile);
    /// One (card, tile) a filled tile, for the card actions.
    std::vector<std::pair<int, Tile>> FilledTiles() const;

    float tileSize = 2.8f;
    int fieldWidth = 5;
    int fieldHeight = 3;
    std::map<Tile, Engine::Ref<FieldTileBehaviour>> tiles;
    /// Where a squad stands on its tile: six offsets from the tile's centre.
    static constexpr std::array<Vec2, 6> kOffsets{Vec2{-0.7f, 0.6f},  Vec2{0, 0.6f},  Vec2{0.7f, 0.6f},
                                                  Vec2{-0.7f, -0.6f}, Vec2{0, -0.6f}, Vec2{0.7f, -0.6f}};

protected:
    void Awake() override;
};

}  // namespace Tarvex::Client
