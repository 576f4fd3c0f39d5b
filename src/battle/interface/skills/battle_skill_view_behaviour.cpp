/*
 * Turns the values passed to UpdateSkillView into the look of the button. The remaining time and
 * the drag behaviour's cooldown give one fill value, which drives the fader, its complementary
 * mask and the grey icon; a time of 0 drives the ready state, the timer and the charge effect. The
 * flag isReady_ carries over between updates so that the punch plays once when charging ends. The
 * scene references are checked before use, so a button may lack some of these parts.
 */
#include "battle/interface/skills/battle_skill_view_behaviour.h"

#include "battle/interface/placement/interface_effects.h"
#include "battle/interface/skills/battle_skill_drag_behaviour.h"
#include "battle/interface/skills/skill_aim.h"
#include "client/app/settings_assets.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "widgets/picture.h"

namespace Tarvex::Client {

void BattleSkillViewBehaviour::Describe(Engine::Schema<BattleSkillViewBehaviour>& s) {
    s.Field("Icon", &BattleSkillViewBehaviour::Icon);
    s.Field("Frame", &BattleSkillViewBehaviour::Frame);
    s.Field("Fader", &BattleSkillViewBehaviour::Fader);
    s.Field("EffectMask", &BattleSkillViewBehaviour::EffectMask);
    s.Field("TimerText", &BattleSkillViewBehaviour::TimerText);
    s.Field("TimerObject", &BattleSkillViewBehaviour::TimerObject);
    s.Field("dragBehaviour", &BattleSkillViewBehaviour::dragBehaviour);
    s.Field("chargeEffect", &BattleSkillViewBehaviour::chargeEffect);
}

void BattleSkillViewBehaviour::Init(const Database::BinarySkill& binarySkill) {
    // Stored before the icon is shown, since IconAddress reads the name from this copy.
    binaryData = binarySkill;
    // The icon is a picture of the catalogue's skill icons; a name it does not list shows nothing.
    if (Icon) ShowPicture(*Icon, IconAddress());
}

std::string BattleSkillViewBehaviour::IconAddress() const {
    const VisualContent* visual = VisualContent::Instance();
    // The two parts are joined with no separator between them, so SkillsIconsAtlas has to end with
    // its own.
    return visual && !binaryData.icon.empty() ? visual->SkillsIconsAtlas + binaryData.icon : "";
}

void BattleSkillViewBehaviour::UpdateSkillView(int32_t time, uint8_t myBridgesCount, float,
                                               Database::BattleInstanceStatus status) {
    const int32_t cooldown = dragBehaviour ? dragBehaviour->skillCooldown() : 0;
    const float f = SkillAim::Fader(time, cooldown);
    SetFaderAmount(f);
    // A tutorial block greys the icon even when the skill is charged and the fader is empty.
    SetGray(f > 0 || (dragBehaviour && dragBehaviour->IsBlockedByTutorial));
    const bool isFull = time == 0;
    // Before Playing the ready flag is left alone, so no punch is played while the battle has yet
    // to start.
    if (status >= Database::BattleInstanceStatus::Playing) SetAnimatorParams(isFull);
    UpdateSkillTimer(static_cast<float>(time), isFull);
    if (chargeEffect) chargeEffect->UpdateChargeEffect(isFull, myBridgesCount);
}

void BattleSkillViewBehaviour::SetGray(bool gray) {
    if (Icon) Client::SetGray(Icon->object(), gray);
}

void BattleSkillViewBehaviour::SetFaderAmount(float value) {
    if (Fader) Fader->fillAmount = value;
    // The two fills add up to 1: a fader of 0.25 leaves the mask at 0.75.
    if (EffectMask) EffectMask->fillAmount = 1 - value;
}

void BattleSkillViewBehaviour::SetAnimatorParams(bool isFull) {
    // Acts on the change only. The flag starts true, so a skill that is full from the outset does
    // not punch; it must first be seen charging.
    if (isFull && !isReady_) {
        isReady_ = true;
        SkillButtonPunk();
    } else if (!isFull) {
        isReady_ = false;
    }
}

void BattleSkillViewBehaviour::UpdateSkillTimer(float timeToShow, bool isFull) {
    if (TimerObject) TimerObject->SetActive(!isFull);
    if (TimerText) TimerText->SetText(SkillAim::TimerText(static_cast<int32_t>(timeToShow)));
}

void BattleSkillViewBehaviour::SkillButtonPunk() {
    Engine::Tween::PunchScale(transform(), 0.2f, 0.25f, 1, 0).Owner(*this);
}

void BattleSkillViewBehaviour::HideSkillView() { object().SetActive(false); }

}  // namespace Tarvex::Client
