// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "platform/engine/Vec2.h"
#include "platform/input/Action.h"

namespace tenacts {

/// What the player is pressing this frame. Front ends (desktop devices, input scripts, tests) write
/// it before each Engine::step; behaviours only read it.
class Input {
public:
    /// True while the action is held.
    static bool held(Action a);
    /// True on the one frame the action went down / up.
    static bool pressed(Action a);
    static bool released(Action a);
    /// A menu used this frame's presses: pressed() reads false for them until the next frame, so the
    /// key that closed a panel does not also reach what is under it (the character, the in-level menu).
    static void consumePresses();
    /// True when the action went down this frame and a menu used it.
    static bool consumed(Action a);
    /// Left/right and down/up as -1..1: digital actions, or an analog stick when it is further out.
    static float horizontal();
    static float vertical();
    static Vec2 movement() { return {horizontal(), vertical()}; }

    // Writers (front ends and tests).
    /// Call once before each frame: what was held last frame becomes the reference for pressed/released.
    static void beginFrame();
    static void setHeld(Action a, bool down);
    /// An analog stick, -1..1 on each axis (zero when none is connected).
    static void setStick(Vec2 stick);
    /// Every action's state (in kAllActions order) and the stick at once.
    static void setAll(const std::array<bool, kAllActions.size()>& held, Vec2 stick);
    /// Lets go of everything (focus lost, scene tests).
    static void reset();

private:
    struct State {
        std::array<bool, kAllActions.size()> now{};
        std::array<bool, kAllActions.size()> before{};
        std::array<bool, kAllActions.size()> consumed{};
        Vec2 stick;
    };
    static State& state();
};

}  // namespace tenacts
