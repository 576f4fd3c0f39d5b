/*
 * Gives the scripted steps their shared access to the battle: the hand, the message's event,
 * screen points and the hand pointer. World positions pass through ScreenPoint with either the
 * interface camera or the battle camera, and the results feed the pointer that ShowPointer
 * creates. Nothing is stored here; the battle interface is looked up again on each call, so a
 * missing one shows up as an empty answer.
 */
#include "tutorial/steps/step_scene.h"

#include "battle/interface/placement/placement_scene.h"
#include "battle/interface/screens/battle_instance_interface.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"
#include "services/analytics/analytics_manager.h"
#include "tutorial/messages/tutorial_message_behaviour.h"
#include "tutorial/pointer/tutorial_pointer_behaviour.h"

namespace Tarvex::Client::TutorialStepScene {

namespace {

// Drops the depth that the projection returns: (640, 360, 12) becomes (640, 360, 0).
std::optional<Vec3> ScreenPoint(Engine::Runtime& runtime, const Engine::Camera* camera, Vec3 world) {
    if (!camera) return std::nullopt;
    const Vec3 screen = PlacementScene::WorldToScreen(runtime, *camera, world);
    return Vec3(screen.x, screen.y, 0);
}

}  // namespace

BattleDeckBehaviour* Deck() {
    const Engine::Ref<BattleInstanceInterface> root = BattleInstanceInterface::Instance();
    return root ? root->deck.Get() : nullptr;
}

// Has no fallback camera: without a battle interface or its UICamera the answer is empty.
std::optional<Vec3> InterfacePoint(Engine::Runtime& runtime, const Engine::Object& object) {
    const Engine::Ref<BattleInstanceInterface> root = BattleInstanceInterface::Instance();
    return ScreenPoint(runtime, root ? root->UICamera.Get() : nullptr, object.transform().position());
}

// Uses the scene's main camera when the battle interface is missing or has none set.
std::optional<Vec3> FieldPoint(Engine::Runtime& runtime, Vec3 world) {
    const Engine::Ref<BattleInstanceInterface> root = BattleInstanceInterface::Instance();
    Engine::Camera* camera = root && root->MainCamera ? root->MainCamera.Get() : PlacementScene::MainCamera(runtime);
    return ScreenPoint(runtime, camera, world);
}

// The table's second coordinate is the field's depth, so param_x = 3 and param_y = -1 give (3, 0,
// -1).
Vec3 EventFieldPoint(const Database::BinaryTutorialEvent& event) { return {event.param_x, 0, event.param_y}; }

// Returns a copy, so a caller's event does not follow later changes to the message.
Database::BinaryTutorialEvent EventOf(const TutorialMessageBehaviour* message) {
    return message ? message->binaryTutorialEvent : Database::BinaryTutorialEvent{};
}

// Callers must test the result: it is also empty when the template creates nothing or holds no
// pointer behaviour.
Engine::Ref<TutorialPointerBehaviour> ShowPointer(Engine::Runtime& runtime, TutorialMessageBehaviour* message,
                                                  const std::string& handPrefab) {
    if (!message || handPrefab.empty()) return {};
    const Engine::Ref<Engine::Object> made = runtime.templates().Instantiate(handPrefab, &message->object());
    if (!made) return {};
    Engine::Ref<TutorialPointerBehaviour> pointer = made->GetInChildren<TutorialPointerBehaviour>();
    if (!pointer) Engine::Log::Error("the hand template {} has no TutorialPointerBehaviour", handPrefab);
    return pointer;
}

// Without an analytics manager the step is silently not reported.
void ReportStep(Database::AnalyticTutorialStep step) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendTutorialStep(step);
}

}  // namespace Tarvex::Client::TutorialStepScene
