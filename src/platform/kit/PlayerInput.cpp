// SPDX-License-Identifier: MIT
#include "platform/kit/PlayerInput.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace tenacts {
namespace {

// Presses are stamped in game time; a tiny slack keeps "exactly at the buffer's end" inside it.
constexpr double kAgeSlack = 1e-4;

float withDeadZone(float v, float deadZone) {
    if (std::abs(v) < deadZone) return 0.0f;
    return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace

void PlayerInput::refresh() {
    const std::uint64_t now = Time::frameCount();
    if (polled_ && frame_ == now) return;
    polled_ = true;
    frame_ = now;

    const Vec2 raw = readsDeviceInput ? Input::movement() : drivenMovement_;
    movement_ = {withDeadZone(raw.x, deadZone), withDeadZone(raw.y, deadZone)};

    const bool held = readsDeviceInput ? Input::held(Action::Jump) : drivenJumpHeld_;
    const bool wasHeld = realHeld_;
    realHeld_ = held;
    if (held && !wasHeld) {
        jump_ = ButtonState::Down;
        // A press made while the game is paused would fire on resume; players do not expect that.
        if (Time::timeScale() > 0.0f) {
            pressPending_ = true;
            pressForced_ = false;
            pressTime_ = Time::time();
        }
    } else if (held) {
        jump_ = ButtonState::Pressed;
    } else if (wasHeld) {
        jump_ = ButtonState::Up;
    } else {
        // A forced press with the button not really held ends quietly: no release, so no jump cut.
        jump_ = ButtonState::Off;
    }
}

Vec2 PlayerInput::primaryMovement() {
    refresh();
    return movement_;
}

ButtonState PlayerInput::jumpButtonState() {
    refresh();
    return jump_;
}

bool PlayerInput::jumpButtonPressed() {
    const ButtonState s = jumpButtonState();
    return s == ButtonState::Down || s == ButtonState::Pressed;
}

void PlayerInput::forceJumpButtonDown() {
    refresh();
    if (jump_ == ButtonState::Down) return;
    jump_ = ButtonState::Down;
    pressPending_ = true;
    pressForced_ = true;
    pressTime_ = Time::time();
}

bool PlayerInput::hasJumpPress(float maxAgeSeconds) {
    refresh();
    return pressPending_ && Time::time() - pressTime_ <= static_cast<double>(maxAgeSeconds) + kAgeSlack;
}

bool PlayerInput::consumeJumpPress(float maxAgeSeconds, bool* forced) {
    if (!hasJumpPress(maxAgeSeconds)) return false;
    pressPending_ = false;
    if (forced) *forced = pressForced_;
    return true;
}

}  // namespace tenacts
