#pragma once

#include <functional>
#include <string>

#include "client/app/flow_links.h"
#include "client/ui/tarvex_button.h"
#include "client/ui/window_manager.h"
#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

class SilhuetteBehaviour;
class SoundSource;
class StateMachineSystem;

/// The opponent search: the player's name, rating and hero, hero silhouettes cycling in the opponent's place, a
/// cancel button that the search clip reveals, and, once the flow has the battle-ready reply, the opponent. Its
/// found clip calls back to the flow (CallbackCall) and then hides the window (OnOpponentFoundAnimationFinished).
///
/// Two copies exist: the main menu's child window, and the one the result window prepares for a next battle
/// (`resultCopy`). The result's copy lives in the battle scene, where there is no window manager: it closes
/// itself, skips the menu camera's shake and never shows its cancel button, since the battle's flow would not
/// answer a cancel.
class BattleStartWindowBehaviour : public WindowBehaviour, public BattleStartWindow {
public:
    static constexpr float kOpponentPollSeconds = 0.5f;
    static constexpr std::string_view kSearchingState = "Searching";

    static void Describe(Engine::Schema<BattleStartWindowBehaviour>& s);

    void Init(std::function<void()> callback) override;
    void OpenBattleStartWindow() { SelfOpen(); }
    void CloseBattleStartWindow() { SelfClose(); }

    // The flow's link.
    void SetEnemies(const Opponents& enemies, Callback callback) override;
    void DelayedSetEnemies(float delay, const Opponents& enemies, Callback callback) override;
    void Close() override { WindowBehaviour::Close(); }

    void OnCancelClick();
    /// Runs the stored callback once and forgets it.
    void CallbackCall();
    void OnOpponentFoundAnimationFinished();
    void OnCanelAnimationDone();
    void EnableSilhuattes();
    void DisableSilhuattes();
    void ShakeCamera();
    void OnOpponentFound();
    void OnCancelApproved();

    /// Raised whenever a start window closes: the battle's opening may begin.
    static inline Engine::Event<> OnBattleStartWindowClosed;

    Engine::Ref<WindowBehaviour> mainWindow;
    Engine::Ref<Engine::UiImage> PlayerAvatar;
    Engine::Ref<Engine::UiImage> EnemyAvatar;
    Engine::Ref<Engine::UiImage> PlayerHeroIcon;
    Engine::Ref<Engine::UiImage> EnemyHeroIcon;
    Engine::Ref<Engine::Text> PlayerRating;
    Engine::Ref<Engine::Text> EnemyRating;
    Engine::Ref<Engine::Text> PlayerName;
    Engine::Ref<Engine::Text> EnemyName;
    Engine::Ref<SoundSource> source;
    Engine::Ref<SilhuetteBehaviour> SilhuatteChanger;
    Engine::Ref<TarvexButton> cancelButton;
    /// The result window's copy (see the class comment).
    bool resultCopy = false;

    bool isChack() const { return isChack_; }
    double windowOpenedTime() const { return windowOpenedTime_; }

protected:
    void SelfOpen() override;
    void SelfClose() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    /// Takes the flow and hears its opponent-found event.
    void ListenToFlow();
    void InitPlayerData();
    /// Shows the first opponent, or keeps the placeholders when there is none, and plays "Found".
    void ShowOpponent(const Opponents& enemies);
    Engine::Animator* WindowAnimator() const;

    StateMachineSystem* stateMachineSystem_ = nullptr;
    Callback callback_;
    double windowOpenedTime_ = 0;
    bool isChack_ = false;
    Engine::RoutineHandle opponentRoutine_;
    Engine::Tracked foundListener_;
    Engine::Tracked cancelListener_;
};

}  // namespace Tarvex::Client
