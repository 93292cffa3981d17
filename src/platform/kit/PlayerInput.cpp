// SPDX-License-Identifier: MIT
#include "platform/kit/PlayerInput.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/ModalPanel.h"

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

    // While a panel is open its keys are the panel's: the character stands still.
    const bool menuOpen = readsDeviceInput && ModalPanel::anyOpen();
    const Vec2 raw = menuOpen ? Vec2{} : (readsDeviceInput ? Input::movement() : drivenMovement_);
    movement_ = {withDeadZone(raw.x, deadZone), withDeadZone(raw.y, deadZone)};

    const bool rawHeld = readsDeviceInput ? Input::held(Action::Jump) : drivenJumpHeld_;
    // A jump key that went down for a panel (Space confirms too) or while one was open is the
    // panel's until it is let go: keeping it held after the panel closes does not jump.
    if (rawHeld && (menuOpen || (!rawHeld_ && readsDeviceInput && Input::consumed(Action::Jump))))
        swallowed_ = true;
    if (!rawHeld) swallowed_ = false;
    rawHeld_ = rawHeld;
    const bool held = rawHeld && !swallowed_;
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
