#pragma once

#include <cstdint>

#include "client/ui/tarvex_button.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "engine/ui/text.h"
#include "widgets/progress_bar_change_value.h"

namespace Tarvex::Client {

/// The main menu's battle pass button: the level being worked on and the stars inside it on a bar, a collect
/// look while rewards wait, a shift effect when the bar fills after a battle, and a locked look without a season.
/// The main menu drives it: Init with profile data, UpdateView when it opens or a day lock ends,
/// DisableShiftEffect when it closes.
class BattlePassButtonBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BattlePassButtonBehaviour>& s);

    void Init();
    void UpdateView() { SetState(); }
    int32_t CollectableLevelsCount() const;
    void DisableShiftEffect();
    void DisableActiveEffect();
    void SetCollectEffect(bool value);
    void CollectEffect();

    uint8_t CurrentLevel() const { return currentLevel; }
    uint8_t StarsInCurrentLevel() const { return starsInCurrentLevel; }

    Engine::Ref<ProgressBarChangeValueBehaviour> progressBar;
    Engine::Ref<Engine::Object> ActiveVFX, CanCollectVFX, ShiftVFX;
    float ShiftTime = 1;
    Engine::Ref<Engine::Object> ActivePass, CollectPass, TimerPass, noActiveEventText, ProgressBar;
    Engine::Ref<Engine::Text> TextName, levelText;
    Engine::Ref<TarvexButton> button;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void SetState();
    void CalculateLevelStars();
    void SetActiveBattlePass(bool isActive);
    void SetProgressBar();
    Engine::Routine ShiftThenRedraw();

    int32_t holdValue = 0;
    uint8_t currentLevel = 0;
    uint8_t starsInCurrentLevel = 0;
    uint8_t StarsOnLevel = 0;
};

}  // namespace Tarvex::Client
