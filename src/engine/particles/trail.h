#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/animation/animation_library.h"
#include "engine/core/color.h"
#include "engine/particles/particle_batch.h"
#include "engine/render/drawable.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {

struct MeshData;
struct UiMesh;

/// A ribbon left behind a moving object, in the world or on a canvas (there with a UiTrail beside it).
///
/// While `emitting`, it drops a point wherever the object has gone `minDistance` from the last one; each point
/// lives `time` seconds. The ribbon runs from the object (width `width.x`, the first colour) to the oldest point
/// (width `width.y`, the last colour). Activation starts it afresh, so a reused object does not streak from
/// where it was before.
class Trail : public Behaviour, public Animated, public Drawable {
public:
    static void Describe(Schema<Trail>& s);

    float time = 0.5f;
    Vec2 width{1, 0};
    std::vector<Color> colors;
    float minDistance = 0.1f;
    bool emitting = true;
    /// A picture of the UI's sprites stretched along the ribbon; none: plain colour.
    std::string sprite;

    void Clear();
    /// The dropped points, oldest first, without the object's own place.
    int pointCount() const { return static_cast<int>(points_.size()); }

    /// The ribbon in the world, turned to face a camera that looks along `view`.
    void BuildStrip(MeshData& mesh, Vec3 view, const Rect& spriteUv = {{0, 0}, {1, 1}}) const;
    /// The ribbon in the object's own plane (canvas units), tinted.
    void BuildStrip(UiMesh& mesh, Color tint, const Rect& spriteUv = {{0, 0}, {1, 1}}) const;

    void Animate(const GameTime& time) override;
    /// World trails only; one on a canvas is drawn by its UiTrail.
    void Collect(DrawList& list, const Camera& camera, Graphics& graphics) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vec3 position;
        double born;
    };
    /// The points from the object back to the oldest, each with its share of the ribbon's life (0 to 1).
    std::vector<std::pair<Vec3, float>> Spine() const;
    Color ColorAt(float life) const;

    std::deque<Point> points_;
    ParticleBatch batch_;
    double now_ = 0;
};

}  // namespace Tarvex::Engine
