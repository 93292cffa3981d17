// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

namespace tenacts {

/// The jump button as the kit sees it over frames: Down on the frame it goes down (or is forced down),
/// Pressed while it stays held, Up on the frame it is let go, Off otherwise.
enum class ButtonState { Off, Down, Pressed, Up };

/// The character's controls: primary movement and the jump button, read from Input once per frame;
/// nothing while a panel (ModalPanel) is open.
/// Every reader in a frame sees the same values, whatever order the components run in. Tests and
/// scripted set-ups switch `readsDeviceInput` off and drive it with setPrimaryMovement/setJumpHeld.
class PlayerInput : public Component {
public:
    /// Authored: read Input every frame (off: the values set through the setters are used).
    bool readsDeviceInput = true;
    /// Authored: stick values closer to 0 than this read as 0 (-1 to 1 scale).
    float deadZone = 0.1f;

    /// Horizontal (x) and vertical (y) movement, each -1 to 1. Any time during a frame.
    Vec2 primaryMovement();
    float horizontal() { return primaryMovement().x; }
    float vertical() { return primaryMovement().y; }

    ButtonState jumpButtonState();
    /// True only on the frame the jump button went down (or was forced down).
    bool jumpButtonDown() { return jumpButtonState() == ButtonState::Down; }
    /// True while the jump button is held, its first frame included.
    bool jumpButtonPressed();
    /// True on the frame the jump button was let go.
    bool jumpButtonUp() { return jumpButtonState() == ButtonState::Up; }

    /// Puts the jump button into its just-pressed state for this frame, so the kit's jump handling sees
    /// a fresh press even when its own update already ran this frame (it then takes it next frame).
    /// A press already made this frame is not doubled.
    void forceJumpButtonDown();

    /// Drivers for tests and scripts; used only while `readsDeviceInput` is off.
    void setPrimaryMovement(Vec2 movement) { drivenMovement_ = movement; }
    void setJumpHeld(bool held) { drivenJumpHeld_ = held; }

    /// For the kit's abilities: takes the latest unused jump press if it is at most `maxAgeSeconds` old
    /// (scaled game time). `forced` tells whether it came from forceJumpButtonDown. False when none.
    bool consumeJumpPress(float maxAgeSeconds, bool* forced = nullptr);
    /// Whether an unused jump press at most `maxAgeSeconds` old is waiting.
    bool hasJumpPress(float maxAgeSeconds);
    /// Forgets a waiting jump press (a take-over ends: the press belonged to whatever took over). The
    /// button's state this frame is kept.
    void dropJumpPresses() { pressPending_ = false; }

    void onUpdate() override { refresh(); }

private:
    void refresh();

    std::uint64_t frame_ = 0;
    bool polled_ = false;
    Vec2 movement_;
    ButtonState jump_ = ButtonState::Off;
    bool realHeld_ = false;
    /// The jump key as the device reports it, and whether its current hold belongs to a panel.
    bool rawHeld_ = false;
    bool swallowed_ = false;
    Vec2 drivenMovement_;
    bool drivenJumpHeld_ = false;
    bool pressPending_ = false;
    bool pressForced_ = false;
    double pressTime_ = 0.0;
};

}  // namespace tenacts
