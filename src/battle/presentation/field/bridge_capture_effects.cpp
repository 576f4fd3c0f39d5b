/*
 * Plays what follows a bridge capture: a flash on the bridge, a star that flies to a skill button,
 * and the looks of the two buttons. The owners of the top and bottom bridge are the shared state,
 * and the number the player holds picks the buttons' look. An enemy capture updates the buttons at
 * once, while the player's does so when the star lands. The flights start from canvas points
 * measured a frame after Init, which runs on enabling, so that has to come before the first
 * flight.
 */
#include "battle/presentation/field/bridge_capture_effects.h"

#include <glm/geometric.hpp>

#include "battle/interface/hud/multiplier_behaviour.h"
#include "battle/interface/skills/speed_up_arrow.h"
#include "battle/presentation/field/battle_screen.h"
#include "battle/presentation/field/bridge_behaviour.h"
#include "data/lifetimes.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {
namespace {

constexpr float kStartScale = 0.25f;

/// The flights' random source, seeded once for each client.
struct FlightRandomSource {
    Engine::Random random{11};
};

Engine::Random& FlightRandom() { return Database::ClientLifetime().Of<FlightRandomSource>().random; }

void Play(const Engine::Ref<Engine::ParticleSystem>& particles) {
    if (!particles) return;
    // The object may be switched off in the scene, so it is activated before playing.
    particles->object().SetActive(true);
    particles->Play();
}

void Stop(const Engine::Ref<Engine::ParticleSystem>& particles) {
    if (particles) particles->Stop();
}

void ShowArrow(const Engine::Ref<SpeedUpSkilArrowController>& arrow, bool shown, int level) {
    if (!arrow) return;
    if (shown) {
        arrow->ShowArrow(level);
    } else {
        arrow->HireArrow();
    }
}

void StopAll(std::initializer_list<Engine::Ref<Engine::ParticleSystem>> systems) {
    for (const auto& particles : systems) Stop(particles);
}

/// Stops the one look, plays the other.
void Swap(const Engine::Ref<Engine::ParticleSystem>& off, const Engine::Ref<Engine::ParticleSystem>& on) {
    Stop(off);
    Play(on);
}

void ShowArrows(const Engine::Ref<SpeedUpSkilArrowController>& first,
                const Engine::Ref<SpeedUpSkilArrowController>& second, bool shown, int level) {
    ShowArrow(first, shown, level);
    ShowArrow(second, shown, level);
}

/// The point of a quadratic curve from `a` through the pull of `m` to `b`.
Vec3 Quadratic(Vec3 a, Vec3 m, Vec3 b, float t) { return glm::mix(glm::mix(a, m, t), glm::mix(m, b, t), t); }

}  // namespace

void OnBridgeCapturingEffectsManager::Describe(Engine::Schema<OnBridgeCapturingEffectsManager>& s) {
    s.Field("playerMultiplier", &OnBridgeCapturingEffectsManager::playerMultiplier);
    s.Field("enemyMultiplier", &OnBridgeCapturingEffectsManager::enemyMultiplier);
    s.Field("_leftSkillRectTransform", &OnBridgeCapturingEffectsManager::_leftSkillRectTransform);
    s.Field("_rightSkillRectTransform", &OnBridgeCapturingEffectsManager::_rightSkillRectTransform);
    s.Field("arrow_1", &OnBridgeCapturingEffectsManager::arrow_1);
    s.Field("arrow_2", &OnBridgeCapturingEffectsManager::arrow_2);
    s.Field("VFX_FlashOnBridge_Top_blue", &OnBridgeCapturingEffectsManager::VFX_FlashOnBridge_Top_blue);
    s.Field("VFX_FlashOnBridge_Bottom_blue", &OnBridgeCapturingEffectsManager::VFX_FlashOnBridge_Bottom_blue);
    s.Field("VFX_FlashOnBridge_Top_red", &OnBridgeCapturingEffectsManager::VFX_FlashOnBridge_Top_red);
    s.Field("VFX_FlashOnBridge_Bottom_red", &OnBridgeCapturingEffectsManager::VFX_FlashOnBridge_Bottom_red);
    s.Field("VFX_FlyingStar_1", &OnBridgeCapturingEffectsManager::VFX_FlyingStar_1);
    s.Field("VFX_FlyingStar_2", &OnBridgeCapturingEffectsManager::VFX_FlyingStar_2);
    s.Field("VFX_FlashOnSkillButtonRegular_1", &OnBridgeCapturingEffectsManager::VFX_FlashOnSkillButtonRegular_1);
    s.Field("VFX_FlashOnSkillButtonRegular_2", &OnBridgeCapturingEffectsManager::VFX_FlashOnSkillButtonRegular_2);
    s.Field("VFX_FlashOnSkillButtonBoosted_1", &OnBridgeCapturingEffectsManager::VFX_FlashOnSkillButtonBoosted_1);
    s.Field("VFX_FlashOnSkillButtonBoosted_2", &OnBridgeCapturingEffectsManager::VFX_FlashOnSkillButtonBoosted_2);
    s.Field("VFX_FlashOnSkillButtonSpeedUpEffect_1",
            &OnBridgeCapturingEffectsManager::VFX_FlashOnSkillButtonSpeedUpEffect_1);
    s.Field("VFX_FlashOnSkillButtonSpeedUpEffect_2",
            &OnBridgeCapturingEffectsManager::VFX_FlashOnSkillButtonSpeedUpEffect_2);
    s.Field("canvas", &OnBridgeCapturingEffectsManager::canvas);
    s.Field("flightoutFlightSpeed", &OnBridgeCapturingEffectsManager::flightoutFlightSpeed);
    s.Field("parabolaFlightSpeed", &OnBridgeCapturingEffectsManager::parabolaFlightSpeed);
    s.Field("startPosHightOnTheGroundShift", &OnBridgeCapturingEffectsManager::startPosHightOnTheGroundShift);
    s.Field("delayBeforeParticlesStartToFly", &OnBridgeCapturingEffectsManager::delayBeforeParticlesStartToFly);
    s.Field("flightputHight_Top", &OnBridgeCapturingEffectsManager::flightputHight_Top);
    s.Field("flightputHight_Bot", &OnBridgeCapturingEffectsManager::flightputHight_Bot);
    s.Field("parabolaHight", &OnBridgeCapturingEffectsManager::parabolaHight);
    s.Field("flightoutSpeedCurve", &OnBridgeCapturingEffectsManager::flightoutSpeedCurve);
    s.Field("parabolaSpeedCurve", &OnBridgeCapturingEffectsManager::parabolaSpeedCurve);
    s.Operation("Init", &OnBridgeCapturingEffectsManager::Init);
}

// Gives 0, 1 or 2; a bridge held by the enemy counts the same as a free one.
int OnBridgeCapturingEffectsManager::bridgesCapturedCount() const {
    return (topBridge == BridgeOwnerTipe::Player) + (botBridge == BridgeOwnerTipe::Player);
}

void OnBridgeCapturingEffectsManager::OnEnable() {
    // Without a canvas of its own the stars fly on the rectangle that holds this panel.
    if (!canvas && object().parent()) canvas = Engine::Ref(object().parent()->transform());
    Init();
}

void OnBridgeCapturingEffectsManager::Init() {
    if (isActiveAndEnabled()) StartRoutine(TakeBridgePoints());
}

// The owners are cleared first because the last call counts them: at 0 it stops the button effects
// and hides the arrows.
void OnBridgeCapturingEffectsManager::ResetBridges() {
    topBridge = BridgeOwnerTipe::None;
    botBridge = BridgeOwnerTipe::None;
    if (playerMultiplier) playerMultiplier->ResetMultiplier();
    if (enemyMultiplier) enemyMultiplier->ResetMultiplier();
    PlayVFXonSkillsButtons(true, SkillButton::Both);
}

// Goes from the world to the screen through the world camera, then from the screen into the
// canvas's own space. The shift is added in world units before projecting, so it lifts the point
// off the ground. Gives nothing without a screen, world camera, interface, canvas or bridge point.
std::optional<Vec2> OnBridgeCapturingEffectsManager::BridgeCanvasPoint(int bridgeSide) const {
    BattleScreen* screen = BattleScreen::Current();
    Engine::Camera* camera = screen ? screen->WorldCamera() : nullptr;
    const Engine::UiSystem* ui = Engine::UiSystem::Of(runtime());
    if (!camera || !ui || !canvas) return std::nullopt;
    const std::optional<Vec3> ground = BridgeFlashPoint(bridgeSide);
    if (!ground) return std::nullopt;
    const Vec3 point = *ground + Vec3{0, startPosHightOnTheGroundShift, 0};
    return ui->ScreenToLocal(canvas->object(), Vec2(camera->WorldToScreenPoint(point)));
}

std::optional<Vec3> OnBridgeCapturingEffectsManager::BridgeFlashPoint(int bridgeSide) const {
    // The star leaves from the bridge's own flash; a scene without one lets it leave from the bridge.
    const Engine::Ref<Engine::ParticleSystem>& flash =
        bridgeSide == 0 ? VFX_FlashOnBridge_Top_blue : VFX_FlashOnBridge_Bottom_blue;
    if (flash) return flash->transform().position();
    for (BridgeBehaviour* bridge : BridgeBehaviour::Bridges()) {
        if (bridge->bridgeSide == bridgeSide) return bridge->transform().position();
    }
    return std::nullopt;
}

// The points are measured here once and kept, so a later camera move shows only after Init runs
// again. A point that cannot be worked out leaves the earlier value.
Engine::Routine OnBridgeCapturingEffectsManager::TakeBridgePoints() {
    co_await Engine::NextFrame();
    if (const std::optional<Vec2> top = BridgeCanvasPoint(0)) _uiCamTopBridgePos = *top;
    if (const std::optional<Vec2> bottom = BridgeCanvasPoint(1)) _uiCamBottomBridgePos = *bottom;
}

BridgeSkillButton* OnBridgeCapturingEffectsManager::FirstSkill() const {
    if (!_leftSkillRectTransform) return nullptr;
    for (const auto& behaviour : _leftSkillRectTransform->object().behaviours()) {
        if (auto* button = dynamic_cast<BridgeSkillButton*>(behaviour.get())) return button;
    }
    return nullptr;
}

BridgeSkillButton* OnBridgeCapturingEffectsManager::SecondSkill() const {
    if (!_rightSkillRectTransform) return nullptr;
    for (const auto& behaviour : _rightSkillRectTransform->object().behaviours()) {
        if (auto* button = dynamic_cast<BridgeSkillButton*>(behaviour.get())) return button;
    }
    return nullptr;
}

void OnBridgeCapturingEffectsManager::BridgeCapturedCounter(bool isTop, bool isEnemy) {
    (isTop ? topBridge : botBridge) = isEnemy ? BridgeOwnerTipe::Enemy : BridgeOwnerTipe::Player;
}

void OnBridgeCapturingEffectsManager::PlayOnBridgeVFX(Engine::ParticleSystem* particles) {
    if (particles) particles->Play();
}

// The owner is recorded before any effect, because the button looks are chosen from the count.
void OnBridgeCapturingEffectsManager::StartSequenceOfEffectsPlayingOnBridgeCapturing(bool isTop, bool isEnemy) {
    BridgeCapturedCounter(isTop, isEnemy);
    if (isEnemy) {
        Play(isTop ? VFX_FlashOnBridge_Top_red : VFX_FlashOnBridge_Bottom_red);
        // Losing a bridge can lower the count, so the buttons change at once, without the speed-up
        // flash.
        PlayVFXonSkillsButtons(true, SkillButton::Both);
        return;
    }
    Play(isTop ? VFX_FlashOnBridge_Top_blue : VFX_FlashOnBridge_Bottom_blue);
    // The buttons wait for the star: StarFlight updates them when it lands.
    if (isActiveAndEnabled()) StartRoutine(StarFlight(isTop));
}

// Flies in two legs: straight up from the bridge point a to h, then along a curve pulled by m to
// the button's origin. The star is tested again after each wait, since its object can be destroyed
// meanwhile and t refers to its transform.
Engine::Routine OnBridgeCapturingEffectsManager::StarFlight(bool isTop) {
    const BridgeSkillButton* first = FirstSkill();
    const BridgeSkillButton* second = SecondSkill();
    // The star goes to the right button only when the first skill is ready and the second is not;
    // both ready, neither ready or a missing button component sends it left.
    const bool right = first && second && first->IsSkillReady() && !second->IsSkillReady();
    const Engine::Ref<Engine::Transform> button = right ? _rightSkillRectTransform : _leftSkillRectTransform;
    const Engine::Ref<Engine::ParticleSystem> star = isTop ? VFX_FlyingStar_1 : VFX_FlyingStar_2;
    if (!button || !star || !canvas) co_return;
    co_await Engine::Seconds(delayBeforeParticlesStartToFly);
    if (!button || !star || !canvas) co_return;

    Engine::Transform& t = star->transform();
    // Two parentings change the coordinate space: the canvas point is set under the canvas, then
    // the star moves under the button with its world place kept. Its local position is now
    // measured from the button, so the flight's target is zero.
    t.object().SetParent(&canvas->object(), Engine::Keep::Local);
    const Vec2 from = isTop ? _uiCamTopBridgePos : _uiCamBottomBridgePos;
    t.SetLocalPosition({from.x, from.y, 0});
    t.object().SetParent(&button->object(), Engine::Keep::World);
    const Vec3 a = t.localPosition();
    const Vec3 h = a + Vec3{0, isTop ? flightputHight_Top : flightputHight_Bot, 0};
    const float d = glm::length(Vec2(h) - Vec2(a));
    // The curve's pull lies between h and the button, raised by the arc's height. With h at (100,
    // 200), a fraction of 0.5, a height of 80 and a factor of 1, it is (50, 180).
    const Vec3 m = glm::mix(h, Vec3{0}, FlightRandom().Range(0.35f, 0.75f)) +
                   Vec3{0, parabolaHight * FlightRandom().Range(0.75f, 1.25f), 0};
    // A rise of 300 at speed 600 takes 0.5 seconds. A speed of zero or less gives no time, so that
    // leg's loop is skipped and nothing is divided by zero.
    const float riseTime = flightoutFlightSpeed > 0 ? d / flightoutFlightSpeed : 0;
    const float arcTime = parabolaFlightSpeed > 0 ? glm::length(h) / parabolaFlightSpeed : 0;

    star->object().SetActive(true);
    star->Play();
    const Vec3 full = t.localScale();
    t.SetLocalScale(full * kStartScale);
    // Spans both legs, so full size is reached at landing.
    Engine::Tween::Scale(t, full, riseTime + arcTime).Ease(Engine::Ease::Linear);

    bool stopped = false;
    const auto watchBridges = [&] {
        // When the player holds no bridge any more, the star's particles are stopped once, but its
        // flight goes on to the end.
        if (!stopped && bridgesCapturedCount() == 0) {
            stopped = true;
            star->Stop();
        }
    };
    for (float at = 0; at < riseTime && star; at += time().delta) {
        t.SetLocalPosition(glm::mix(a, h, Clamp01(flightoutSpeedCurve.Evaluate(at / riseTime))));
        watchBridges();
        co_await Engine::NextFrame();
    }
    if (!star) co_return;
    // The loop ends short of the top, so the star is set there exactly before the arc.
    t.SetLocalPosition(h);
    for (float at = 0; at < arcTime && star; at += time().delta) {
        // Unlike the rise, the curve's value is not clamped, so a value above 1 carries the star
        // past the button.
        t.SetLocalPosition(Quadratic(h, m, Vec3{0}, parabolaSpeedCurve.Evaluate(at / arcTime)));
        watchBridges();
        co_await Engine::NextFrame();
    }
    if (!star) co_return;
    t.SetLocalPosition(Vec3{0});
    star->Stop();
    // The count is taken now, not at the capture, so a bridge lost during the flight is already
    // left out.
    PlayVFXonSkillsButtons(false, SkillButton::Both);
}

// Sets the buttons' look from the count: none, regular or boosted. Speed-up flashes play only for
// the player's gain, and the arrows change only for Both. Taking a second bridge flashes both
// buttons, swaps regular for boosted and shows the arrows at level 2; losing one swaps back and
// shows level 1.
void OnBridgeCapturingEffectsManager::PlayVFXonSkillsButtons(bool byEnemy, SkillButton button) {
    const int n = bridgesCapturedCount();
    const bool left = button != SkillButton::RightButton;
    const bool rightSide = button != SkillButton::LeftButton;
    const bool both = button == SkillButton::Both;
    if (n > 0 && !byEnemy) {
        if (left) Play(VFX_FlashOnSkillButtonSpeedUpEffect_1);
        if (rightSide) Play(VFX_FlashOnSkillButtonSpeedUpEffect_2);
    }
    if (n == 0) {
        if (left) StopAll({VFX_FlashOnSkillButtonBoosted_1, VFX_FlashOnSkillButtonRegular_1});
        if (rightSide) StopAll({VFX_FlashOnSkillButtonBoosted_2, VFX_FlashOnSkillButtonRegular_2});
        if (both) ShowArrows(arrow_1, arrow_2, false, 0);
    }
    if (n == 1) {
        if (left) Swap(VFX_FlashOnSkillButtonBoosted_1, VFX_FlashOnSkillButtonRegular_1);
        if (rightSide) Swap(VFX_FlashOnSkillButtonBoosted_2, VFX_FlashOnSkillButtonRegular_2);
        if (both) ShowArrows(arrow_1, arrow_2, true, 1);
    }
    if (n == 2) {
        if (left) Swap(VFX_FlashOnSkillButtonRegular_1, VFX_FlashOnSkillButtonBoosted_1);
        if (rightSide) Swap(VFX_FlashOnSkillButtonRegular_2, VFX_FlashOnSkillButtonBoosted_2);
        if (both) ShowArrows(arrow_1, arrow_2, true, 2);
    }
}

}  // namespace Tarvex::Client
