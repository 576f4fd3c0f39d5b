#pragma once

#include "engine/core/math.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"
#include "engine/tween/curve.h"

namespace Tarvex::Engine {
class ParticleSystem;
}

namespace Tarvex::Client {

class MultiplierBehaviour;
class SpeedUpSkilArrowController;

/// Who holds a bridge, as the player sees it.
enum class BridgeOwnerTipe { None = 0, Player = 1, Enemy = 2 };

/// What a hero skill button tells the bridge effects: whether its skill is ready.
class BridgeSkillButton {
public:
    virtual ~BridgeSkillButton() = default;
    virtual bool IsSkillReady() const = 0;
};

/// The capture effects of the battle interface: a flash on the bridge taken, and for the player a star that flies
/// from the bridge to a skill button, whose highlight then shows how many bridges the player holds.
class OnBridgeCapturingEffectsManager : public Engine::SceneSingleton<OnBridgeCapturingEffectsManager> {
public:
    enum class SkillButton { Both = 0, LeftButton = 1, RightButton = 2 };

    static void Describe(Engine::Schema<OnBridgeCapturingEffectsManager>& s);

    /// Records the new owner and plays the flash (and for the player the star flight).
    void StartSequenceOfEffectsPlayingOnBridgeCapturing(bool isTop, bool isEnemy);
    void PlayVFXonSkillsButtons(bool byEnemy, SkillButton button);
    /// Only records the owner.
    void BridgeCapturedCounter(bool isTop, bool isEnemy);
    void PlayOnBridgeVFX(Engine::ParticleSystem* particles);
    /// Takes the bridges' points on the canvas again, a frame later.
    void Init();
    /// A next battle: both bridges free, the labels back to "x1".
    void ResetBridges();

    int bridgesCapturedCount() const;
    BridgeOwnerTipe topBridge = BridgeOwnerTipe::None;
    BridgeOwnerTipe botBridge = BridgeOwnerTipe::None;

    /// Each side's bridge multiplier label.
    Engine::Ref<MultiplierBehaviour> playerMultiplier;
    Engine::Ref<MultiplierBehaviour> enemyMultiplier;
    Engine::Ref<Engine::Transform> _leftSkillRectTransform, _rightSkillRectTransform;
    Engine::Ref<SpeedUpSkilArrowController> arrow_1, arrow_2;
    Engine::Ref<Engine::ParticleSystem> VFX_FlashOnBridge_Top_blue, VFX_FlashOnBridge_Bottom_blue;
    Engine::Ref<Engine::ParticleSystem> VFX_FlashOnBridge_Top_red, VFX_FlashOnBridge_Bottom_red;
    Engine::Ref<Engine::ParticleSystem> VFX_FlyingStar_1, VFX_FlyingStar_2, VFX_FlyingStar_3, VFX_FlyingStar_4;
    Engine::Ref<Engine::ParticleSystem> VFX_FlashOnSkillButtonRegular_1, VFX_FlashOnSkillButtonRegular_2;
    Engine::Ref<Engine::ParticleSystem> VFX_FlashOnSkillButtonBoosted_1, VFX_FlashOnSkillButtonBoosted_2;
    Engine::Ref<Engine::ParticleSystem> VFX_FlashOnSkillButtonSpeedUpEffect_1, VFX_FlashOnSkillButtonSpeedUpEffect_2;
    /// The canvas the stars fly on; the nearest canvas above this object when not set.
    Engine::Ref<Engine::Transform> canvas;
    float flightoutFlightSpeed = 600;
    float parabolaFlightSpeed = 900;
    float startPosHightOnTheGroundShift = 0.5f;
    float delayBeforeParticlesStartToFly = 0.2f;
    float flightputHight_Top = 120;
    float flightputHight_Bot = 120;
    float parabolaHight = 200;
    Engine::Curve flightoutSpeedCurve = Engine::Curve::Line();
    Engine::Curve parabolaSpeedCurve = Engine::Curve::Line();

protected:
    void OnEnable() override;

private:
    Engine::Routine TakeBridgePoints();
    Engine::Routine StarFlight(bool isTop);
    /// The point of the canvas over a bridge (0 top, 1 bottom) of the field, raised by the ground shift.
    std::optional<Vec2> BridgeCanvasPoint(int bridgeSide) const;
    /// The world point of a bridge's blue flash, where its star starts.
    std::optional<Vec3> BridgeFlashPoint(int bridgeSide) const;
    BridgeSkillButton* FirstSkill() const;
    BridgeSkillButton* SecondSkill() const;

    Vec2 _uiCamTopBridgePos{0};
    Vec2 _uiCamBottomBridgePos{0};
};

/// The multiplier's scene bindings: `EnemyBuff` clears the yellow look; `ArrowsBoom` does nothing.
class BridgeMultiplierBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BridgeMultiplierBehaviour>& s) {
        s.Field("yellow", &BridgeMultiplierBehaviour::yellow);
        s.Operation("EnemyBuff", &BridgeMultiplierBehaviour::EnemyBuff);
        s.Operation("ArrowsBoom", &BridgeMultiplierBehaviour::ArrowsBoom);
    }
    void EnemyBuff() { yellow = false; }
    void ArrowsBoom() {}
    bool yellow = true;
};

/// Marks the bridges' part of the interface.
class BridgeUIBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BridgeUIBehaviour>&) {}
};

}  // namespace Tarvex::Client
