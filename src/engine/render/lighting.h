#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace Tarvex::Engine {

/// One sun and an ambient light that blends from the ground's colour below to the sky's above. Colours are sRGB;
/// the shaders light in linear colour and do no tone mapping.
struct Lighting {
    /// Towards the sun; the warm late light comes from the upper left, in front of the scene.
    Vec3 sunDirection = Normalized(Vec3(-0.5f, 0.65f, -0.6f));
    Color sunColor = Color::FromRgb(0xFFEBC8);
    float sunIntensity = 0.9f;
    Color skyColor = Color::FromRgb(0xC8D2FF);
    float skyIntensity = 0.6f;
    Color groundColor = Color::FromRgb(0xF0C0B0);
    float groundIntensity = 0.55f;
};

/// sRGB to linear, per channel.
float ToLinear(float channel);
float ToSrgb(float channel);

}  // namespace Tarvex::Engine
