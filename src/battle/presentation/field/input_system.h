#pragma once

#include <vector>

#include "client/app/system_groups.h"
#include "data/lifetimes.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"

namespace Tarvex::Engine {
class Canvas;
class Input;
class Object;
class Runtime;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

/// One thing under the pointer: an interface element (screen point) or a scene collider (world point).
struct TouchResult {
    Vec3 Position3d{0};
    Vec2 Position2d{0};
    Engine::Ref<Engine::Object> Target;
};

/// Every frame, what lies under the pointer: the hits of the canvases tagged "MainUITag", then the colliders that
/// the main camera's ray enters. Made for the menu root, which updates it while the menu is on.
class InputSystem : public TouchInputSystem {
public:
    static constexpr std::string_view kTag = "MainUITag";

    void Clear() override;
    const std::vector<TouchResult>& HitResults() const { return hitResults_; }

    /// Whether the last update's ray hit an interface element; whether buttons may be clicked (true at first).
    static bool& UITouched() { return Shared().UITouched; }
    static bool& ButtonsClickable() { return Shared().ButtonsClickable; }

    /// The scenes and the pointer it looks at; set by whoever starts the client. Without them it finds nothing.
    static void SetSource(Engine::Runtime* runtime, const Engine::Input* input) {
        Shared().runtime = runtime;
        Shared().pointer = input;
    }

    /// The interface hits followed by the scene hits at `screen`, for the casters of `canvases`.
    static std::vector<TouchResult> Collect(Engine::Runtime& runtime,
                                            const std::vector<Engine::Ref<Engine::Canvas>>& canvases, Vec2 screen);

protected:
    void OnUpdate() override;

private:
    std::vector<Engine::Ref<Engine::Canvas>> GRCList;
    Engine::Ref<Engine::Canvas> GRC;
    std::vector<TouchResult> hitResults_;
    /// What every input system of the running client shares.
    struct Values {
        bool UITouched = false;
        bool ButtonsClickable = true;
        Engine::Runtime* runtime = nullptr;
        const Engine::Input* pointer = nullptr;
        bool operator==(const Values&) const = default;
    };
    static Values& Shared() { return Database::ClientLifetime().Of<Values>(); }
};

}  // namespace Tarvex::Client
