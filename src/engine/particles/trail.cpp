/*
 * Keeps a queue of timestamped world positions and turns it into a ribbon mesh on demand. Animate
 * advances the clock, expires old points and drops new ones; drawing changes none of them. Both
 * BuildStrip overloads start from Spine, which joins the object's current place to the stored
 * points, and take colours from ColorAt. Points are appended with a growing clock, so the queue
 * stays oldest first.
 */
#include "engine/particles/trail.h"

#include <utility>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/ui_mesh.h"

namespace Tarvex::Engine {

void Trail::Describe(Schema<Trail>& s) {
    s.Field("time", &Trail::time);
    s.Field("width", &Trail::width);
    s.Field("colors", &Trail::colors);
    s.Field("minDistance", &Trail::minDistance);
    s.Field("emitting", &Trail::emitting);
    s.Field("sprite", &Trail::sprite, NameKind::Sprite);
}

// Points are cleared before the trail joins the runner, so its first step cannot link to a place
// from an earlier activation.
void Trail::OnEnable() {
    Clear();
    AnimationRunner::Of(runtime()).Add(*this, *this);
}

void Trail::OnDisable() { AnimationRunner::Of(runtime()).Remove(*this); }

void Trail::Clear() { points_.clear(); }

void Trail::Collect(DrawList& list, const Camera& camera, Graphics& graphics) {
    if (std::as_const(transform()).rect()) return;
    const Rect uv = batch_.Prepare(graphics, *this, sprite);
    MeshData data;
    BuildStrip(data, camera.View().Forward(), uv);
    batch_.Add(list, data);
}

void Trail::Animate(const GameTime& step) {
    now_ += step.delta;
    while (!points_.empty() && now_ - points_.front().born >= time) points_.pop_front();
    // Expiry has already run, so a trail that stops emitting still shrinks away point by point.
    if (!emitting) return;
    const Vec3 here = transform().position();
    // At most one point is dropped a step: with minDistance 0.1, a jump of 0.25 adds one point,
    // not two. The empty check must come first, as back() needs an element.
    if (points_.empty() || glm::distance(points_.back().position, here) >= minDistance) points_.push_back({here, now_});
}

std::vector<std::pair<Vec3, float>> Trail::Spine() const {
    std::vector<std::pair<Vec3, float>> spine;
    if (points_.empty()) return spine;
    // The floor keeps the division below defined when time is zero. With time 0.5, a point born
    // 0.2 seconds ago gets a share of 0.4.
    const float span = std::max(time, 1e-3f);
    spine.emplace_back(transform().position(), 0.f);
    for (auto point = points_.rbegin(); point != points_.rend(); ++point) {
        // A point in the same place as the last kept one would add a segment without length or
        // direction, as happens right after a drop.
        if (glm::distance(point->position, spine.back().first) <= 0) continue;
        spine.emplace_back(point->position, Clamp01(static_cast<float>(now_ - point->born) / span));
    }
    // Callers get either nothing or at least two entries, and their division by size minus one
    // relies on that.
    if (spine.size() < 2) spine.clear();
    return spine;
}

Color Trail::ColorAt(float life) const {
    if (colors.empty()) return Color::White();
    if (colors.size() == 1) return colors.front();
    const float along = Clamp01(life) * static_cast<float>(colors.size() - 1);
    // With three colours, life 0.75 gives along 1.5 and blends halfway from the second to the
    // third. At life 1 the cap keeps the index at 1, so at + 1 stays in range.
    const size_t at = std::min(colors.size() - 2, static_cast<size_t>(along));
    return LerpUnclamped(colors[at], colors[at + 1], along - static_cast<float>(at));
}

void Trail::BuildStrip(MeshData& mesh, Vec3 view, const Rect& uv) const {
    const auto spine = Spine();
    if (spine.empty()) return;
    // The mesh may already hold vertices, so indices are offset by their count.
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (size_t i = 0; i < spine.size(); ++i) {
        // Direction runs from the previous entry to the next; the two ends use themselves in place
        // of the missing neighbour.
        const Vec3 ahead = spine[std::min(i + 1, spine.size() - 1)].first - spine[i == 0 ? 0 : i - 1].first;
        Vec3 side = Normalized(glm::cross(ahead, view));
        const auto [at, life] = spine[i];
        const float half = LerpUnclamped(width.x, width.y, life) / 2;
        const uint32_t packed = PackColor(ColorAt(life));
        const float u = LerpUnclamped(uv.min.x, uv.max.x, static_cast<float>(i) / static_cast<float>(spine.size() - 1));
        mesh.vertices.push_back({at - side * half, -view, packed, {u, uv.min.y}, 0});
        mesh.vertices.push_back({at + side * half, -view, packed, {u, uv.max.y}, 0});
    }
    for (uint32_t i = 0; i + 1 < spine.size(); ++i) {
        const uint32_t a = base + 2 * i;
        // Ribbons are drawn from both sides (their material does not cull), so one winding serves.
        for (uint32_t index : {a, a + 1, a + 3, a, a + 3, a + 2}) mesh.indices.push_back(index);
    }
}

void Trail::BuildStrip(UiMesh& mesh, Color tint, const Rect& uv) const {
    const auto spine = Spine();
    if (spine.empty()) return;
    std::vector<Vec2> local;
    for (const auto& [at, life] : spine) local.emplace_back(transform().InverseTransformPoint(at));
    for (size_t i = 0; i + 1 < spine.size(); ++i) {
        // Both quads that meet at entry k compute the same edge for it, so the ribbon has no gaps
        // at its joints.
        const auto edge = [&](size_t k) {
            const Vec2 ahead = local[std::min(k + 1, local.size() - 1)] - local[k == 0 ? 0 : k - 1];
            const Vec2 side = Normalized(Vec2(-ahead.y, ahead.x));
            const float half = LerpUnclamped(width.x, width.y, spine[k].second) / 2;
            const Color shade = ColorAt(spine[k].second) * tint;
            const float u =
                LerpUnclamped(uv.min.x, uv.max.x, static_cast<float>(k) / static_cast<float>(spine.size() - 1));
            return std::pair{UiVertex{local[k] - side * half, {u, uv.min.y}, shade},
                             UiVertex{local[k] + side * half, {u, uv.max.y}, shade}};
        };
        const auto [a0, a1] = edge(i);
        const auto [b0, b1] = edge(i + 1);
        mesh.AddQuad(a0, b0, b1, a1);
    }
}

}  // namespace Tarvex::Engine
