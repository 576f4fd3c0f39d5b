#pragma once

#include <cstdint>
#include <string>

#include "battle/presentation/field/minion_health_bar.h"
#include "engine/core/color.h"
#include "engine/core/event.h"

namespace Tarvex::Engine {
class Animator;
class Plaque;
class Slider;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

class MinionSoundManager;
class SoundSource;
class StarsBehaviour;

/// A hero's bar: three stages, one fill each, with the two skills' cooldown bars below. The bar stays hidden until
/// the opening sequence reveals it, unless the battle was joined while it ran.
class HeroDamageBar : public MinionHealthBar {
public:
    enum class State { One = 0, Two = 1, Three = 2, Dead = 3 };

    static constexpr float MinOne = 0.6667f;
    static constexpr float MinTwo = 0.3334f;
    static constexpr float MinThree = 0.0001f;
    static constexpr float kSkillWidthTwo = 118;
    static constexpr float kSkillWidthThree = 58;
    static constexpr float kRevealSeconds = 0.15f;

    static void Describe(Engine::Schema<HeroDamageBar>& s);

    /// The stage of `v` and the fraction of that stage still held; a value in (0, 0.0001] keeps `previous`.
    struct Stage {
        State state = State::One;
        float fraction = 1;
    };
    static Stage GetState(float v, Stage previous);

    void SetLevel(uint8_t level) override;
    void MakeRed() override;
    void DeActivateHealthBar() override {}
    void ActivateHealthBar(bool flag) override;
    void Init(int32_t baseHp, uint16_t minionIndex) override;
    void SetValue(float value, bool shouldView, Engine::Object* hero, Database::MinionLayerType layer) override;
    void SetSkillValue(int32_t skill1, int32_t skill2) override;
    /// The whole panel once the opening has revealed it.
    Vec2 ShownSize() const override;
    /// The opening's reveal: the bar grows to full width.
    void ScaleInitHpBar();
    void HideHpInTutorial() {}
    void PlayCustomClip(const std::string& clip);

    State state() const { return stage_.state; }
    uint8_t finalValue() const { return finalValue_; }
    int32_t starsCountOfState() const { return starsCountOfState_; }
    float Value() const { return value_; }

    Engine::Event<> SliderPartEnded;

    Engine::Ref<Engine::Transform> heroSlider;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<HealthSliderBehaviour> Slider1, Slider2, Slider3;
    Engine::Ref<Engine::Slider> sliderSkill1, sliderSkill2;
    Engine::Ref<Engine::Transform> rectSkill1, rectSkill2;
    Engine::Ref<StarsBehaviour> Stars;
    Engine::Ref<SoundSource> audioSource;
    Engine::Ref<MinionSoundManager> soundManager;
    Engine::Ref<Engine::Text> levelText;
    /// The level badge's plaque, which takes the enemy's colours.
    Engine::Ref<Engine::Plaque> levelBack;
    Engine::Color redLevelTop = Engine::Color::FromRgb(0xF0673A);
    Engine::Color redLevelBottom = Engine::Color::FromRgb(0xB3360E);
    bool needsToHideBar = true;

private:
    /// The fills and backgrounds of a stage, its sound and its end event.
    void ShowStage(const Stage& stage);
    /// Plays the stage's sound when the count of stages already sounded is `before`, then counts it.
    void StageReached(int32_t before, int32_t after, void (MinionSoundManager::*play)(SoundSource&));
    void SetSkillWidths(float width);
    static void SetBackground(HealthSliderBehaviour* slider, bool on);
    static void SetFill(HealthSliderBehaviour* slider, float value);
    bool IsGameReloaded() const;

    float value_ = 0;
    Stage stage_;
    State previousState = State::One;
    int32_t starsCountOfState_ = 0;
    uint8_t finalValue_ = 0;
    float skill1Cooldown = 0;
    float skill2Cooldown = 0;
};

}  // namespace Tarvex::Client
