#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "client/audio/sound_source.h"
#include "client/profile/inventory.h"
#include "client/ui/window_manager.h"
#include "data/database/unit_tables.h"
#include "engine/animation/animator.h"
#include "engine/animation/timeline.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "menu/cards/card_params.h"
#include "menu/cards/param_row.h"
#include "widgets/card_progress_bar.h"

namespace Tarvex::Client {

class DeckCardBehaviour;
class DecksWindowBehaviour;
class LevelUpCardBehaviour;

/// The four rows of the upgrade show: health, damage, damage per second and Sturm damage, at the player's level
/// and the next.
class CardGridUpBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<CardGridUpBehaviour>& s) {
        s.Field("cardParams", &CardGridUpBehaviour::cardParams);
    }
    /// Fills the rows for the card's first unit and returns them.
    std::vector<Engine::Ref<HeroParamBehaviour>> AddParamsToSkill(const Database::BinaryCard& card);

    std::vector<Engine::Ref<HeroParamBehaviour>> cardParams;

private:
    CardParams _cardParams;
};

/// The sequence of the show: the level digit, then the rows one after the other. It sits on the level digit,
/// whose "Start" animation calls UpdateLevel.
class CardLevelUpAnimationsController : public Engine::Behaviour {
public:
    static constexpr const char* startTriggerName = "Start";
    static constexpr const char* endTriggerName = "End";

    static void Describe(Engine::Schema<CardLevelUpAnimationsController>& s);

    void SetStart();
    /// The next row to count, or the prompt when none is left; false then.
    bool NextStartAnimation();
    void StartLevelAnimation();
    void SetAnimationToEnd();
    /// The level digit's animation event.
    void UpdateLevel();
    /// Counts the current row.
    void Lerp();

    Engine::Ref<LevelUpCardBehaviour> show;
    Engine::Ref<Engine::Animator> LevelTextAnimator;
    Engine::Ref<Engine::Animator> ParamHpAnimator, ParamDmgAnimator, ParamDpsAnimator, ParamDmgSturmAnimator;
    Engine::Ref<Engine::Animator> curAnimator;

protected:
    void OnDisable() override;

private:
    std::deque<Engine::Ref<Engine::Animator>> animatorsQueue;
};

/// The level-up show of a card, on the upgrade window: the bar empties and refills, the level digit pops and the
/// rows count up to the next level; then a prompt waits for a tap. Each new press ends the running count.
class LevelUpCardBehaviour : public Engine::Behaviour {
public:
    static constexpr float kCountSeconds = 0.5f;

    static void Describe(Engine::Schema<LevelUpCardBehaviour>& s);

    void SkipStep() { timer = 0; }
    bool TapToContinueEnabled() const { return tapToContinue && tapToContinue->activeInHierarchy(); }
    void TapToContinue(bool flag);
    void UpdateProgreessBar();
    /// Counts one row's texts from the start to the end numbers.
    void StartCount(int32_t start, int32_t startIncrease, int32_t end, int32_t endIncrease,
                    Engine::Ref<Engine::Text> value, Engine::Ref<Engine::Text> increase);
    /// The window the show belongs to.
    Engine::Ref<class CardUpgradeWindowBehavior> window;

    Engine::Ref<CardLevelUpAnimationsController> animationsController;
    Engine::Ref<Engine::TimelinePlayer> MainCardEffectDirector;
    float mainEffectTime = 1.5f;
    Engine::Ref<Engine::Object> tapToContinue;
    Engine::Ref<Engine::Graphic> blockImage;
    Engine::Ref<CardProgressBarBehaviour> progressLvlBehaviour;
    Engine::Ref<SoundSource> CoinCountLoopSource;
    Engine::Ref<SoundSource> CardUpgradeSource;
    float timer = 1;

protected:
    void OnEnable() override;
    void Update() override;

private:
    Engine::Routine StartLevelNextFrame();
    Engine::Routine Count(int32_t start, int32_t startIncrease, int32_t end, int32_t endIncrease,
                          Engine::Ref<Engine::Text> value, Engine::Ref<Engine::Text> increase);

    bool MouseButtonDown = false;
    float stateTime = 0;
};

/// The card upgrade window, child 1 of the deck editor. Opening it is the upgrade: the command leaves at once and
/// the show plays over the card with the values of the current and the next level.
class CardUpgradeWindowBehavior : public WindowBehaviour {
public:
    enum class CardUpgradeWindowState : uint8_t { Start = 0, WaitingResult = 1, GettingParams = 2, Finished = 3 };
    static constexpr float kCloseDelay = 0.15f;

    static void Describe(Engine::Schema<CardUpgradeWindowBehavior>& s);

    void Init(std::function<void()> callback) override;
    void TapToClose();
    /// The platform's back key: ends the running count, or closes the show once the prompt shows.
    void BackKey();
    void SetLevel();
    void SetProgressBar();
    void CreateParams(const Database::BinaryCard& card);
    void ResetWindow() { state = CardUpgradeWindowState::Start; }
    uint16_t CardId() const { return currentBinaryCard.index; }

    Engine::Ref<CardGridUpBehaviour> grid;
    Engine::Ref<DeckCardBehaviour> cardTile;
    Engine::Ref<CardProgressBarBehaviour> progressLvlBehaviour;
    Engine::Ref<LevelUpCardBehaviour> show;
    std::vector<Engine::Ref<HeroParamBehaviour>> paramsList;
    CardUpgradeWindowState state = CardUpgradeWindowState::Start;

protected:
    void SelfOpen() override;
    void SelfClose() override;

private:
    Engine::Routine CloseLater();

    Database::BinaryCard currentBinaryCard;
};

}  // namespace Tarvex::Client
