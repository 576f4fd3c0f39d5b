/*
 * Drives small interface and scene effects, each a component that works on its own object and
 * shares no state with the others. Some advance by frame time in Update or LateUpdate, others hand
 * the motion to tweens and restart them. Those that can be replayed clear their counters or kill
 * the earlier tween first, so a restart begins from a known state.
 */
#include "battle/interface/placement/interface_effects.h"

#include <glm/trigonometric.hpp>

#include <cmath>
#include <numbers>

#include "battle/interface/placement/placement_scene.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {

using Engine::Tween;

// ---- skill charge

void SkillChargeEffectBehaviour::Describe(Engine::Schema<SkillChargeEffectBehaviour>& s) {
    s.Field("effect_1", &SkillChargeEffectBehaviour::effect_1);
    s.Field("effect_2", &SkillChargeEffectBehaviour::effect_2);
    s.Field("effect_2_2", &SkillChargeEffectBehaviour::effect_2_2);
    s.Field("currentSpeed", &SkillChargeEffectBehaviour::currentSpeed);
    s.Field("currentDelay", &SkillChargeEffectBehaviour::currentDelay);
    s.Field("runInEditoMode", &SkillChargeEffectBehaviour::runInEditoMode);
    s.Field("delay_0", &SkillChargeEffectBehaviour::delay_0);
    s.Field("delay_1", &SkillChargeEffectBehaviour::delay_1);
    s.Field("delay_2", &SkillChargeEffectBehaviour::delay_2);
    s.Field("speed_0", &SkillChargeEffectBehaviour::speed_0);
    s.Field("speed_1", &SkillChargeEffectBehaviour::speed_1);
    s.Field("speed_2", &SkillChargeEffectBehaviour::speed_2);
    s.Field("width_0", &SkillChargeEffectBehaviour::width_0);
    s.Field("width_1", &SkillChargeEffectBehaviour::width_1);
    s.Field("width_2", &SkillChargeEffectBehaviour::width_2);
}

void SkillChargeEffectBehaviour::UpdateChargeEffect(bool isFull, uint8_t bridges) {
    if (object().activeSelf() && isFull) {
        object().SetActive(false);
        // UpdateState returns early when the bridge count is unchanged, so effect_2_2 has to be
        // switched off here as well.
        if (effect_2_2) effect_2_2->SetActive(false);
    }
    if (!isFull && !object().activeSelf()) object().SetActive(true);
    // Comes after the object is switched, because UpdateState reads activeSelf to decide on
    // effect_2_2.
    UpdateState(bridges, !isFull);
}

void SkillChargeEffectBehaviour::UpdateState(uint8_t bridges, bool isCharging) {
    if (bridges == myBridgesCount) return;
    myBridgesCount = bridges;
    // Counts other than 1 and 2 hide both effects.
    if (effect_1) effect_1->SetActive(bridges == 1);
    if (effect_2) effect_2->SetActive(bridges == 2);
    if (effect_2_2) effect_2_2->SetActive(bridges == 2 && isCharging && object().activeSelf());
}

void SkillChargeEffectBehaviour::Update() {
    if (delay > 0) {
        delay -= time().delta;
        return;
    }
    Vec3 euler = transform().localEuler();
    float next = euler.z - currentSpeed * time().delta;
    // Pauses the turn at 90 degrees for currentDelay seconds. The angle only rises towards 90 with
    // a negative currentSpeed: from 85 at speed -200, a 0.05 s frame would reach 95, so it is held
    // at 90. When the pause ends the angle is no longer below 90, and the turn goes on.
    if (euler.z < 90 && next >= 90) {
        next = 90;
        delay = currentDelay;
    }
    euler.z = next;
    transform().SetLocalEuler(euler);
}

// ---- rays burst

void RaysActivateEffect::Describe(Engine::Schema<RaysActivateEffect>& s) {
    s.Field("raysContainer", &RaysActivateEffect::raysContainer);
    s.Field("glow", &RaysActivateEffect::glow);
    s.Field("alphaTime", &RaysActivateEffect::alphaTime);
    s.Field("bumpTime", &RaysActivateEffect::bumpTime);
    s.Field("bumpTimes", &RaysActivateEffect::bumpTimes);
    s.Field("rotateSpeedStart", &RaysActivateEffect::rotateSpeedStart);
    s.Field("rotateSpeedEnd", &RaysActivateEffect::rotateSpeedEnd);
    s.Field("rotateSlowTime", &RaysActivateEffect::rotateSlowTime);
    s.Field("glowAmplitude", &RaysActivateEffect::glowAmplitude);
    s.Field("glowPeriod", &RaysActivateEffect::glowPeriod);
    s.Field("bumpStart", &RaysActivateEffect::bumpStart);
    s.Field("bumpValue", &RaysActivateEffect::bumpValue);
}

void RaysActivateEffect::OnEnable() {
    // Clearing the flags and timers replays the whole burst each time the object is enabled; the
    // rays are gathered again, inactive ones included.
    slown = bumped = alphaDone = false;
    currentAlphaTime = currentBumpTime = currentTimePassed = currentGlowTime = 0;
    rays = raysContainer ? raysContainer->object().GetAllInChildren<Engine::Graphic>(Engine::Inactive::Include)
                         : std::vector<Engine::Ref<Engine::Graphic>>{};
    glowImage = glow ? glow->object().Get<Engine::Graphic>() : Engine::Ref<Engine::Graphic>{};
    speedDelta = rotateSpeedEnd - rotateSpeedStart;
    currentRotationSpeed = rotateSpeedStart;
}

void RaysActivateEffect::Update() {
    const float delta = time().delta;
    if (!alphaDone) {
        currentAlphaTime = std::min(currentAlphaTime + delta, alphaTime);
        alphaDone = currentAlphaTime >= alphaTime;
        // A zero alphaTime shows the rays at full alpha in the first frame instead of dividing by
        // zero.
        const float alpha = alphaTime > 0 ? currentAlphaTime / alphaTime : 1;
        for (const auto& ray : rays) {
            if (ray) ray->color.a = alpha;
        }
        if (glowImage) glowImage->color.a = alpha;
    }
    if (raysContainer) {
        Vec3 euler = raysContainer->localEuler();
        euler.z += currentRotationSpeed * delta;
        raysContainer->SetLocalEuler(euler);
    }
    if (!slown) {
        currentTimePassed += delta;
        // The speed moves linearly from start to end: from 300 to 100 over 2 s it is 200 after 1
        // s. A zero rotateSlowTime gives a share of 2, which passes the test below and takes the
        // end speed at once.
        const float share = rotateSlowTime > 0 ? currentTimePassed / rotateSlowTime : 2;
        currentRotationSpeed = rotateSpeedStart + share * speedDelta;
        if (share > 1) {
            currentRotationSpeed = rotateSpeedEnd;
            slown = true;
        }
    }
    if (!bumped) {
        currentBumpTime = std::min(currentBumpTime + delta, bumpTime);
        bumped = currentBumpTime >= bumpTime;
        const float share = bumpTime > 0 ? currentBumpTime / bumpTime : 1;
        // A damped cosine: the scale starts near 2 and swings around 1 with shrinking reach. With
        // bumpTimes 2, a share of 0.25 gives 1 - 0.75 = 0.25. The last frame has a share of
        // exactly 1, so the rays settle at scale 1.
        const float scale =
            1 + (1 - share) * std::cos(2 * std::numbers::pi_v<float> * static_cast<float>(bumpTimes) * share);
        if (raysContainer) raysContainer->SetLocalScale(Vec3(scale));
    }
    if (glow) {
        // glowPeriod divides the time inside the sine, so a full breath lasts 2π times its value,
        // about 6.3 s for 1.
        const float breath = glowPeriod != 0 ? std::sin(currentGlowTime / glowPeriod) : 0;
        glow->SetLocalScale(Vec3(1 + breath * glowAmplitude));
    }
    currentGlowTime += delta;
}

// ---- hint arrow

void ArrowRotatingBehaviour::Rotate() {
    // Each rocking starts from zero rotation, so an angle left by an interrupted one does not
    // carry over.
    transform().SetLocalEuler(Vec3(0));
    tween_.Kill();
    Tween::KillOf(transform());
    tween_ = Tween::RotateLocal(transform(), rotation, kRockTime)
                 .Ease(Engine::Ease::InOutFlash, static_cast<float>(count), 0);
    rotating = true;
}

void ArrowRotatingBehaviour::OnEnable() { Rotate(); }

void ArrowRotatingBehaviour::Update() {
    if (!card) return;
    const bool held = PlacementScene::PointerHeld(runtime());
    // The rotating flag makes this act only when the pointer's state changes; without it the tween
    // would restart in each frame.
    if (!rotating && !held) {
        Rotate();
    } else if (rotating && held) {
        tween_.Kill();
        rotating = false;
    }
}

// ---- idle wobble

void UnexpectedPoonk::DoJump() {
    // Ending the earlier sequence keeps a single chain alive, however often this is called.
    // Completion leads through OnJump back here, so the wobble repeats with a newly drawn wait
    // each time.
    sequence.Kill();
    const float wait = static_cast<float>(random_.Range(2, 4));
    sequence =
        Tween::ShakeScale(transform(), kShakeTime, Vec3(0, 0.1f, 0), 5, 100, true).Delay(wait).OnComplete([this] {
            OnJump();
        });
}

void UnexpectedPoonk::OnJump() {
    sequence.Kill();
    DoJump();
}

// ---- spinner, pendulum, billboard

void SimplyRotator::LateUpdate() {
    if (!Active) return;
    Vec3 euler = transform().localEuler();
    euler.y += rotationSpeed * time().delta;
    transform().SetLocalEuler(euler);
}

float Pendulum::Angle(double time, float speed, float limit) {
    // Computed from absolute time rather than summed per frame, so no error builds up and
    // pendulums of equal speed swing together. With speed 2 and limit 30, the first peak of 30
    // comes at about 0.79 s.
    return static_cast<float>(std::sin(time * speed)) * limit;
}

void Pendulum::Update() {
    // Works on the world rotation, so the swing about z does not add to a parent's tilt.
    Vec3 euler = glm::degrees(glm::eulerAngles(transform().rotation()));
    euler.z = Angle(time().time, Speed, Limit);
    transform().SetEuler(euler);
}

void FaceRotate::Face() {
    Engine::Camera* camera = PlacementScene::MainCamera(runtime());
    if (!camera) return;
    const Engine::Transform& eye = camera->transform();
    // Aims along the camera's forward direction, not at its position, so the object stays parallel
    // to the screen even near its edges.
    transform().LookAt(transform().position() + eye.forward(), eye.up());
}

// ---- transparency

void MeshTransparency::Start() {
    // Gathered once, so renderers added to the children later do not follow Alpha.
    meshRenderers = object().GetAllInChildren<Engine::MeshRenderer>(Engine::Inactive::Include);
}

void MeshTransparency::Update() {
    if (Alpha == prevAlpha) return;
    prevAlpha = Alpha;
    for (const auto& mesh : meshRenderers) {
        if (!mesh) continue;
        Engine::Material& material = mesh->material();
        // Only the alpha is replaced; red, green and blue stay as the material has them.
        material.Set("u_color", material.GetColor("u_color").WithAlpha(Alpha));
    }
}

// ---- reward particles

void ParticleRewardBehaviour::Start() {
    particleSystem = object().Get<Engine::ParticleSystem>();
    // Seeding from the serial makes the frame rate repeatable for the same serial. The particle
    // system must be fetched before SetFPS, which does nothing without one.
    Engine::Random random(static_cast<uint64_t>(serial()));
    SetFPS(static_cast<uint8_t>(random.Range(kFewestFrames, kMostFrames + 1)));
}

void ParticleRewardBehaviour::SetFPS(uint8_t fps) {
    if (!particleSystem) return;
    const float frames = particleSystem->sheet.x * particleSystem->sheet.y;
    const float life =
        (particleSystem->lifetime.x + particleSystem->lifetime.y) / 2 * particleSystem->lifetimeMultiplier;
    // Converts frames per second into sheet passes per particle life, using the mean lifetime. A 4
    // by 4 sheet at 24 fps with a 2 s life plays 48 / 16 = 3 cycles; an empty sheet keeps its
    // setting.
    if (frames > 0) particleSystem->sheetCycles = static_cast<float>(fps) * life / frames;
}

}  // namespace Tarvex::Client
