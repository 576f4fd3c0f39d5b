#pragma once

#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

class BattlePrepareMessageBehaviour;
class SoundSource;

/// The opening of a battle in ten steps paced by the server's battle clock: the arena banner and its fade, the
/// hand and its squads, the top panel and the camera, the hero bars and cards, the 3-2-1 countdown, the end of the
/// preparation, the prepare and battle texts, and the camera's move to its battle place (`Instance()`).
///
/// The battle clock system feeds it the time left every frame (SetBattleTime); it starts once the battle screen is
/// visible (the start window closed, or the loading cover gone) and deactivates itself after its last step.
class StartBattleAnimation : public Engine::SceneSingleton<StartBattleAnimation> {
public:
    enum class StartBattleStates : int32_t {
        ShowArenaInfo = 0,
        FadeArenaInfo = 1,
        SetupMinions = 2,
        ShowUpPanel = 3,
        InitHeroHPBars = 4,
        ShowTimer = 5,
        HidePrepareInterface = 6,
        ShowPrepareText = 7,
        ShowStartText = 8,
        PlayCameraZoom = 9,
    };

    static constexpr float kOpenSoundDelay = 0.2f;
    /// Below this much time left no step waits for its minimum length.
    static constexpr int32_t kPacingFloor = 3000;
    /// The deck waits while exactly this many units (the two heroes) exist and more than kSetupWaitLimit is left.
    static constexpr size_t kHeroesOnly = 2;
    static constexpr int32_t kSetupWaitLimit = 6000;
    static constexpr int32_t kCountdownAt = 5000;
    static constexpr int32_t kPreparationEndAt = 2000;
    static constexpr int32_t kCameraZoomFrom = 3000;
    /// How long the prepare and battle texts show, on the fight's clock, when the fight began before the opening
    /// reached them (its preparation's end never arrived).
    static constexpr int32_t kStartTextsWait = 2000;
    static constexpr float kPrepareCameraSeconds = 0.6f;
    static constexpr float kPrepareCameraPercent = 100;
    static constexpr float kBattleCameraSeconds = 6;

    static void Describe(Engine::Schema<StartBattleAnimation>& s);

    /// The battle clock's time left, and whether the battle still prepares.
    void SetBattleTime(int32_t time, bool prepare);
    /// From PlayCameraZoom on.
    bool InBattle() const { return currentState > static_cast<int32_t>(StartBattleStates::ShowStartText); }
    void ShowInterface() {}
    /// The battle screen is visible: the sequence may start.
    void OnScreenVisible();
    /// Back to the start for a next battle, which analytics learns was started from the result window.
    void ReserBattleAnimationWindow();

    int32_t currentState = 0;
    Engine::Ref<Engine::Object> ArenaViewer;
    Engine::Ref<Engine::Text> ArenaName;
    Engine::Ref<Engine::Text> ArenaNumber;
    Engine::Ref<SoundSource> audioSource;
    std::string battleOpenClip;
    Engine::Ref<BattlePrepareMessageBehaviour> prepareMessage;

    int32_t waitTime() const { return waitTime_; }
    int32_t battleTime() const { return battleTime_; }
    bool started() const { return started_; }
    bool connectedToExistedBattle() const { return connectedToExistedBattle_; }
    bool nextBattle() const { return nextBattle_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Step();
    /// Logs the change, moves to the next state and notes the time; the first five states set their wait.
    void NextState();
    void ShowArenaInfo();
    void ShowUpPanel();
    void HidePrepareInterface();
    void RejoinedInFight();
    size_t MinionsCount() const;

    int32_t waitTime_ = 0;
    int32_t battleTime_ = 0;
    int32_t changeStateTime_ = 0;
    bool started_ = false;
    bool connectedToExistedBattle_ = false;
    bool isPrepare_ = false;
    bool nextBattle_ = false;
    Engine::RoutineHandle opening_;
};

}  // namespace Tarvex::Client
