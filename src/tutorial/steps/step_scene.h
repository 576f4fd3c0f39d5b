#pragma once

#include <optional>
#include <string>

#include "data/database/tutorial_tables.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Tarvex::Engine {
class Object;
class Runtime;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

class BattleDeckBehaviour;
class TutorialMessageBehaviour;
class TutorialPointerBehaviour;

// What the scripted steps read of the battle around their message: the hand, the two cameras' screen points (z 0)
// and the hand pointer they show. Each read answers none without the thing it reads.
namespace TutorialStepScene {

/// The battle interface's hand; null without an interface.
BattleDeckBehaviour* Deck();
/// The screen point of an interface object (a hand card, a skill button), through the interface camera.
std::optional<Vec3> InterfacePoint(Engine::Runtime& runtime, const Engine::Object& object);
/// The screen point of a field position, through the battle camera.
std::optional<Vec3> FieldPoint(Engine::Runtime& runtime, Vec3 world);
/// The field point (param_x, 0, param_y) of the message's event.
Vec3 EventFieldPoint(const Database::BinaryTutorialEvent& event);
/// The event of the step's message; an all-zero event without one.
Database::BinaryTutorialEvent EventOf(const TutorialMessageBehaviour* message);
/// The hand pointer from `handPrefab` as a child of the message; null when either is missing.
Engine::Ref<TutorialPointerBehaviour> ShowPointer(Engine::Runtime& runtime, TutorialMessageBehaviour* message,
                                                  const std::string& handPrefab);
void ReportStep(Database::AnalyticTutorialStep step);

}  // namespace TutorialStepScene
}  // namespace Tarvex::Client
