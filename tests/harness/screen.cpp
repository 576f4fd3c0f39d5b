/*
 * Answers what is on screen by projecting objects of the running game to pixels and clipping them
 * to the display. VisibleRect is the centre: Tree and FindRawLocaleKey walk the active objects of
 * the loaded scenes and ask it about those that they would report. Reaches asks the UI's pointer
 * system instead, since an object can be visible and still be covered. Nothing is cached, so an
 * answer holds only for the moment of the call.
 */
#include "tests/harness/screen.h"

#include <fmt/format.h>

#include <functional>

#include "app/app/game_host.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Harness {

using namespace Engine;

namespace {

/// Below this a group's alpha shows nothing.
constexpr float kInvisibleAlpha = 0.004f;

/// Whether a text holds a key of the locale tables ("locale:1009") where a translation belongs.
bool HasRawLocaleKey(std::string_view text) {
    constexpr std::string_view kPrefix = "locale:";
    // The search goes on after a prefix without a digit: in "locale:x locale:1009" the first match
    // fails on 'x' and the second one counts.
    for (size_t at = text.find(kPrefix); at != std::string_view::npos; at = text.find(kPrefix, at + 1)) {
        const size_t digit = at + kPrefix.size();
        if (digit < text.size() && text[digit] >= '0' && text[digit] <= '9') return true;
    }
    return false;
}

// An inactive object cuts off everything below it. Parents are visited before their children, in
// the order of the child list.
void VisitActive(const Object& object, const std::function<void(const Object&)>& visit) {
    if (!object.activeInHierarchy()) return;
    visit(object);
    for (const auto& child : object.children()) VisitActive(*child, visit);
}

}  // namespace

Vec2 ScreenReader::ScreenSize() const {
    const glm::ivec2 size = host_.display().Size();
    return {static_cast<float>(size.x), static_cast<float>(size.y)};
}

Ref<Object> ScreenReader::Find(std::string_view path) const {
    std::vector<Scene*> scenes = host_.runtime().scenes();
    for (auto scene = scenes.rbegin(); scene != scenes.rend(); ++scene) {
        if (Ref<Object> found = (*scene)->Find(path)) return found;
    }
    return {};
}

// The tests run from state to geometry: active, then canvas, group alpha and graphics for a
// rectangle, then projection and clipping. A result can have zero size, either for a point in the
// world or for a flat rectangle, so having a value does not mean having an area.
std::optional<Rect> ScreenReader::VisibleRect(const Object& object) const {
    if (!object.activeInHierarchy()) return {};
    const Rect screen{{0, 0}, ScreenSize()};
    Rect area;
    if (object.transform().rect()) {
        const Ref<Canvas> canvas = object.GetInParents<Canvas>();
        // The canvas may sit on the object itself or above it; a rectangle without an enabled one
        // is not drawn.
        if (!canvas || !canvas->isActiveAndEnabled() || GroupStateOf(object).alpha < kInvisibleAlpha) return {};
        // Graphics that are all switched off draw nothing (a toggle's mark when off).
        const std::vector<Ref<Graphic>> graphics = object.GetAll<Graphic>();
        if (!graphics.empty() && std::ranges::none_of(graphics, [](const Ref<Graphic>& g) { return g->enabled(); })) {
            return {};
        }
        const std::array<Vec3, 4> corners = object.transform().WorldCorners();
        // The camera stays empty for an overlay canvas, and the loop below uses that to tell the
        // two kinds apart.
        const Ref<Camera> camera = canvas->InWorld() ? Camera::Main(host_.runtime()) : Ref<Camera>();
        if (canvas->InWorld() && !camera) return {};
        // The bounds start inside out, so that the first corner replaces both. All four corners
        // are needed, because a rotated or tilted rectangle can have its extremes at any of them.
        area = {Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
        for (const Vec3& corner : corners) {
            // An overlay canvas's world units are screen pixels.
            const Vec2 point = camera ? Vec2(camera->WorldToScreenPoint(corner)) : Vec2(corner);
            area.min = glm::min(area.min, point);
            area.max = glm::max(area.max, point);
        }
    } else {
        const Ref<Camera> camera = Camera::Main(host_.runtime());
        if (!camera) return {};
        const Vec3 point = camera->WorldToScreenPoint(object.transform().position());
        // A point behind the camera still projects to some x and y, which could fall inside the
        // screen.
        if (point.z <= 0) return {};
        area = {Vec2(point), Vec2(point)};
    }
    const Rect shown = area.Intersection(screen);
    // The comparisons are strict so that a point, whose max equals its min, passes.
    if (shown.max.x < shown.min.x || shown.max.y < shown.min.y) return {};
    // A rectangle that only touches the screen's edge is not on it.
    if (!area.IsEmpty() && shown.IsEmpty()) return {};
    return shown;
}

// Each hit receiver is followed up through its parents, so a press on a button's label counts for
// the button. `instead` is written only when the result is false.
bool ScreenReader::Reaches(const Object& object, Vec2 point, std::string& instead) const {
    const std::vector<PointerTarget> path = host_.ui().pointers().HitPath(point);
    for (const PointerTarget& target : path) {
        const auto* behaviour = dynamic_cast<const Behaviour*>(target.receiver.Get());
        if (!behaviour) continue;
        for (const Object* at = &behaviour->object(); at; at = at->parent()) {
            if (at == &object) return true;
        }
    }
    instead = "something on top that takes no pointer";
    if (!path.empty()) {
        // Only the first entry of the path is named; without one, or when its receiver is no
        // Behaviour, the general wording above stays.
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(path.front().receiver.Get())) {
            instead = PathOf(behaviour->object());
        }
    }
    return false;
}

std::optional<Vec2> ScreenReader::GroundPoint(Vec2 field) const {
    const Ref<Camera> camera = Camera::Main(host_.runtime());
    if (!camera) return {};
    // The field's y is the world's z: field (3, 5) is the world point (3, 0, 5).
    const Vec3 point = camera->WorldToScreenPoint({field.x, 0, field.y});
    if (point.z <= 0 || !Rect{{0, 0}, ScreenSize()}.Contains(Vec2(point))) return {};
    return Vec2(point);
}

std::string ScreenReader::PathOf(const Object& object) {
    std::string path = object.name();
    for (const Object* at = object.parent(); at; at = at->parent()) path = at->name() + "/" + path;
    return path;
}

std::string ScreenReader::Tree() const {
    std::string tree;
    for (Scene* scene : host_.runtime().scenes()) {
        for (const auto& root : scene->roots()) {
            // An object that is itself not visible only skips its own line; its children are still
            // visited and may be listed.
            VisitActive(*root, [&](const Object& object) {
                // Bare points in the world (a model's joints) would only crowd the listing.
                if (!object.transform().rect() && object.behaviours().empty()) return;
                const std::optional<Rect> rect = VisibleRect(object);
                if (!rect) return;
                // Position and size are those of the part on screen: a panel half outside is
                // listed with half its size, and the position is its lower left corner.
                tree += fmt::format("{}  ({:.0f}, {:.0f}) {:.0f}x{:.0f}", PathOf(object), rect->min.x, rect->min.y,
                                    rect->Size().x, rect->Size().y);
                if (const Ref<Text> text = object.Get<Text>(); text && text->isActiveAndEnabled()) {
                    tree += fmt::format("  \"{}\"", text->VisibleText());
                }
                tree += '\n';
            });
        }
    }
    return tree;
}

std::optional<std::string> ScreenReader::FindRawLocaleKey() const {
    std::optional<std::string> found;
    for (Scene* scene : host_.runtime().scenes()) {
        for (const auto& root : scene->roots()) {
            VisitActive(*root, [&](const Object& object) {
                // The walk cannot be broken off from inside the visit, so after the first find the
                // remaining visits return at once.
                if (found) return;
                const Ref<Text> text = object.Get<Text>();
                if (!text || !text->isActiveAndEnabled()) return;
                const std::string shown = text->VisibleText();
                if (HasRawLocaleKey(shown) && IsVisible(object)) found = PathOf(object) + ": " + shown;
            });
        }
    }
    return found;
}

}  // namespace Tarvex::Harness
