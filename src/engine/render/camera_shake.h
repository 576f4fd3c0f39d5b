#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {

class Runtime;

/// One shake: how far (world units), how fast it trembles (swings a second), and how long it takes to grow and to
/// die down (seconds).
struct CameraShakeSettings {
    float magnitude = 0.3f;
    float roughness = 8;
    float fadeInTime = 0.05f;
    float fadeOutTime = 0.6f;
};

template <>
struct FieldCodec<CameraShakeSettings> : PlainFieldCodec<CameraShakeSettings> {
    /// `{magnitude, roughness, fadeIn, fadeOut}`, each optional.
    static void Read(CameraShakeSettings& value, const ContentNode& node, LoadContext&);
};

/// Shakes the camera on its object by writing the camera's `shake` offset: the picture trembles while the object
/// stays where it is, so moves of the camera and shakes add up. Several shakes at once add up too.
class CameraShaker final : public Behaviour {
public:
    static void Describe(Schema<CameraShaker>&) {}

    /// Shakes the main camera, giving it a shaker when it has none; nothing without a main camera.
    static void ShakeMain(Runtime& runtime, const CameraShakeSettings& settings);

    void Shake(const CameraShakeSettings& settings);
    /// The offset of the shakes at `seconds` after each began; zero when none runs.
    Vec3 OffsetAt(double seconds) const;
    bool IsShaking() const { return !shakes_.empty(); }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Running {
        CameraShakeSettings settings;
        double start = 0;
        Vec3 phase{0};
    };
    /// 0 to 1 to 0 over the shake's grow and die-down.
    static float Envelope(const CameraShakeSettings& settings, double age);

    std::vector<Running> shakes_;
    uint64_t seed_ = 1;
};

}  // namespace Tarvex::Engine
