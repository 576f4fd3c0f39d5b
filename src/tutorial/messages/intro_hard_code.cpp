/*
 * Shows the two side highlights of an opening message frame by frame and turns presses into
 * tutorial taps. ShowSide creates a plane and a pointer at alpha 0, Update raises them through
 * RaiseSide and later fades them out, and Clear destroys them. The own side fades after a press
 * and release and then sends a tap; the enemy side fades on StopShowEnemySide, and its fully risen
 * pointer moves the message on. Both sides use `containers_`, which has to be filled before
 * ShowSide can find a unit.
 */
#include "tutorial/messages/intro_hard_code.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/interface/placement/placement_scene.h"
#include "battle/interface/screens/start_battle_animation.h"
#include "battle/presentation/units/minion_init_behaviour.h"
#include "client/app/client_world.h"
#include "client/ui/tarvex_helpers.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {

namespace {

// The own side's name is looked for in avatar names, the enemy's in controller names.
constexpr std::string_view kAllyUnit = "Rirudava";
constexpr std::string_view kEnemyUnit = "ZuvAdu";
/// How far above its unit's feet a side's pointer stands, and how high its plane lies above the pool.
constexpr Vec3 kPointerRise{0, 1, 0};
constexpr float kPlaneRise = 0.2f;

float Raise(float progress, float delta, float speed) { return std::min(1.f, progress + delta * speed); }

}  // namespace

Engine::Object* FindTutorialUnit(Engine::Object& minions, std::string_view name, bool byController) {
    for (const Engine::Ref<MinionInitBehaviour>& unit :
         minions.GetAllInChildren<MinionInitBehaviour>(Engine::Inactive::Include)) {
        Engine::Object& object = unit->object();
        // The search takes in inactive objects, so inactive units are dropped here. The animator
        // may still sit on an inactive child of an active unit.
        if (!object.activeInHierarchy()) continue;
        const Engine::Ref<Engine::Animator> animator =
            object.GetInChildren<Engine::Animator>(Engine::Inactive::Include);
        if (!animator) continue;
        const std::string_view named = byController ? animator->controllerName() : animator->avatarName();
        if (named.find(name) != std::string_view::npos) return &object;
    }
    return nullptr;
}

// Destroys only what ShowSide made; the unit belongs to the field, so its reference is merely
// dropped. The progress values and the countdown stay as they are, and ShowSide sets them again.
void SideHighlight::Clear() {
    if (zone) Engine::Destroy(*zone);
    if (pointer) Engine::Destroy(*pointer);
    zone = {};
    pointer = {};
    unit = {};
    shown = false;
    fading = false;
}

void IntroHardCode::Describe(Engine::Schema<IntroHardCode>& s) {
    s.Field("tutorialMessage", &IntroHardCode::tutorialMessage);
    s.Field("allyHighlightPrefab", &IntroHardCode::allyHighlightPrefab);
    s.Field("enemyHighlightPrefab", &IntroHardCode::enemyHighlightPrefab);
    s.Field("planePrefab", &IntroHardCode::planePrefab);
    s.Field("enemyMaterial", &IntroHardCode::enemyMaterial);
    s.Field("tapToContinue", &IntroHardCode::tapToContinue);
    s.Field("_delayBeforeTapToContinue", &IntroHardCode::_delayBeforeTapToContinue);
    s.Field("autoTouchAfterSeconds", &IntroHardCode::autoTouchAfterSeconds);
    s.Field("startBattleAfterMe", &IntroHardCode::startBattleAfterMe);
    s.Field("highlightAllySpeed", &IntroHardCode::highlightAllySpeed);
    s.Field("highlightAllyPointerTime", &IntroHardCode::highlightAllyPointerTime);
    s.Field("highlightAllyPointerSpeed", &IntroHardCode::highlightAllyPointerSpeed);
    s.Field("fadeShowAllySpeed", &IntroHardCode::fadeShowAllySpeed);
    s.Field("highlightSpeed", &IntroHardCode::highlightSpeed);
    s.Field("highlightPointerTime", &IntroHardCode::highlightPointerTime);
    s.Field("highlightPointerSpeed", &IntroHardCode::highlightPointerSpeed);
    s.Field("fadeShowEnemySpeed", &IntroHardCode::fadeShowEnemySpeed);
    s.Operation("CloseMessage", &IntroHardCode::CloseMessage);
    s.Operation("ShowAllySide", &IntroHardCode::ShowAllySide);
    s.Operation("ShowEnemySide", &IntroHardCode::ShowEnemySide);
    s.Operation("StopShowEnemySide", &IntroHardCode::StopShowEnemySide);
}

void IntroHardCode::Start() {
    ResetCommonContainers();
    Invoke(_delayBeforeTapToContinue, [this] {
        if (tapToContinue) tapToContinue->SetActive(true);
    });
    if (autoTouchAfterSeconds != 0) {
        Invoke(autoTouchAfterSeconds, [this] {
            if (autoTouched_) return;
            autoTouched_ = true;
            CloseMessage();
        });
    }
}

// The plane and the pointers lie in the field, outside the message: they go with it.
void IntroHardCode::OnDestroy() {
    ally_.Clear();
    enemy_.Clear();
}

void IntroHardCode::ResetCommonContainers() { Client::ResetCommonContainers(runtime(), containers_); }

bool IntroHardCode::PressedThisFrame() const {
    const Engine::Input* input = PlacementScene::CurrentInput(runtime());
    if (!input) return false;
    if (input->WasPressed(Engine::MouseButton::Primary)) return true;
    // A touch counts only in the frame it begins, so a finger held down closes the message once.
    // PointerDown, by contrast, stays true for as long as the finger or button is down.
    return std::ranges::any_of(input->touches(),
                               [](const Engine::Touch& touch) { return touch.phase == Engine::TouchPhase::Began; });
}

bool IntroHardCode::PointerDown() const {
    const Engine::Input* input = PlacementScene::CurrentInput(runtime());
    return input && (!input->touches().empty() || input->IsHeld(Engine::MouseButton::Primary));
}

void IntroHardCode::Update() {
    // Runs whatever the highlights are doing. A press on a fully shown own side therefore leads to
    // two taps: one here at once, and one from UpdateAlly when the fade ends.
    if (PressedThisFrame()) CloseMessage();
    UpdateAlly();
    UpdateEnemy();
}

void IntroHardCode::CloseMessage() {
    // The tap goes out whether or not a battle is to follow; the flag below governs only the
    // battle start.
    MakeTutorialTapEvent();
    if (!startBattleAfterMe) return;
    if (const Engine::Ref<StartBattleAnimation> start = StartBattleAnimation::Instance()) start->ShowInterface();
    if (ClientWorld* world = ClientWorld::Instance()) world->StartLocalBattle();
}

void IntroHardCode::ShowSide(SideHighlight& side, bool enemy) {
    // ShowAllySide has no guard against a repeated call, so an earlier plane and pointer are
    // removed here; otherwise they would stay in the scene with nothing referring to them.
    side.Clear();
    side.shown = true;
    side.sideProgress = side.pointerProgress = side.fadeProgress = 0;
    Engine::Object* minions = containers_.minionsContainer.Get();
    if (!minions) Engine::Log::Warning("The tutorial finds no unit pool: its side highlight lies in the scene");
    side.zone = runtime().templates().Instantiate(planePrefab, minions);
    if (side.zone) {
        Engine::Transform& plane = side.zone->transform();
        Vec3 at = plane.localPosition();
        // A plane whose prefab lies at local (3, 0, 1) ends at (3, 0.2, 1) for the own side and at
        // (-3, 0.2, 1) for the enemy.
        if (enemy) at.x = -at.x;
        at.y += kPlaneRise;
        plane.SetLocalPosition(at);
        TarvexHelpers::SetAlpha(side.zone.Get(), 0, enemy ? std::string_view(enemyMaterial) : std::string_view());
    }
    // Set before the unit is looked up, so a side without a unit still counts down and brings
    // `pointerProgress` to 1. On the enemy side that is what lets the message move on.
    side.timeToPointer = enemy ? highlightPointerTime : highlightAllyPointerTime;
    const std::string_view wanted = enemy ? kEnemyUnit : kAllyUnit;
    Engine::Object* unit = minions ? FindTutorialUnit(*minions, wanted, enemy) : nullptr;
    if (!unit) {
        // The side still lights up and the rest runs, so the message's tap still goes out.
        Engine::Log::Warning("The tutorial finds no unit of {} on the field: its side shows without a pointer", wanted);
        return;
    }
    side.unit = Engine::Ref<Engine::Object>(*unit);
    side.pointer = runtime().templates().Instantiate(enemy ? enemyHighlightPrefab : allyHighlightPrefab, minions);
    if (side.pointer) {
        side.pointer->transform().SetPosition(unit->transform().position() + kPointerRise);
        TarvexHelpers::SetAlpha(side.pointer.Get(), 0);
    }
}

void IntroHardCode::ShowAllySide() { ShowSide(ally_, false); }

void IntroHardCode::ShowEnemySide() {
    // The message stays in its current show if the clip calls again. Otherwise the containers are
    // looked up afresh, whereas ShowAllySide uses what `containers_` already holds.
    if (enemy_.shown) return;
    ResetCommonContainers();
    ShowSide(enemy_, true);
}

void IntroHardCode::StopShowEnemySide() {
    if (!enemy_.shown) return;
    enemy_.fadeProgress = 0;
    enemy_.fading = true;
}

bool IntroHardCode::RaiseSide(SideHighlight& side, float sideSpeed, float pointerSpeed) {
    const float delta = time().delta;
    if (side.sideProgress < 1) {
        side.sideProgress = Raise(side.sideProgress, delta, sideSpeed);
        TarvexHelpers::SetAlpha(side.zone.Get(), side.sideProgress);
    }
    // The plane rises during the countdown, but the pointer waits for the frame after it has run
    // out. With a countdown of 1 and a delta of 0.5, the first two frames return false and the
    // third starts the pointer. A countdown of 0 starts it at once.
    if (side.timeToPointer > 0) {
        side.timeToPointer = std::max(0.f, side.timeToPointer - delta);
        return false;
    }
    if (side.pointerProgress < 1) {
        side.pointerProgress = Raise(side.pointerProgress, delta, pointerSpeed);
        TarvexHelpers::SetAlpha(side.pointer.Get(), side.pointerProgress);
    }
    return true;
}

void IntroHardCode::UpdateAlly() {
    if (!ally_.shown) return;
    if (ally_.fading) {
        ally_.fadeProgress = Raise(ally_.fadeProgress, time().delta, fadeShowAllySpeed);
        TarvexHelpers::SetAlpha(ally_.pointer.Get(), 1 - ally_.fadeProgress);
        TarvexHelpers::SetAlpha(ally_.zone.Get(), 1 - ally_.fadeProgress);
        if (ally_.fadeProgress < 1) return;
        // Cleared before the tap, so that a new show of this side set off by the tap would not be
        // wiped out.
        ally_.Clear();
        MakeTutorialTapEvent();
        return;
    }
    if (!RaiseSide(ally_, highlightAllySpeed, highlightAllyPointerSpeed)) return;
    if (ally_.pointer) {
        // The scale swings between 0.6 and 0.8 with a period of two seconds: 0.8 at time 0.5, 0.6
        // at time 1.5.
        const float pulse = 0.7f + 0.1f * std::sin(std::numbers::pi_v<float> * static_cast<float>(time().time));
        ally_.pointer->transform().SetLocalScale(Vec3(pulse));
    }
    // The fade starts on release, so the press is remembered across frames. This is reached only
    // once the countdown is over: a press that ends earlier does not count, while one still held
    // then does.
    if (PointerDown()) {
        touchStarted_ = true;
    } else if (touchStarted_) {
        touchStarted_ = false;
        ally_.fading = true;
        ally_.fadeProgress = 0;
    }
}

void IntroHardCode::UpdateEnemy() {
    if (!enemy_.shown) return;
    if (enemy_.fading) {
        enemy_.fadeProgress = Raise(enemy_.fadeProgress, time().delta, fadeShowEnemySpeed);
        const float alpha = 1 - enemy_.fadeProgress;
        TarvexHelpers::SetAlpha(enemy_.pointer.Get(), alpha);
        TarvexHelpers::SetAlpha(enemy_.zone.Get(), alpha);
        if (enemy_.fadeProgress >= 1) enemy_.Clear();
        return;
    }
    // Read before RaiseSide so that the code below runs only in the frame where the pointer
    // reaches 1. Going from 0.9 to 1 passes; in the next frame `wasFull` is true and the method
    // returns. Without it, NextAct would be called every frame while the side is shown.
    const bool wasFull = enemy_.pointerProgress >= 1;
    if (!RaiseSide(enemy_, highlightSpeed, highlightPointerSpeed) || wasFull || enemy_.pointerProgress < 1) return;
    // The pointer has come up in full: the message plays its current act and waits for a tap.
    if (tutorialMessage) {
        if (tutorialMessage->animator) tutorialMessage->animator->SetTrigger("CurrentAct");
        tutorialMessage->NextAct();
    }
}

}  // namespace Tarvex::Client
