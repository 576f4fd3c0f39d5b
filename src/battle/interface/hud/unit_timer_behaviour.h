#pragma once

#include <utility>

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {
class UiImage;
}

namespace Tarvex::Client {

class SoundSource;

/// Screen margins in pixels that keep an interface element inside the screen.
struct ScreenLimits {
    float xMin = 50;
    float xMax = 100;
    float yMin = 100;
    float yMax = 50;

    /// `screen` clamped inside the margins of a screen of `size` pixels.
    Vec2 Clamp(Vec2 screen, Vec2 size) const;
    /// Whether the pixel point `screen` lies on a screen of `size` pixels.
    static bool OnScreen(Vec2 screen, Vec2 size);
};

}  // namespace Tarvex::Client

// Content writes the margins as {xMin: 190, xMax: 190, yMin: 100, yMax: 250}; a margin left out keeps its default.
template <>
struct Tarvex::Engine::FieldCodec<Tarvex::Client::ScreenLimits> : PlainFieldCodec<Tarvex::Client::ScreenLimits> {
    static void Read(Client::ScreenLimits& limits, const ContentNode& node, LoadContext&) {
        node.AllowKeys({"xMin", "xMax", "yMin", "yMax"});
        for (auto [key, field] :
             {std::pair{"xMin", &Client::ScreenLimits::xMin}, std::pair{"xMax", &Client::ScreenLimits::xMax},
              std::pair{"yMin", &Client::ScreenLimits::yMin}, std::pair{"yMax", &Client::ScreenLimits::yMax}}) {
            if (const ContentNode* value = node.Find(key)) limits.*field = value->AsFloat();
        }
    }
};

namespace Tarvex::Client {

/// A countdown ring over a unit: it fills once over `duration`, flashes when full, and goes after twice that.
class UnitTimerBehaviour : public Engine::Behaviour {
public:
    static constexpr float kFlyingLift = 1.2f;
    static constexpr float kBelowTarget = 40;

    static void Describe(Engine::Schema<UnitTimerBehaviour>& s);

    void InitTimer(Vec3 target, float seconds, bool isEnemy, bool isFlying);
    bool finished() const { return finished_; }

    Engine::Ref<Engine::Transform> arrow;
    Engine::Ref<Engine::UiImage> back;
    Engine::Ref<Engine::UiImage> fill;
    Engine::Ref<Engine::UiImage> glow;
    Engine::Ref<SoundSource> audioSource;
    float startScale = 1.3f;
    float startScaleTime1 = 0.1f;
    float startScaleTime2 = 0.2f;
    float scaleTime1 = 0.1f;
    float scaleTime2 = 0.1f;
    float scaleTime3 = 0.3f;
    float finishScale = 1.4f;
    float glowTime1 = 0.05f;
    float glowTime2 = 0.1f;
    float glowTime3 = 0.3f;
    ScreenLimits limits;

protected:
    void Update() override;

private:
    void Place();
    void Finish();
    Engine::Routine End();

    Vec3 targetPosition{0};
    double startTime = 0;
    float duration = 1;
    bool finished_ = false;
    bool started_ = false;
};

}  // namespace Tarvex::Client
