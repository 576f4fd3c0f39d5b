#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/wire/observer_records.h"
#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

class SoundSource;

// Result views of earlier result screens. Nothing in the game makes them or calls their entry operations; a scene
// may still hold them, and they behave as they always did.

/// One of the two players' panels of an older result: its stars, and the winner's glow and beating shield.
class PlayerHeroWinItem : public Engine::Behaviour {
public:
    static constexpr float kShieldDelay = 4;
    static constexpr float kShieldPunch = 0.05f;
    static constexpr float kShieldSeconds = 1.5f;

    static void Describe(Engine::Schema<PlayerHeroWinItem>& s);
    /// "Stars" on the animator; the winner's glow, and its shield punched every 4 s after a 4 s wait.
    void ResetView();

    int32_t stars = 0;
    int32_t exp = 0;
    int32_t hero = 0;
    bool winner = false;
    int32_t side = 0;
    Engine::Ref<Engine::Object> glow;
    Engine::Ref<Engine::Object> shield;
    Engine::Ref<Engine::UiImage> heroImage;
    Engine::Ref<Engine::Text> heroName;
    Engine::Ref<Engine::Animator> starsAnimator;

protected:
    void Awake() override;

private:
    Engine::RoutineHandle beat_;
};

/// The values of an older result's outcome: books, points and coins, each shown once, in that order.
class BattleResultView : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BattleResultView>& s);
    /// Shows the first of books, points and coins whose value is not 0 and whose view is not shown yet.
    void NextReward();

    int32_t books = 0;
    int32_t points = 0;
    int32_t coins = 0;
    Engine::Ref<Engine::Object> booksGO, pointsGO, coinsGO;
    Engine::Ref<Engine::Text> booksText, pointsText, coinsText;
    Engine::Ref<Engine::Object> topParticles1, topParticles2, BottomParticles;
};

/// An older finish screen that learns its state and its reward apart and shows them once it has both.
class FinishBattleBehaviour : public Engine::Behaviour {
public:
    enum Result : int32_t { DrawResult = 0, WinResult = 1, LoseResult = 2 };

    static void Describe(Engine::Schema<FinishBattleBehaviour>& s);
    void SetupState(Database::BattlePlayerSide winnerSide, Database::BattlePlayerSide mySide);
    void SetupReward(const Database::BattleRatingResultReward& reward);
    void SetupData();
    void GoHome();

    int32_t result = DrawResult;
    int32_t leftStars = 0;
    int32_t rightStars = 0;
    int32_t books = 0;
    int32_t points = 0;
    int32_t coins = 0;
    Engine::Ref<BattleResultView> draw, win, loose;
    Engine::Ref<Engine::Animator> leftStarsAnimator, righttarsAnimator, drawStarsAnimator, winStarsAnimator,
        looseStarsAnimator;
    bool StateSet = false;
    bool RewardSet = false;
    Engine::Event<> ChangeDataEvent;
};

/// The outcome's picture, clip, colours and confetti of an older result.
class BattleOutcomeBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BattleOutcomeBehaviour>& s);
    void SetMainView(bool victory);
    void PlayMusic();
    void ActiveParticles(bool flag);

    std::string victoryImage, defeatImage, victoryClip, defeatClip;
    Engine::Color victoryTextColor = Engine::Color::White();
    Engine::Color tapToContinueEdefatColorBackColor = Engine::Color::White();
    Engine::Ref<Engine::UiImage> substrateResult;
    Engine::Ref<Engine::Text> textResult;
    Engine::Ref<SoundSource> audioSourceEndBattle;
    Engine::Ref<Engine::Object> particlesResultContainer, victoryConfettiFirst, victoryConfettiSecond,
        victoryConfettiShower;

private:
    std::string chosenClip_;
};

/// An older OK button: its click starts a routine that only waits 0.1 s.
class FinishOkButton : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<FinishOkButton>& s) { s.Field("Ok", &FinishOkButton::Ok); }
    Engine::Ref<Engine::Button> Ok;

protected:
    void Awake() override;
};

/// Older holders of the result screens' references, without behaviour.
class GameOverFadersControllers : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<GameOverFadersControllers>& s) {
        s.Operation("EnableBack", &GameOverFadersControllers::EnableBack);
    }
    void EnableBack() {}
};
class GameOverContentRefsHolder : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<GameOverContentRefsHolder>& s) {
        s.Field("mainStars", &GameOverContentRefsHolder::mainStars);
        s.Field("battleOutcomeBehaviour", &GameOverContentRefsHolder::battleOutcomeBehaviour);
    }
    Engine::Ref<Engine::Object> mainStars;
    Engine::Ref<BattleOutcomeBehaviour> battleOutcomeBehaviour;
};
class BattleComplete : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BattleComplete>& s) {
        s.Field("status", &BattleComplete::status);
        s.Field("button", &BattleComplete::button);
    }
    Engine::Ref<Engine::Text> status;
    Engine::Ref<Engine::Button> button;
};

}  // namespace Tarvex::Client
