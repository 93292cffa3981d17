// SPDX-License-Identifier: MIT
#include "platform/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tenacts {
namespace {

// Turns linear progress into eased progress through one closed formula per curve. ease() clamps
// its input and answers both ends itself, leaving raw() the values in between. The in and in-out
// bounces are built from outBounce() by mirroring and halving. No state is kept between calls.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // the usual overshoot: about 10 %
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas joined where each reaches 1. As n is d squared, n * t * t is 1 at t = 1 / d; the
// next arc, centred on 1.5 / d, gives 0.25 + 0.75 = 1 at the same point, so the curve has no jump.
// Changing n, d or an offset alone breaks this.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float raw(Easing easing, float t) {
    switch (easing) {
        case Easing::Linear:
            return t;
        case Easing::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Easing::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Easing::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Easing::InQuad:
            return t * t;
        case Easing::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Easing::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Easing::InCubic:
            return t * t * t;
        case Easing::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Easing::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Easing::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Easing::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Easing::InOutBack:
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) *
                              ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) +
                          2.0f) /
                             2.0f;
        case Easing::InBounce:
            return 1.0f - outBounce(1.0f - t);
        case Easing::OutBounce:
            return outBounce(t);
        case Easing::InOutBounce:
            // Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 -
            // outBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
        case Easing::OutElastic:
            // At t = 1 this comes to about 1.0005, so the exact end has to come from ease().
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
    }
    return t;
}

}  // namespace

float ease(Easing easing, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The formulas land near, not always exactly on, their ends; a finished tween must sit exactly on its
    // value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return raw(easing, t);
}

}  // namespace tenacts
