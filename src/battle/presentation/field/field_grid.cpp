/*
 * Keeps the tiles of a placement grid by column and row, and answers which tile lies under a point
 * and which tiles hold a card. Awake fills the `tiles` map from the child objects, and the calls
 * that show, raise, fill, free or list tiles work through that map. WorldToTile is plain
 * arithmetic on the grid's size and does not look in the map.
 */
#include "battle/presentation/field/field_grid.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {
namespace {

constexpr float kSelectedLift = 0.05f;

}  // namespace

void FieldTileBehaviour::Describe(Engine::Schema<FieldTileBehaviour>& s) {
    s.Field("renderer", &FieldTileBehaviour::renderer);
    s.Field("pos", &FieldTileBehaviour::pos);
    s.Operation("Free", &FieldTileBehaviour::Free);
}

void FieldTileBehaviour::Free() {
    empty = true;
    cardDragBehaviour = 0;
}

void GridBehaviour::Describe(Engine::Schema<GridBehaviour>& s) {
    s.Operation("Generate", &GridBehaviour::Generate);
    s.Operation("ClearGrid", &GridBehaviour::ClearGrid);
}

void GridBehaviour::ClearGrid() {
    Engine::Log::Info("Clearing grid...");
    std::vector<Engine::Object*> children;
    for (const auto& child : object().children()) children.push_back(child.get());
    // Walks a copy of the pointers, since destroying children would change the live list during
    // the loop.
    for (Engine::Object* child : children) Engine::DestroyNow(*child);
}

void Field::Describe(Engine::Schema<Field>& s) {
    s.Field("tileSize", &Field::tileSize);
    s.Field("fieldWidth", &Field::fieldWidth);
    s.Field("fieldHeight", &Field::fieldHeight);
}

void Field::Awake() {
    for (const Engine::Ref<FieldTileBehaviour>& tile :
         object().GetAllInChildren<FieldTileBehaviour>(Engine::Inactive::Include)) {
        // The key is the tile's `pos` field cut to whole numbers, not its place in the scene; of
        // two tiles with one `pos` the later stays.
        tiles[{static_cast<int>(tile->pos.x), static_cast<int>(tile->pos.y)}] = tile;
    }
}

std::optional<Field::Tile> Field::WorldToTile(Vec3 world) const {
    if (tileSize <= 0) return std::nullopt;
    const Vec3 local = transform().InverseTransformPoint(world);
    // The grid runs from this object's origin along +x and +z: local (6, 0, 3) over 2.8 gives 2.14
    // and 1.07, tile {2, 1}. Floor matters just below zero, where -0.5 becomes -1 and is turned
    // away; a plain cast would make it 0.
    const int x = static_cast<int>(std::floor(local.x / tileSize));
    const int y = static_cast<int>(std::floor(local.z / tileSize));
    if (x < 0 || y < 0 || x >= fieldWidth || y >= fieldHeight) return std::nullopt;
    return Tile{x, y};
}

void Field::ShowTiles(bool show) {
    for (auto& [at, tile] : tiles) {
        if (tile && tile->renderer) tile->renderer->SetEnabled(show);
    }
}

void Field::HighlightTile(Tile selected) {
    for (auto& [at, tile] : tiles) {
        if (!tile) continue;
        Vec3 position = tile->transform().localPosition();
        // A `selected` that matches no tile lowers them all, which clears the highlight.
        position.y = at == selected ? kSelectedLift : 0;
        tile->transform().SetLocalPosition(position);
    }
}

void Field::FillTile(Tile at, int card) {
    const auto found = tiles.find(at);
    if (found == tiles.end() || !found->second) return;
    found->second->empty = false;
    found->second->cardDragBehaviour = card;
}

void Field::FreeTile(Tile at) {
    const auto found = tiles.find(at);
    if (found != tiles.end() && found->second) found->second->Free();
}

std::vector<std::pair<int, Field::Tile>> Field::FilledTiles() const {
    std::vector<std::pair<int, Tile>> filled;
    for (const auto& [at, tile] : tiles) {
        // `empty` decides, not the card number, so a tile filled with card 0 is listed too.
        if (tile && !tile->empty) filled.emplace_back(tile->cardDragBehaviour, at);
    }
    return filled;
}

}  // namespace Tarvex::Client
