/*
 * Shakes a camera by writing an offset into its shake field each frame. Shake adds an entry with
 * its start time and random phases; LateUpdate drops those that have ended and sums the rest
 * through OffsetAt, which scales each by its Envelope. Several shakes may overlap, and their
 * offsets add up.
 */
#include "engine/render/camera_shake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/content_node.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"

namespace Tarvex::Engine {
namespace {

constexpr float kTwoPi = 6.2831853f;

}  // namespace

void FieldCodec<CameraShakeSettings>::Read(CameraShakeSettings& value, const ContentNode& node, LoadContext&) {
    node.AllowKeys({"magnitude", "roughness", "fadeIn", "fadeOut"});
    // A key that is absent leaves the value as it was.
    if (const ContentNode* v = node.Find("magnitude")) value.magnitude = v->AsFloat();
    if (const ContentNode* v = node.Find("roughness")) value.roughness = v->AsFloat();
    if (const ContentNode* v = node.Find("fadeIn")) value.fadeInTime = v->AsFloat();
    if (const ContentNode* v = node.Find("fadeOut")) value.fadeOutTime = v->AsFloat();
}

void CameraShaker::ShakeMain(Runtime& runtime, const CameraShakeSettings& settings) {
    const Ref<Camera> camera = Camera::Main(runtime);
    if (!camera) return;
    Ref<CameraShaker> shaker = camera->object().Get<CameraShaker>();
    // The shaker is added on the first shake and found again for later ones.
    if (!shaker) shaker = camera->object().Add<CameraShaker>();
    shaker->Shake(settings);
}

void CameraShaker::Shake(const CameraShakeSettings& settings) {
    // A new seed for each shake gives it phases of its own, yet the same sequence for a given
    // starting seed.
    Random random(++seed_);
    shakes_.push_back(
        {settings, time().time, {random.Range(0.f, kTwoPi), random.Range(0.f, kTwoPi), random.Range(0.f, kTwoPi)}});
}

float CameraShaker::Envelope(const CameraShakeSettings& settings, double age) {
    if (age < 0) return 0;
    if (settings.fadeInTime > 0 && age < settings.fadeInTime) return static_cast<float>(age / settings.fadeInTime);
    // Time since the fade-in ended. With fades of 0.5 in and 1 out, the strength is 0.5 at age
    // 0.25, full at 0.5, half at 1 and zero from 1.5.
    const double out = age - std::max(settings.fadeInTime, 0.f);
    if (settings.fadeOutTime <= 0 || out >= settings.fadeOutTime) return 0;
    return static_cast<float>(1 - out / settings.fadeOutTime);
}

Vec3 CameraShaker::OffsetAt(double seconds) const {
    Vec3 offset{0};
    for (const Running& shake : shakes_) {
        const double age = seconds - shake.start;
        const float strength = shake.settings.magnitude * Envelope(shake.settings, age);
        // Roughness is swings per second: at 2, the x swing repeats every half second.
        const float turn = static_cast<float>(age) * shake.settings.roughness * kTwoPi;
        // Three unrelated swings, the depth one weaker, so the picture trembles rather than slides.
        offset += strength * Vec3{std::sin(turn + shake.phase.x), std::sin(turn * 1.31f + shake.phase.y),
                                  0.3f * std::sin(turn * 0.77f + shake.phase.z)};
    }
    return offset;
}

void CameraShaker::LateUpdate() {
    const double now = time().time;
    // Ends a shake at the age where Envelope has reached zero for good, so removing it causes no
    // jump.
    std::erase_if(shakes_, [now](const Running& shake) {
        return now - shake.start >=
               std::max(shake.settings.fadeInTime, 0.f) + std::max(shake.settings.fadeOutTime, 0.f);
    });
    // Written even when no shake is left, which brings the camera back to a zero offset.
    if (Ref<Camera> camera = object().Get<Camera>()) camera->shake = OffsetAt(now);
}

void CameraShaker::OnDisable() {
    // Forgets the running shakes, so enabling again does not resume them, and the offset is
    // cleared because LateUpdate will no longer do it.
    shakes_.clear();
    if (Ref<Camera> camera = object().Get<Camera>()) camera->shake = Vec3{0};
}

}  // namespace Tarvex::Engine
