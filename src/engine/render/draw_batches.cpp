/*
 * Culls a draw list against the camera, splits the rest by render queue, sorts each queue and
 * packs neighbours into batches. Opaque items find their batch through a map; blended and overlay
 * items search backwards through recent batches and stop at the first one they might overlap.
 * Materials are first reduced to one representative per look, so that batches can compare plain
 * pointers. The batches point into the list and at its meshes and materials, so the list must stay
 * unchanged while they are in use.
 */
#include "engine/render/draw_batches.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "engine/render/camera_view.h"

namespace Tarvex::Engine {
namespace {

/// How far back a blended item looks for a batch to join.
constexpr size_t kBlendedSearch = 32;

/// The six planes of the view volume, pointing inwards, from the combined matrix.
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
    // After the transpose t[i] is row i of the matrix, and each clip condition becomes a sum of
    // rows: -w <= x is row 3 plus row 0, x <= w is row 3 minus row 0.
    const Mat4 t = glm::transpose(m);
    std::array<Vec4, 6> planes{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // With unit normals, the dot product plus w is a distance in world units that can be compared
    // with a radius.
    for (Vec4& plane : planes) plane /= glm::length(Vec3(plane));
    return planes;
}

float LargestScale(const Mat4& m) {
    // Column lengths are the scales of the three axes. A scale of (1, 3, 2) gives 3, so a sphere
    // grown by it still covers the stretched mesh.
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

const Bounds& LocalBounds(const DrawList& list, const DrawItem& item) {
    return item.mesh ? item.mesh->LocalBounds() : list.Geometry(item).bounds;
}

size_t IndexCount(const DrawList& list, const DrawItem& item) {
    return item.mesh ? item.mesh->IndexCount() : list.Geometry(item).indexCount;
}

// A negative determinant means that the transform flips the winding of triangles: a scale of (-1,
// 1, 1) does, (-1, -1, 1) does not.
bool Mirrored(const DrawItem& item) { return glm::determinant(Mat4(glm::mat3(item.transform))) < 0; }

/// The screen rectangle of a box (a jointed item's: of a cube around its sphere) once projected; the whole screen
/// when a corner lies behind the eye. A margin covers the rasteriser's rounding.
ScreenArea AreaOf(const Bounds& local, const Mat4& transform, const Mat4& viewProjection, float jointRadius) {
    constexpr ScreenArea kWhole{{-2, -2}, {2, 2}};
    constexpr float kMargin = 0.01f;
    std::array<Vec3, 8> corners;
    Mat4 toClip = viewProjection * transform;
    if (jointRadius > 0) {
        const Vec3 centre = Vec3(transform * Vec4(local.Centre(), 1));
        for (size_t i = 0; i < 8; ++i) {
            corners[i] = centre + Vec3(i & 1 ? jointRadius : -jointRadius, i & 2 ? jointRadius : -jointRadius,
                                       i & 4 ? jointRadius : -jointRadius);
        }
        // These corners are in world space already, so the item's transform must not be applied
        // again.
        toClip = viewProjection;
    } else {
        // The bits of i choose the sides: i = 5 is binary 101 and gives max x, min y, max z.
        for (size_t i = 0; i < 8; ++i) {
            corners[i] = Vec3(i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                              i & 4 ? local.max.z : local.min.z);
        }
    }
    ScreenArea area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec3& corner : corners) {
        const Vec4 clip = toClip * Vec4(corner, 1);
        // Dividing by a w near zero or below would blow up or mirror the point. The negated test
        // catches NaN as well.
        if (!(clip.w > 1e-4f)) return kWhole;
        const Vec2 point = Vec2(clip) / clip.w;
        area.min = glm::min(area.min, point);
        area.max = glm::max(area.max, point);
    }
    area.min -= kMargin;
    area.max += kMargin;
    return area;
}

}  // namespace

// Finds the representative of a material: the first one met in this Build that draws like it.
// seen_ remembers the answer for each pointer, so DrawsLike runs only the first time a material
// turns up.
const Material* DrawBatcher::Canonical(const Material* material) {
    for (const auto& [given, canonical] : seen_) {
        if (given == material) return canonical;
    }
    const auto alike = std::ranges::find_if(distinct_, [&](const Material* m) { return m->DrawsLike(*material); });
    const Material* canonical = alike != distinct_.end() ? *alike : material;
    if (alike == distinct_.end()) distinct_.push_back(material);
    seen_.emplace_back(material, canonical);
    return canonical;
}

BatchCounts DrawBatcher::Build(const DrawList& list, const CameraView& camera, Vec2 screen,
                               std::vector<DrawBatch>& batches) {
    // The caches hold borrowed pointers and answers that go stale when a material changes, so they
    // last for one Build only.
    batches.clear();
    distinct_.clear();
    seen_.clear();
    BatchCounts counts;
    const Mat4 viewProjection = camera.ViewProjection(screen);
    const std::array<Vec4, 6> planes = FrustumPlanes(viewProjection);
    const Vec3 eye = camera.position + camera.shake;
    const Vec3 forward = camera.Forward();

    struct Placed {
        const DrawItem* item;
        float depth;
        size_t index;
        float jointRadius;
    };
    std::vector<Placed> opaque, transparent, overlay;
    const auto items = list.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        // Items without indices are left out of both counts.
        if (IndexCount(list, item) == 0) continue;
        const Bounds& bounds = LocalBounds(list, item);
        const Vec3 centre = Vec3(item.transform * Vec4(bounds.Centre(), 1));
        // Parts on joints may swing beyond the rest pose's bounds.
        const float radius = bounds.Radius() * LargestScale(item.transform) * (item.jointCount > 1 ? 2.f : 1.f);
        // Tests the bounding sphere: it is culled only when wholly behind one plane, so some items
        // just outside a corner of the volume are kept. A mesh radius of 1 at scale 3 is tested as
        // 3, or as 6 with several joints.
        const bool visible =
            std::ranges::all_of(planes, [&](const Vec4& p) { return glm::dot(Vec3(p), centre) + p.w >= -radius; });
        if (!visible) {
            ++counts.culled;
            continue;
        }
        const Vec3 sortPoint = item.sortByOrigin ? Vec3(item.transform[3]) : centre;
        // Depth is measured along the view direction, not as the distance to the eye, so items on
        // a plane facing the camera tie.
        const Placed placed{&item, glm::dot(sortPoint - eye, forward), i, item.jointCount > 1 ? radius : 0.f};
        switch (item.material->queue) {
            case RenderQueue::Opaque: opaque.push_back(placed); break;
            case RenderQueue::Transparent: transparent.push_back(placed); break;
            case RenderQueue::Overlay: overlay.push_back(placed); break;
        }
    }
    counts.items = static_cast<int>(opaque.size() + transparent.size() + overlay.size());

    // The sort is not stable; the index settles equal depths, so the order does not flicker
    // between frames.
    std::ranges::sort(opaque, [](const Placed& a, const Placed& b) {
        return std::tie(a.depth, a.index) < std::tie(b.depth, b.index);
    });
    // Only the depths are swapped: 9 comes before 4, while two items at 4 stay in the order they
    // were added.
    std::ranges::sort(transparent, [](const Placed& a, const Placed& b) {
        return std::tie(b.depth, a.index) < std::tie(a.depth, b.index);
    });
    std::ranges::sort(overlay, [](const Placed& a, const Placed& b) {
        return std::tie(a.item->order, a.index) < std::tie(b.item->order, b.index);
    });

    // The returned reference points into `batches` and holds only until the next batch is added.
    const auto start = [&](const DrawItem& item, const Material* material) -> DrawBatch& {
        DrawBatch& batch = batches.emplace_back();
        batch.mesh = item.mesh;
        batch.material = material;
        batch.mirrored = Mirrored(item);
        batch.clip = item.clip;
        return batch;
    };
    const auto fits = [](const DrawBatch& batch, const DrawItem& item, const Material* material) {
        return batch.mesh == item.mesh && batch.material == material && batch.mirrored == Mirrored(item) &&
               batch.clip == item.clip;
    };

    // Opaque items join the first batch of their kind, wherever it is.
    using Key = std::tuple<const Mesh*, const Material*, bool, int, int, int, int, bool>;
    std::map<Key, size_t> open;
    for (const Placed& placed : opaque) {
        const DrawItem& item = *placed.item;
        const Material* material = Canonical(item.material);
        // An item without a clip gets the same zeros as one clipped to an empty rectangle; the
        // has_value flag in the key keeps the two apart.
        const ClipRect clip = item.clip.value_or(ClipRect{});
        const Key key{item.mesh, material,   Mirrored(item), clip.x,
                      clip.y,    clip.width, clip.height,    item.clip.has_value()};
        // batches.size() is the index the new batch will have, provided that start runs right
        // after. Indices are stored because growth of the vector moves the batches.
        const auto [found, added] = open.try_emplace(key, batches.size());
        if (added) start(item, material);
        batches[found->second].items.push_back(&item);
    }
    // A blended item may move back past batches whose pixels it cannot touch.
    for (const auto* queue : {&transparent, &overlay}) {
        // Search stops here, so overlay items never join transparent batches and neither joins an
        // opaque one, whose area is not kept.
        const size_t first = batches.size();
        for (const Placed& placed : *queue) {
            const DrawItem& item = *placed.item;
            const Material* material = Canonical(item.material);
            const ScreenArea area = AreaOf(LocalBounds(list, item), item.transform, viewProjection, placed.jointRadius);
            DrawBatch* joined = nullptr;
            // With first at 10 and 50 batches, the search covers indices 49 down to 18.
            const size_t last = std::max(first, batches.size() > kBlendedSearch ? batches.size() - kBlendedSearch : 0);
            for (size_t b = batches.size(); b > last; --b) {
                DrawBatch& batch = batches[b - 1];
                // Checked before the overlap: joining a batch puts the item after all of its
                // items, so covering them is no problem. Covering a batch of another kind ends the
                // search, since moving past it would change the blending.
                if (fits(batch, item, material)) {
                    joined = &batch;
                    break;
                }
                if (batch.area.Overlaps(area)) break;
            }
            if (!joined) {
                joined = &start(item, material);
                joined->area = area;
            }
            joined->items.push_back(&item);
            // The area grows with each item, so later items are tested against everything in the
            // batch.
            joined->area.Include(area);
        }
    }
    return counts;
}

}  // namespace Tarvex::Engine
