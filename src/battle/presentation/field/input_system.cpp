/*
 * Finds what lies under the pointer on each update, interface first and scene after it. OnUpdate
 * gathers the tagged canvases and hands them with the pointer position to Collect, whose result
 * becomes the list HitResults returns. The scenes, the pointer and the touch flags are shared by
 * the client's input systems, so SetSource has to come before an update can find anything.
 */
#include "battle/presentation/field/input_system.h"

#include "engine/physics/collider.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace Tarvex::Client {
namespace {

/// The canvases of the objects tagged as the main interface, in scene order.
std::vector<Engine::Ref<Engine::Canvas>> TaggedCanvases(Engine::Runtime& runtime) {
    std::vector<Engine::Ref<Engine::Canvas>> canvases;
    for (Engine::Scene* scene : runtime.scenes()) {
        for (const auto& root : scene->roots()) {
            std::vector<Engine::Ref<Engine::Object>> tagged = root->FindAllWithTag(InputSystem::kTag);
            // The root is tested apart and goes ahead of the objects found through it, which keeps
            // scene order.
            if (root->tag() == InputSystem::kTag && root->activeInHierarchy()) tagged.insert(tagged.begin(), *root);
            for (const Engine::Ref<Engine::Object>& object : tagged) {
                if (Engine::Ref<Engine::Canvas> canvas = object->Get<Engine::Canvas>()) canvases.push_back(canvas);
            }
        }
    }
    return canvases;
}

}  // namespace

void InputSystem::Clear() {
    GRCList.clear();
    GRC = {};
    hitResults_.clear();
}

std::vector<TouchResult> InputSystem::Collect(Engine::Runtime& runtime,
                                              const std::vector<Engine::Ref<Engine::Canvas>>& canvases, Vec2 screen) {
    std::vector<TouchResult> results;
    std::vector<Engine::PointerHit> hits;
    for (const Engine::Ref<Engine::Canvas>& canvas : canvases) {
        if (canvas) canvas->Raycast(screen, hits);
    }
    for (const Engine::PointerHit& hit : hits) {
        // A canvas's hits name the object hit as their element.
        auto* object = const_cast<Engine::Object*>(static_cast<const Engine::Object*>(hit.element));
        results.push_back({.Position2d = screen, .Target = Engine::Ref<Engine::Object>(object)});
    }
    // Set before the camera check, so the flag is current even without a main camera. Scene hits
    // are added even when it is true, so a caller that wants the interface to block the scene must
    // look at it.
    UITouched() = !hits.empty();
    const Engine::Ref<Engine::Camera> camera = Engine::Camera::Main(runtime);
    if (!camera) return results;
    for (const Engine::RaycastHit& hit : Engine::RaycastAll(runtime, camera->ScreenPointToRay(screen))) {
        results.push_back({.Position3d = hit.point, .Target = hit.object});
    }
    return results;
}

void InputSystem::OnUpdate() {
    const Values& shared = Shared();
    if (!shared.runtime || !shared.pointer) return;
    GRCList = TaggedCanvases(*shared.runtime);
    GRC = GRCList.empty() ? Engine::Ref<Engine::Canvas>() : GRCList.back();
    // Without a tagged canvas nothing is collected, scene hits included, and the last list stays.
    if (!GRC) return;
    hitResults_ = Collect(*shared.runtime, GRCList, shared.pointer->mousePosition());
}

}  // namespace Tarvex::Client
