#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Tarvex::Engine {
class Camera;
class Input;
class Object;
class Runtime;
class Transform;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

class ClientWorld;

// What the placement views read of the battle around them: the pointer, the cameras, the field's near border, the
// mana budget and the client world that sends their messages. Each read is safe without the thing it reads: it
// then answers with the stated fallback.
namespace PlacementScene {

/// This frame's pointers and keys; null without an interface.
const Engine::Input* CurrentInput(Engine::Runtime& runtime);
/// The first touch's screen position, otherwise the mouse's (pixels, origin lower left).
Vec2 TouchPoint(Engine::Runtime& runtime);
/// Whether the primary pointer (a touch or the left mouse button) is held this frame.
bool PointerHeld(Engine::Runtime& runtime);
/// Whether the primary pointer went down this frame.
bool PointerWentDown(Engine::Runtime& runtime);
/// The screen size in pixels; 1920x1080 before anything reports one.
Vec2 ScreenSize(Engine::Runtime& runtime);

/// The battle camera; null without one.
Engine::Camera* MainCamera(Engine::Runtime& runtime);
/// A camera's conversions on the interface's screen (pixels, origin lower left).
Vec3 WorldToScreen(Engine::Runtime& runtime, const Engine::Camera& camera, Vec3 world);
Vec3 ScreenToWorld(Engine::Runtime& runtime, const Engine::Camera& camera, Vec3 screen);
Ray ScreenRay(Engine::Runtime& runtime, const Engine::Camera& camera, Vec2 screen);
/// The field point under a screen point; none without a battle camera or for a ray parallel to the ground.
std::optional<Vec3> FieldPoint(Engine::Runtime& runtime, Vec2 screen);
/// The screen y of the field's near border marker (the battlefield's, else an object named "BattleFieldNearBorder"),
/// through the battle camera; 0 when there is no marker or no camera, which callers treat as not measured yet.
float NearBorderScreenY(Engine::Runtime& runtime);

/// A screen point in the own space of an object on a canvas (its pivot at 0, 0); none off the canvas.
std::optional<Vec2> ScreenToLocal(Engine::Runtime& runtime, const Engine::Object& object, Vec2 screen);
/// The anchored position that puts the pivot of the canvas object `rect` at the world point (its anchors meeting
/// at one point of its parent's rectangle).
Vec2 AnchoredPositionAt(const Engine::Transform& rect, Vec3 world);

/// The anchored position that puts the pivot of the canvas object `rect` under a screen point; none off the canvas.
std::optional<Vec2> AnchoredPositionForScreen(Engine::Runtime& runtime, const Engine::Transform& rect, Vec2 screen);

/// The mana budget of the own player; 0 before the profile mirror exists.
int32_t MaxMana();
/// The client world while there is one.
ClientWorld* World();
/// A short device vibration, when there is a client world.
void Vibrate();

}  // namespace PlacementScene
}  // namespace Tarvex::Client
