#pragma once

#include <string>
#include <string_view>

#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "tutorial/messages/tutorial_message_behaviour.h"

namespace Tarvex::Engine {
class Object;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

/// The first unit under the unit pool whose animator's avatar name (or, for `byController`, controller name)
/// contains `name`; only active units count. None when the pool holds none.
Engine::Object* FindTutorialUnit(Engine::Object& minions, std::string_view name, bool byController);

/// One side's highlight of an opening message: the half-field plane, and a pulsing pointer over the side's hero,
/// each fading in at its own rate. Owned by IntroHardCode; the objects it makes live under the unit pool.
struct SideHighlight {
    bool shown = false;
    bool fading = false;
    Engine::Ref<Engine::Object> zone;
    Engine::Ref<Engine::Object> unit;
    Engine::Ref<Engine::Object> pointer;
    float sideProgress = 0;
    float pointerProgress = 0;
    float fadeProgress = 0;
    float timeToPointer = 1;

    /// Removes the plane and the pointer and ends the show.
    void Clear();
};

/// The opening messages of a tutorial battle: the own half of the field and then the enemy's light up, each with a
/// pointer over its hero. A press on the screen sends a tap; the own side's fade ends with another. With
/// `startBattleAfterMe` each close also asks for the local tutorial battle.
class IntroHardCode : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<IntroHardCode>& s);

    Engine::Ref<TutorialMessageBehaviour> tutorialMessage;
    std::string allyHighlightPrefab;
    std::string enemyHighlightPrefab;
    std::string planePrefab;
    /// The material name that the enemy's plane takes.
    std::string enemyMaterial;
    Engine::Ref<Engine::Object> tapToContinue;
    float _delayBeforeTapToContinue = 0;
    /// 0: never.
    float autoTouchAfterSeconds = 0;
    bool startBattleAfterMe = false;
    float highlightAllySpeed = 1;
    float highlightAllyPointerTime = 1;
    float highlightAllyPointerSpeed = 1;
    float fadeShowAllySpeed = 1;
    float highlightSpeed = 1;
    float highlightPointerTime = 1;
    float highlightPointerSpeed = 1;
    float fadeShowEnemySpeed = 1;

    /// Sends the tap; with `startBattleAfterMe` also asks for the local tutorial battle.
    void CloseMessage();
    // Called by the message's clips.
    void ShowAllySide();
    void ShowEnemySide();
    void StopShowEnemySide();
    void ResetCommonContainers();

    const SideHighlight& ally() const { return ally_; }
    const SideHighlight& enemy() const { return enemy_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool PressedThisFrame() const;
    bool PointerDown() const;
    /// Makes the side's plane and pointer; the plane's x mirrored for the enemy.
    void ShowSide(SideHighlight& side, bool enemy);
    void UpdateAlly();
    void UpdateEnemy();
    /// The plane's and the pointer's alpha rising; false while the pointer's countdown runs.
    bool RaiseSide(SideHighlight& side, float sideSpeed, float pointerSpeed);

    TutorialContainers containers_;
    bool touchStarted_ = false;
    bool autoTouched_ = false;
    SideHighlight ally_;
    SideHighlight enemy_;
};

}  // namespace Tarvex::Client
