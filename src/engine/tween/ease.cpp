/*
 * Turns a progress from 0 to 1 into an eased value. Evaluate clamps the progress, fills in a
 * missing overshoot and picks the formula. The power, elastic, back and bounce families each rest
 * on one basic curve: its opposite is the mirror image 1 - f(1 - t), and the in-out form joins two
 * half-size copies at t = 0.5. The overshoot is the pull-back for the back eases, the amplitude
 * for the elastic ones and the number of runs for the flashes.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace Tarvex::Engine {
namespace {

constexpr float kHalfPi = kPi / 2;

float Power(float t, int power) {
    float result = 1;
    for (int i = 0; i < power; ++i) result *= t;
    return result;
}

float InPower(float t, int power) { return Power(t, power); }
float OutPower(float t, int power) { return 1 - Power(1 - t, power); }
// With power 2, t = 0.25 gives 0.5 * 0.5 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875; both
// halves meet at 0.5.
float InOutPower(float t, int power) { return t < 0.5f ? Power(2 * t, power) / 2 : 1 - Power(2 - 2 * t, power) / 2; }

float OutBounce(float t) {
    // Four parabolas of equal steepness. As kLift is kSpan squared, the first reaches 1 at t = 1 /
    // kSpan. The second is centred on 1.5 / kSpan and bottoms out at 0.75; half a unit to either
    // side adds 0.25, so it meets its neighbours at 1. The constants depend on each other and must
    // change together.
    constexpr float kSpan = 2.75f;
    constexpr float kLift = 7.5625f;
    if (t < 1 / kSpan) return kLift * t * t;
    if (t < 2 / kSpan) {
        t -= 1.5f / kSpan;
        return kLift * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kLift * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kLift * t * t + 0.984375f;
}

/// One elastic swing-out from 0, with amplitude `a` and period `p` (both as EaseShape describes).
float InElastic(float t, float a, float p) {
    // The ends are set outright, since the formula leaves a small remainder at 0.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    // This shift makes the sine reach 1 / a at t = 1, so the swing ends on 1 for any amplitude. It
    // needs a >= 1, which Evaluate ensures, or asin has no result.
    const float shift = p / (2 * kPi) * std::asin(1 / a);
    const float u = t - 1;
    return -(a * std::pow(2.f, 10 * u) * std::sin((u - shift) * 2 * kPi / p));
}

// Below zero while t < s / (s + 1), about 0.63 for the default overshoot, then up to 1 at t = 1.
float Back(float t, float s) { return t * t * ((s + 1) * t - s); }

/// Flashes: the progress runs back and forth `count` times; each run is shaped by `shape` (a 0..1 easing of its
/// own) and scaled by a factor that `period` lets fall or rise.
template <class Shape>
float Flashes(float t, float overshoot, float period, Shape shape) {
    // A fraction rounds up, so 2.5 gives three runs, and zero or less gives one.
    const int count = std::max(1, CeilToInt(overshoot));
    // An odd number of runs ends outward, on 1, and an even one back at 0, whatever the period.
    if (t >= 1) return count % 2 == 1 ? 1.f : 0.f;
    const float along = t * count;
    const int index = std::min(count - 1, FloorToInt(along));
    float local = shape(along - index);
    if (index % 2 == 1) local = 1 - local;  // on the way back
    const float bend = std::clamp(period, -1.f, 1.f);
    // With four runs, period 1 gives reaches of 0.75, 0.5, 0.25 and 0; period -1 gives 0.25, 0.5,
    // 0.75 and 1; period 0 leaves them all at 1.
    const float reach = bend >= 0 ? 1 - bend * (index + 1) / count : 1 + bend * (count - index - 1) / count;
    // An outward run goes from the low end up to `reach`; a run back comes down from it.
    return local * reach;
}

}  // namespace

float Evaluate(Ease ease, float t, const EaseShape& shape) {
    // The circle formulas also depend on this: beyond 1 their square roots would get negative
    // numbers.
    t = Clamp01(t);
    constexpr float kBackOvershoot = 1.70158f;
    const bool back = ease == Ease::InBack || ease == Ease::OutBack || ease == Ease::InOutBack;
    // Only a missing overshoot takes the default. An explicit 0 is kept, and turns the back curve
    // into a plain cube.
    const float s = shape.overshoot.value_or(back ? kBackOvershoot : 1.f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        // At 0 the power is still 2^-10, so the start is set to 0 by hand.
        case Ease::InExpo: return t <= 0 ? 0.f : t >= 1 ? 1.f : std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo: return t >= 1 ? 1.f : 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) return t;
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: {
            const float a = std::max(1.f, s);
            // A period of zero or less selects the default, which is longer for the in-out form
            // because each swing has only half the time.
            const float p = shape.period > 0 ? shape.period : ease == Ease::InOutElastic ? 0.45f : 0.3f;
            if (ease == Ease::InElastic) return InElastic(t, a, p);
            if (ease == Ease::OutElastic) return 1 - InElastic(1 - t, a, p);
            return t < 0.5f ? InElastic(2 * t, a, p) / 2 : 1 - InElastic(2 - 2 * t, a, p) / 2;
        }
        case Ease::InBack: return Back(t, s);
        case Ease::OutBack: return 1 - Back(1 - t, s);
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the overshoot is enlarged to keep the
            // pull-back visible.
            const float k = s * 1.525f;
            return t < 0.5f ? Back(2 * t, k) / 2 : 1 - Back(2 - 2 * t, k) / 2;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Flash: return Flashes(t, s, shape.period, [](float u) { return u; });
        case Ease::InFlash: return Flashes(t, s, shape.period, [](float u) { return u * u; });
        case Ease::OutFlash: return Flashes(t, s, shape.period, [](float u) { return 1 - (1 - u) * (1 - u); });
        case Ease::InOutFlash: return Flashes(t, s, shape.period, [](float u) { return InOutPower(u, 2); });
    }
    // An `ease` value that matches no case above reads as linear.
    return t;
}

}  // namespace Tarvex::Engine
