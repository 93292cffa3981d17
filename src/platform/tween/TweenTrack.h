// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Vec3.h"
#include "platform/tween/Easing.h"

namespace tenacts {

/// What a tween track moves on its object.
enum class TweenProperty {
    /// Local position, world units.
    Position,
    /// Local scale, factors.
    Scale,
    /// Local rotation as Euler angles, degrees (so that a track can spin past 360).
    Rotation,
    /// Opacity of every Tintable component of the object, 0 to 1.
    Alpha,
};

/// What a track does once it reaches its to value.
enum class TweenLoop {
    /// Stops there.
    Once,
    /// Jumps back to its from value and runs again, for ever.
    Loop,
    /// Runs back to its from value, then forth again, for ever.
    PingPong,
};

/// One authored animation of one property. A plain record of TweenAnimation.
struct TweenTrack {
    TweenProperty property = TweenProperty::Position;
    /// Seconds of game time after each (re)start before the track moves; it shows its from value meanwhile.
    float delay = 0.0f;
    /// Seconds of game time from the from value to the to value (one leg of a loop); 0 jumps at once.
    float duration = 1.0f;
    Easing easing = Easing::Linear;
    /// Position (world units), scale (factors) or rotation (degrees) at the start and at the end.
    Vec3 from;
    Vec3 to;
    /// Alpha tracks: opacity at the start and at the end, 0 to 1.
    float fromAlpha = 1.0f;
    float toAlpha = 0.0f;
    /// The values are taken relative to the object's start state: added to its position, rotation and alpha,
    /// multiplying its scale.
    bool relative = false;
    TweenLoop loop = TweenLoop::Once;
};

}  // namespace tenacts
