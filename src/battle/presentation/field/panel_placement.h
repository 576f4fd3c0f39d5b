#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/camera_projection.h"
#include "engine/render/camera_view.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Engine {
class Camera;
class Transform;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

/// Carries the units' points onto the panel container: the field camera's projection onto the screen, then the
/// interface's way from the screen into the container. Worked out again only when the camera, the screen, the
/// interface's camera or the container would carry a point differently, and then `stamp` changes: a bar whose
/// unit stood still keeps its place while the stamp stays.
class PanelPlacement {
public:
    /// Brings the placement up to date with them as they are now; false when the interface cannot reach the
    /// container.
    bool Follow(const Engine::Camera& camera, const Engine::Transform& container, const Engine::UiSystem& ui);

    Vec2 ToScreen(Vec3 world) const { return Vec2(field_->WorldToScreen(world)); }
    Vec2 screenSize() const { return field_->screen(); }
    std::optional<Vec2> ToContainer(Vec2 screen) const { return toContainer_->ToLocal(screen); }
    /// Never 0 once it followed.
    uint64_t stamp() const { return stamp_; }

private:
    /// What the conversions are made from.
    struct Source {
        Engine::CameraView field;
        Vec2 screen{0};
        std::optional<Engine::CameraView> interface;
        Vec2 interfaceScreen{0};
        const Engine::Transform* container = nullptr;
        uint64_t containerStamp = 0;
        bool operator==(const Source&) const = default;
    };

    Source source_;
    std::optional<Engine::CameraProjection> field_;
    std::optional<Engine::ScreenToLocalMap> toContainer_;
    /// Counts the placements worked out; a bar is placed under one screen for its whole life (MinionPanel::Spawn).
    uint64_t stamp_ = 0;
};

}  // namespace Tarvex::Client
