/*
 * Holds a colour as four floats and does its arithmetic channel by channel. The factories turn
 * bytes into the 0 to 1 range, while Parse and ToHex connect it to text. Nothing here clamps, so
 * sums, differences and products may leave that range until ToHex brings them back.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace Tarvex::Engine {

/// An sRGB colour with straight alpha; each channel runs from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Expects 0 to 255 for each argument; values outside are scaled like the others, not cut off.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    // The shift binds tighter than the mask: 0xFFA500 splits into 255, 165 and 0.
    static constexpr Color FromRgb(uint32_t rgb) { return FromBytes(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255); }
    /// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic HTML colour name.
    static std::optional<Color> Parse(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Vec4 ToVec4() const { return {r, g, b, a}; }
    /// "RRGGBB".
    std::string ToHex() const;

    // Alpha takes part in all four operators: White() - Black() has alpha 0, and scaling by 0.5
    // halves the opacity as well.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    // Compares the floats exactly, so a colour that went through arithmetic may differ from one
    // that prints the same hex.
    bool operator==(const Color&) const = default;
};

}  // namespace Tarvex::Engine
