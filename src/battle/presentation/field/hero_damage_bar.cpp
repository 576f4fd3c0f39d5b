/*
 * Turns a hero's health share into a three-stage bar with stage sounds, flashes and two skill
 * cooldown bars. MinionPanel makes the bar, has Init look up the cooldown lengths and passes
 * health shares to SetValue, which compares each with the last, finds the stage through GetState
 * and lets ShowStage draw it. MinionPanel reads that stage straight afterwards for the stars, so
 * it must be settled before SetValue returns. Until ScaleInitHpBar runs, SetValue also squeezes
 * the bar to zero width, except in a battle joined while it ran.
 */
#include "battle/presentation/field/hero_damage_bar.h"

#include <algorithm>
#include <string>

#include "battle/interface/hud/stars_behaviour.h"
#include "battle/presentation/field/battle_screen.h"
#include "battle/presentation/field/health_slider_behaviour.h"
#include "battle/presentation/field/minion_panel.h"
#include "client/app/client_world.h"
#include "client/app/state_machine_system.h"
#include "client/audio/sound_source.h"
#include "client/audio/unit_sounds.h"
#include "data/database/components.h"
#include "data/database/unit_tables.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/plaque.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {
namespace {

using Database::MinionLayerType;

/// Whether this client joined a battle that was running already.
bool ConnectedToRunningBattle() {
    ClientWorld* world = ClientWorld::Instance();
    StateMachineSystem* flow = world ? world->GetExistingSystem<StateMachineSystem>() : nullptr;
    return flow && flow->IsConnectedTooExistedBattle();
}

}  // namespace

// The two animator states named here are the ones SetValue plays, so both places must agree.
// soundManager is not listed; MinionPanel::Spawn sets it.
void HeroDamageBar::Describe(Engine::Schema<HeroDamageBar>& s) {
    s.Field("heroSlider", &HeroDamageBar::heroSlider);
    s.Field("animator", &HeroDamageBar::animator, Engine::UsesAnimator({.states = {"RedHeroFlash", "GreenHeroFlash"}}));
    s.Field("Slider1", &HeroDamageBar::Slider1);
    s.Field("Slider2", &HeroDamageBar::Slider2);
    s.Field("Slider3", &HeroDamageBar::Slider3);
    s.Field("sliderSkill1", &HeroDamageBar::sliderSkill1);
    s.Field("sliderSkill2", &HeroDamageBar::sliderSkill2);
    s.Field("rectSkill1", &HeroDamageBar::rectSkill1);
    s.Field("rectSkill2", &HeroDamageBar::rectSkill2);
    s.Field("Stars", &HeroDamageBar::Stars);
    s.Field("audioSource", &HeroDamageBar::audioSource);
    s.Field("levelText", &HeroDamageBar::levelText);
    s.Field("levelBack", &HeroDamageBar::levelBack);
    s.Field("redLevelTop", &HeroDamageBar::redLevelTop);
    s.Field("redLevelBottom", &HeroDamageBar::redLevelBottom);
    s.Operation("ScaleInitHpBar", &HeroDamageBar::ScaleInitHpBar);
    s.Operation("PlayCustomClip", &HeroDamageBar::PlayCustomClip);
}

HeroDamageBar::Stage HeroDamageBar::GetState(float v, Stage previous) {
    if (v > MinOne) return {State::One, (v - MinOne) / (1 - MinOne)};
    if (v > MinTwo) return {State::Two, (v - MinTwo) / (MinOne - MinTwo)};
    if (v > MinThree) return {State::Three, (v - MinThree) / (MinTwo - MinThree)};
    if (v <= 0) return {State::Dead, 0};
    return previous;
}

bool HeroDamageBar::IsGameReloaded() const {
    BattleScreen* screen = BattleScreen::Current();
    return screen && screen->IsGameReloaded();
}

void HeroDamageBar::SetLevel(uint8_t level) {
    if (levelText) levelText->SetText(std::to_string(level));
}

void HeroDamageBar::MakeRed() {
    for (HealthSliderBehaviour* slider : {Slider1.Get(), Slider2.Get(), Slider3.Get()}) {
        if (slider) slider->SetRedSprites();
    }
    if (levelBack) {
        levelBack->faceTop = redLevelTop;
        levelBack->faceBottom = redLevelBottom;
    }
}

// The flag is ignored: this call only hides, and ScaleInitHpBar does the showing. Zeroing x alone
// keeps the other two scales for the reveal.
void HeroDamageBar::ActivateHealthBar(bool) {
    if (!needsToHideBar || ConnectedToRunningBattle() || !heroSlider) return;
    const Vec3 scale = heroSlider->localScale();
    heroSlider->SetLocalScale({0, scale.y, scale.z});
}

void HeroDamageBar::ScaleInitHpBar() {
    // The flag falls before the tween starts; were it still set, the next SetValue would put the
    // width back to zero.
    needsToHideBar = false;
    if (heroSlider) Engine::Tween::ScaleX(*heroSlider, 1, kRevealSeconds);
}

void HeroDamageBar::Init(int32_t, uint16_t minionIndex) {
    const auto skills = Database::Components::Instance().Get<Database::MinionSkills>().Find(minionIndex);
    if (!skills) {
        Engine::Log::Error("Cant find skills for minion with index {}", minionIndex);
        return;
    }
    // One record serves both lookups, so the first cooldown is copied out before the second lookup
    // reuses it. A failed lookup leaves that cooldown as it was, 0 on a new bar, which
    // SetSkillValue shows as full.
    Database::BinarySkill skill;
    if (Database::Skills::Instance().Get(skills->skill1, skill)) {
        skill1Cooldown = skill.cooldown._value(1);
    } else {
        Engine::Log::Error("Cant find skill for index {}", skills->skill1);
    }
    if (Database::Skills::Instance().Get(skills->skill2, skill)) {
        skill2Cooldown = skill.cooldown._value(1);
    } else {
        Engine::Log::Error("Cant find skill for index {}", skills->skill2);
    }
}

void HeroDamageBar::SetSkillValue(int32_t skill1, int32_t skill2) {
    // A cooldown of 0 in the design data leaves the bar full rather than dividing by it.
    const auto share = [](int32_t left, float cooldown) {
        return cooldown > 0 ? static_cast<float>(left) / cooldown : 0.f;
    };
    // The bar fills as the wait runs down: with a cooldown of 10 and 4 left it stands at 1 - 0.4 =
    // 0.6.
    if (sliderSkill1) sliderSkill1->SetValue(1 - share(skill1, skill1Cooldown), false);
    if (sliderSkill2) sliderSkill2->SetValue(1 - share(skill2, skill2Cooldown), false);
}

void HeroDamageBar::PlayCustomClip(const std::string& clip) {
    if (!audioSource) return;
    audioSource->SetClip(clip);
    audioSource->Play();
}

void HeroDamageBar::SetBackground(HealthSliderBehaviour* slider, bool on) {
    if (!slider) return;
    if (Engine::Ref<Engine::Object> background = slider->object().Find("Background")) background->SetActive(on);
}

void HeroDamageBar::SetFill(HealthSliderBehaviour* slider, float value) {
    if (slider) slider->SetValue(value, true, false, MinionLayerType::Ground);
}

void HeroDamageBar::SetSkillWidths(float width) {
    for (Engine::Transform* rect : {rectSkill1.Get(), rectSkill2.Get()}) {
        if (Engine::RectTransform* data = rect ? rect->rect() : nullptr) data->sizeDelta.x = width;
    }
}

// Further values within a stage are silent, because the count has moved on. A fall from One
// straight to Three finds the count at 0 instead of 1 and is silent too, yet the count becomes 2,
// so death can still sound.
void HeroDamageBar::StageReached(int32_t before, int32_t after, void (MinionSoundManager::*play)(SoundSource&)) {
    if (starsCountOfState_ == before && soundManager && audioSource) (soundManager.Get()->*play)(*audioSource);
    starsCountOfState_ = after;
}

void HeroDamageBar::SetValue(float v, bool shouldView, Engine::Object* hero, MinionLayerType) {
    // This has to compare with the old value_, before it is overwritten below. On the first value
    // value_ is still 0, so neither the punch nor the flash plays.
    if (hero && v < value_ && value_ > 0 && shouldView && minionPanel) minionPanel->Punch();
    ActivateHealthBar(true);
    if (value_ > 0 && animator) animator->Play(v < value_ ? "RedHeroFlash" : "GreenHeroFlash");
    value_ = v;
    stage_ = GetState(v, stage_);
    previousState = stage_.state == State::One ? State::One : static_cast<State>(static_cast<int>(stage_.state) - 1);
    ShowStage(stage_);
    // The furthest stage reached, counted from 1: One gives 1, Two gives 2, Three and Dead both
    // give 3. Healing does not lower it.
    finalValue_ = std::max<uint8_t>(finalValue_, static_cast<uint8_t>(std::min(static_cast<int>(stage_.state), 2) + 1));
}

void HeroDamageBar::ShowStage(const Stage& stage) {
    HealthSliderBehaviour* one = Slider1.Get();
    HealthSliderBehaviour* two = Slider2.Get();
    HealthSliderBehaviour* three = Slider3.Get();
    // In a reloaded game stages Two and Three are drawn without sound or event, while Dead still
    // raises its event.
    const bool reloaded = IsGameReloaded();
    switch (stage.state) {
        case State::One:
            SetFill(one, stage.fraction);
            SetFill(two, 1);
            SetFill(three, 1);
            starsCountOfState_ = 0;
            return;
        case State::Two:
            SetBackground(one, false);
            SetBackground(two, true);
            SetBackground(three, true);
            SetSkillWidths(kSkillWidthTwo);
            if (!reloaded) {
                StageReached(0, 1, &MinionSoundManager::PlayHpBarState1);
                SliderPartEnded.Invoke();
            }
            // Lost stages are empty, the current one shows its fraction and later ones stay full:
            // a health of 0.5 gives fills of 0, about 0.5 and 1.
            SetFill(one, 0);
            SetFill(two, stage.fraction);
            SetFill(three, 1);
            return;
        case State::Three:
            SetBackground(one, false);
            SetBackground(two, false);
            SetBackground(three, true);
            SetSkillWidths(kSkillWidthThree);
            if (!reloaded) {
                StageReached(1, 2, &MinionSoundManager::PlayHpBarState2);
                SliderPartEnded.Invoke();
            }
            SetFill(one, 0);
            SetFill(two, 0);
            SetFill(three, stage.fraction);
            return;
        case State::Dead:
            SetBackground(one, false);
            SetBackground(two, false);
            SetBackground(three, false);
            if (!reloaded) StageReached(2, 3, &MinionSoundManager::PlayHpBarState3);
            SliderPartEnded.Invoke();
            SetFill(one, 0);
            SetFill(two, 0);
            SetFill(three, 0);
            return;
    }
}

// Before the reveal the x scale is 0, so MinionPanel::Place asks for no room for the hidden bar.
Vec2 HeroDamageBar::ShownSize() const {
    const Engine::RectTransform* rect = transform().rect();
    if (!rect || !heroSlider || heroSlider->localScale().x <= 0) return Vec2(0);
    return rect->sizeDelta;
}

}  // namespace Tarvex::Client
