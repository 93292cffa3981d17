// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tenacts {

/// The one game clock, read from the running Engine. Seconds throughout.
class Time {
public:
    /// Scaled length of this frame; inside a physics-step message, the physics step length.
    static float deltaTime();
    static float unscaledDeltaTime();
    /// Length of one physics step (0.02 s unless changed).
    static float fixedDeltaTime();
    /// Scaled game time since the engine started.
    static double time();
    /// Unscaled time since the engine started (frame times summed, so fixed in headless runs).
    static double unscaledTime();
    /// 1 is normal speed, 0 pauses everything that runs on game time.
    static float timeScale();
    static void setTimeScale(float scale);
    /// Frames stepped so far.
    static std::uint64_t frameCount();
    /// Physics steps taken so far; inside a physics-step message, the number of that step. Tells apart
    /// the steps of one frame (a component told twice about one step, through two of its colliders).
    static std::uint64_t physicsStepCount();
};

}  // namespace tenacts
