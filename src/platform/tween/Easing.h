// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

/// How a tween track moves from its from value (0) to its to value (1) over its duration.
enum class Easing {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    OutElastic,
};

/// The eased progress for progress `t` (clamped to 0..1). Every easing gives exactly 0 at 0 and 1 at 1;
/// the back and elastic easings overshoot in between.
float ease(Easing easing, float t);

}  // namespace tenacts
