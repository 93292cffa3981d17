// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tenacts::Mathf {

inline constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;

constexpr float clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
constexpr float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
constexpr float sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

/// Moves `current` toward `target` by at most `maxDelta`, never past it.
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

/// True when the two values are equal but for float rounding.
inline bool approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-5f);
}

/// An angle in degrees brought into 0 (inclusive) up to 360 (exclusive).
inline float wrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

/// The shortest signed difference from `from` to `to`, in degrees (-180 to 180).
inline float deltaAngle(float from, float to) {
    float d = wrapDegrees(to - from);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

}  // namespace tenacts::Mathf
