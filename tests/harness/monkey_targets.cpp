/*
 * Walks the object trees of the running scenes and lists what a touch would reach at that moment.
 * TouchTargets starts Collect at each root, and Collect keeps an object when an enabled behaviour
 * takes touches, part of it is visible and the screen confirms the hit. The list holds copied
 * paths and points, so it goes stale once the game steps on. FindTarget then picks from such a
 * list by path ending.
 */
#include "tests/harness/monkey_targets.h"

#include "app/app/game_host.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/pointer_events.h"
#include "tests/harness/screen.h"

namespace Tarvex::Harness {

using namespace Engine;

namespace {

struct Receives {
    bool touch = false;
    bool drag = false;
};

Receives ReceiversOf(const Object& object) {
    Receives receives;
    for (const auto& behaviour : object.behaviours()) {
        if (!behaviour->isActiveAndEnabled()) continue;
        const Behaviour* each = behaviour.get();
        if (dynamic_cast<const DragHandler*>(each)) receives.drag = true;
        if (dynamic_cast<const PointerClickHandler*>(each) || dynamic_cast<const PointerDownHandler*>(each)) {
            receives.touch = true;
        }
    }
    // A drag handler alone makes an object a target, since Collect asks only for touch.
    receives.touch = receives.touch || receives.drag;
    return receives;
}

void Collect(const ScreenReader& screen, const Object& object, std::vector<TouchTarget>& targets) {
    // An inactive object ends the walk for its whole subtree; one that is merely hidden or covered
    // still has its children visited.
    if (!object.activeInHierarchy()) return;
    if (const Receives receives = ReceiversOf(object); receives.touch) {
        if (const std::optional<Rect> rect = screen.VisibleRect(object)) {
            const Vec2 point = rect->Centre();
            std::string instead;
            if (screen.Reaches(object, point, instead)) {
                targets.push_back({ScreenReader::PathOf(object), point, receives.drag});
            }
        }
    }
    for (const auto& child : object.children()) Collect(screen, *child, targets);
}

}  // namespace

std::vector<TouchTarget> TouchTargets(App::GameHost& host) {
    const ScreenReader screen(host);
    std::vector<TouchTarget> targets;
    for (Scene* scene : host.runtime().scenes()) {
        for (const auto& root : scene->roots()) Collect(screen, *root, targets);
    }
    return targets;
}

std::optional<TouchTarget> FindTarget(const std::vector<TouchTarget>& targets,
                                      std::span<const std::string_view> endings) {
    // Endings form the outer loop, so an earlier ending wins even when a later one matches a
    // target nearer the front.
    for (const std::string_view ending : endings) {
        for (const TouchTarget& target : targets) {
            if (target.path.ends_with(ending)) return target;
        }
    }
    return std::nullopt;
}

}  // namespace Tarvex::Harness
