// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

/// A colour with channels from 0 to 1; `a` is opacity.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    // Channels are stored as given, without clamping to 0..1; leaving out the alpha makes the
    // colour opaque.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Compares the floats exactly, so a colour reached by arithmetic may differ slightly from the
    // constant it should match.
    constexpr bool operator==(const Color&) const = default;

    // `t` is not clamped: from black() to white(), 0.25 gives r = 0.25, but 1.5 overshoots to r =
    // 1.5.
    static constexpr Color lerp(Color from, Color to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
};

}  // namespace tenacts
