#pragma once

#include <cstdint>
#include <string>

#include "data/battle/battle_records.h"
#include "data/database/unit_tables.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

class BattleSkillDragBehaviour;
class SkillChargeEffectBehaviour;

/// The picture of a hero skill button: its icon, grey while it charges, the cooldown's fill, the seconds left and
/// the charge effect by the bridges held.
class BattleSkillViewBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BattleSkillViewBehaviour>& s);

    /// Takes the record and shows its icon, the picture named by its `icon` among the skill icons.
    void Init(const Database::BinarySkill& binarySkill);
    /// `time` is the skill's remaining time in milliseconds; `skillSpeed` is not used.
    void UpdateSkillView(int32_t time, uint8_t myBridgesCount, float skillSpeed, Database::BattleInstanceStatus status);
    void SetGray(bool gray);
    /// The cooldown's fill; the mask over the icon gets the rest.
    void SetFaderAmount(float value);
    void SetAnimatorParams(bool isFull);
    void UpdateSkillTimer(float timeToShow, bool isFull);
    void SkillButtonPunk();
    void HideSkillView();
    void Glow(bool) {}

    bool IsReady() const { return isReady_; }
    /// The address of the picture that the icon shows (ShowPicture), empty for none.
    std::string IconAddress() const;
    Engine::UiImage* IconContent() const { return Icon.Get(); }

    Engine::Ref<Engine::UiImage> Icon, Frame, Fader, EffectMask;
    Engine::Ref<Engine::Text> TimerText;
    Engine::Ref<Engine::Object> TimerObject;
    Engine::Ref<BattleSkillDragBehaviour> dragBehaviour;
    Engine::Ref<SkillChargeEffectBehaviour> chargeEffect;

private:
    Database::BinarySkill binaryData;
    bool isReady_ = true;
};

}  // namespace Tarvex::Client
