#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Tarvex::Engine {
class Object;
}
namespace Tarvex::App {
class GameHost;
}

namespace Tarvex::Harness {

/// What the player sees of the game's objects, in screen pixels with the origin at the lower left.
class ScreenReader {
public:
    explicit ScreenReader(App::GameHost& host) : host_(host) {}

    /// The object at "Root/Child/..." in any loaded scene, the newest scene first; empty when there is none.
    Engine::Ref<Engine::Object> Find(std::string_view path) const;

    /// The part of the object that lies on screen: its rectangle on a canvas, its position (a point) in the world.
    /// None when it is inactive, faded out or off the screen.
    std::optional<Engine::Rect> VisibleRect(const Engine::Object& object) const;
    bool IsVisible(const Engine::Object& object) const { return VisibleRect(object).has_value(); }

    /// Whether a press at `point` reaches the object or something inside it; otherwise what it reaches instead.
    bool Reaches(const Engine::Object& object, Engine::Vec2 point, std::string& instead) const;

    /// A world point (the ground at x, z) on screen, or none behind the camera or off the screen.
    std::optional<Engine::Vec2> GroundPoint(Engine::Vec2 field) const;

    /// Every visible object as `path  (x, y) WxH  "text"`, one a line; objects in the world without behaviours
    /// (a model's joints) are left out.
    std::string Tree() const;

    /// A visible text that shows a raw locale key, as "path: text"; none when all read well.
    std::optional<std::string> FindRawLocaleKey() const;

    /// The object's path from its scene's root.
    static std::string PathOf(const Engine::Object& object);

private:
    Engine::Vec2 ScreenSize() const;

    App::GameHost& host_;
};

}  // namespace Tarvex::Harness
