#pragma once

#include <optional>
#include <vector>

#include "engine/render/draw_list.h"

namespace Tarvex::Engine {

struct CameraView;

/// A conservative rectangle of the screen, in normalised device coordinates, that an item's pixels lie within.
struct ScreenArea {
    Vec2 min{0};
    Vec2 max{0};

    bool Overlaps(const ScreenArea& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
    }
    void Include(const ScreenArea& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
};

/// Items that one draw call draws: instances of one mesh, or the list's own triangles (`mesh` null), with one
/// material and one state, in the order they are drawn.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    bool mirrored = false;
    std::optional<ClipRect> clip;
    std::vector<const DrawItem*> items;
    /// Where the items may draw; only kept for blended queues.
    ScreenArea area;
};

struct BatchCounts {
    int items = 0;
    int culled = 0;
};

/// Sorts a list's visible items into draw calls.
///
/// Opaque items go front to back; items of one mesh (or of the list's own triangles), one material and one
/// state join the first batch of their kind wherever it is, since the depth test keeps the picture. Blended items
/// go back to front and the overlay in its order; such an item joins an earlier batch of its kind only when
/// nothing drawn between them could touch its pixels, so every pixel blends in the order it did when each item was
/// drawn alone. Materials that draw alike (`Material::DrawsLike`) count as one.
class DrawBatcher {
public:
    /// `batches` is cleared first; the batches' materials are the first of each set of alike materials.
    BatchCounts Build(const DrawList& list, const CameraView& camera, Vec2 screen, std::vector<DrawBatch>& batches);

private:
    const Material* Canonical(const Material* material);

    std::vector<const Material*> distinct_;
    std::vector<std::pair<const Material*, const Material*>> seen_;
};

}  // namespace Tarvex::Engine
