/*
 * Looks up the pointer, the camera, the field and the canvas afresh on each call and turns them
 * into plain values. Pointer reads go through the interface system to its input and ask the
 * touches before the mouse. The camera conversions share ScreenSize, so their pixels agree with
 * one another, and FieldPoint builds on them before leaving the last step to SquadRules. No state
 * is kept here between calls.
 */
#include "battle/interface/placement/placement_scene.h"

#include <glm/mat4x4.hpp>

#include <stdexcept>

#include "battle/interface/placement/squad_rules.h"
#include "battle/presentation/field/static_colliders.h"
#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client::PlacementScene {
namespace {

constexpr std::string_view kNearBorderName = "BattleFieldNearBorder";
/// The depth at which the pointer's ray is sampled before it is carried down to the ground.
constexpr float kTouchDepth = 30;

const Engine::Input* InputOf(Engine::Runtime& runtime) {
    const Engine::UiSystem* ui = Engine::UiSystem::Of(runtime);
    return ui ? ui->input() : nullptr;
}

// A touch that has just begun counts as down, as does one that moves or rests; any other phase
// counts as lifted.
bool IsDown(Engine::TouchPhase phase) {
    return phase == Engine::TouchPhase::Began || phase == Engine::TouchPhase::Moved ||
           phase == Engine::TouchPhase::Stationary;
}

// The border wired into the field's colliders wins; the search by name through the loaded scenes
// runs when there are no colliders or their border is unset, and stops at the first match.
Engine::Object* FindNearBorder(Engine::Runtime& runtime) {
    if (const Engine::Ref<StaticColliders> field = StaticColliders::Instance(); field && field->BattleFieldNearBorder) {
        return &field->BattleFieldNearBorder->object();
    }
    for (Engine::Scene* scene : runtime.scenes()) {
        if (Engine::Ref<Engine::Object> found = scene->FindObject(kNearBorderName)) return found.Get();
    }
    return nullptr;
}

}  // namespace

const Engine::Input* CurrentInput(Engine::Runtime& runtime) { return InputOf(runtime); }

Vec2 TouchPoint(Engine::Runtime& runtime) {
    const Engine::Input* input = InputOf(runtime);
    if (!input) return Vec2(0);
    if (!input->touches().empty()) return input->touches().front().position;
    return input->mousePosition();
}

bool PointerHeld(Engine::Runtime& runtime) {
    const Engine::Input* input = InputOf(runtime);
    if (!input) return false;
    // One touch that is down is enough, whichever finger it is. With no such touch the mouse
    // button decides, so a lifted finger alone does not end the check.
    for (const Engine::Touch& touch : input->touches()) {
        if (IsDown(touch.phase)) return true;
    }
    return input->IsHeld(Engine::MouseButton::Primary);
}

bool PointerWentDown(Engine::Runtime& runtime) {
    const Engine::Input* input = InputOf(runtime);
    if (!input) return false;
    for (const Engine::Touch& touch : input->touches()) {
        if (touch.phase == Engine::TouchPhase::Began) return true;
    }
    return input->WasPressed(Engine::MouseButton::Primary);
}

Vec2 ScreenSize(Engine::Runtime& runtime) {
    const Engine::UiSystem* ui = Engine::UiSystem::Of(runtime);
    return ui ? ui->screenSize() : Vec2(1920, 1080);
}

Engine::Camera* MainCamera(Engine::Runtime& runtime) { return Engine::Camera::Main(runtime).Get(); }

Vec3 WorldToScreen(Engine::Runtime& runtime, const Engine::Camera& camera, Vec3 world) {
    return camera.View().WorldToScreen(world, ScreenSize(runtime));
}

Vec3 ScreenToWorld(Engine::Runtime& runtime, const Engine::Camera& camera, Vec3 screen) {
    return camera.View().ScreenToWorld(screen, ScreenSize(runtime));
}

Ray ScreenRay(Engine::Runtime& runtime, const Engine::Camera& camera, Vec2 screen) {
    return camera.View().ScreenPointToRay(screen, ScreenSize(runtime));
}

std::optional<Vec3> FieldPoint(Engine::Runtime& runtime, Vec2 screen) {
    Engine::Camera* camera = MainCamera(runtime);
    if (!camera) return std::nullopt;
    // The sample fixes the direction of the line from the camera; GroundPoint then extends or
    // shortens that line until it reaches y = 0.
    const Vec3 far = ScreenToWorld(runtime, *camera, Vec3(screen, kTouchDepth));
    return SquadRules::GroundPoint(camera->View().position, far);
}

float NearBorderScreenY(Engine::Runtime& runtime) {
    Engine::Camera* camera = MainCamera(runtime);
    Engine::Object* border = FindNearBorder(runtime);
    if (!camera || !border) return 0;
    return WorldToScreen(runtime, *camera, border->transform().position()).y;
}

std::optional<Vec2> ScreenToLocal(Engine::Runtime& runtime, const Engine::Object& object, Vec2 screen) {
    const Engine::UiSystem* ui = Engine::UiSystem::Of(runtime);
    if (!ui) return std::nullopt;
    return ui->ScreenToLocal(object, screen);
}

Vec2 AnchoredPositionAt(const Engine::Transform& rect, Vec3 world) {
    const Engine::RectTransform* own = rect.rect();
    const Engine::Transform* parent = rect.parent();
    // Without a rectangle on both the object and its parent there is no anchor to measure from, so
    // the world x and y are returned unchanged.
    if (!own || !parent || !parent->rect()) return Vec2(world);
    const Vec3 local = parent->InverseTransformPoint(world);
    const Engine::Rect& area = parent->rect()->rect;
    // The anchor is a fraction of the parent's rectangle. With min (-100, -50), size (200, 100)
    // and anchorMin (0.5, 0) it lies at (0, -50), so the local point (10, -20) gives the anchored
    // position (10, 30).
    const Vec2 anchor = area.min + own->anchorMin * area.Size();
    return Vec2(local) - anchor;
}

// Same arithmetic as AnchoredPositionAt, but the point enters the parent's space from the screen,
// and a missing rectangle gives no value instead of a raw position.
std::optional<Vec2> AnchoredPositionForScreen(Engine::Runtime& runtime, const Engine::Transform& rect, Vec2 screen) {
    const Engine::Transform* parent = rect.parent();
    if (!parent || !parent->rect() || !rect.rect()) return std::nullopt;
    const std::optional<Vec2> local = ScreenToLocal(runtime, parent->object(), screen);
    if (!local) return std::nullopt;
    const Engine::Rect& area = parent->rect()->rect;
    return *local - (area.min + rect.rect()->anchorMin * area.Size());
}

int32_t MaxMana() {
    ClientWorld* world = World();
    if (!world) return 0;
    // A logic_error thrown while reading the profile is taken as no budget yet and becomes 0;
    // other exceptions pass on to the caller.
    try {
        return world->Profile().MaxMana();
    } catch (const std::logic_error&) {
        return 0;
    }
}

ClientWorld* World() { return ClientWorld::Instance(); }

void Vibrate() {
    if (ClientWorld* world = World()) world->platform().Vibrate();
}

}  // namespace Tarvex::Client::PlacementScene
