// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/input/Action.h"
#include "platform/input/Controls.h"
#include "platform/input/sdl/SdlTouchButtons.h"
#include "platform/render/Rect.h"

union SDL_Event;
struct _SDL_GameController;

namespace tenacts {

class UiInput;

/// The desktop's keyboard, gamepads, mouse and touch screen turned into the game's actions through the
/// player's Controls, and pointers sent to the on-screen buttons or the UI. Gamepads may come and go at any
/// time. Events are recorded as they arrive; apply() writes Input once per fixed frame, so a key tapped
/// between two frames still counts for one. Main thread only; SDL's game controller subsystem must be
/// initialised for gamepads (without it, only keys and pointers work).
class SdlInputDevices {
public:
    /// What the player last used: the touch buttons show only after a pointer press.
    enum class Device { Keyboard, Gamepad, Pointer };

    /// Stick positions nearer the centre than this read as centred (0 to 1).
    static constexpr float kStickDeadZone = 0.15f;
    /// How far a stick or trigger must go to count as a press (0 to 1).
    static constexpr float kPressThreshold = 0.5f;

    SdlInputDevices(Controls controls, UiInput& ui);
    /// Closes the gamepads it opened.
    ~SdlInputDevices();
    SdlInputDevices(const SdlInputDevices&) = delete;
    SdlInputDevices& operator=(const SdlInputDevices&) = delete;

    /// The mapping in use.
    const Controls& controls() const { return controls_; }
    /// Takes new controls (held keys are kept and read through the new mapping).
    void setControls(Controls controls);

    /// Where the game's viewport is: `viewport` in output pixels, `pixelsPerPoint` output pixels per window
    /// coordinate (2 on a double-density screen), `windowPoints` the window's size in its coordinates.
    /// Pointers are reported to the touch buttons and the UI in viewport pixels (origin top-left).
    void setViewport(Rect viewport, Vec2 pixelsPerPoint, Vec2 windowPoints);
    /// The viewport pixel of a mouse button, mouse motion or finger event; none for other events.
    std::optional<Vec2> pointerPixel(const SDL_Event& event) const;

    /// Every SDL event as it arrives; events of other kinds are ignored.
    void handle(const SDL_Event& event);
    /// Once per fixed frame, after Input::beginFrame: writes the held actions and the stick. With
    /// `stickAsButtons` the stick presses the direction actions instead of moving the analog axes (a
    /// recording keeps actions only, so it must not depend on the analog value).
    void apply(bool stickAsButtons = false);
    /// Lets go of every key, button and pointer (focus lost).
    void releaseAll();
    /// The actions that went down since the last call, in order (menus the engine is not stepping for).
    std::vector<Action> takePresses();
    bool hasPresses() const { return !presses_.empty(); }

    /// The kind of device that last pressed something (keyboard until anything is used).
    Device lastUsed() const { return lastUsed_; }
    /// Whether the scene wants on-screen buttons (it has a character to steer); they are shown while this
    /// holds and a pointer was the last device used.
    void setTouchButtonsWanted(bool wanted);
    /// The on-screen buttons, for drawing (their layout follows setViewport).
    SdlTouchButtons& touchButtons() { return touch_; }
    const SdlTouchButtons& touchButtons() const { return touch_; }
    /// Gamepads connected now.
    int gamepadCount() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        std::set<std::string> held;
        /// -1 to 1, y up.
        Vec2 stick;
    };

    void use(Device device);
    /// A key, a button or the mapping changed: what the mapping holds is worked out again on the next frame.
    void heldChanged();
    void workOutHeld();
    /// What apply() writes, from the held keys and buttons, the taps, the touch buttons and the sticks.
    void workOutApplied(bool stickAsButtons);
    /// Shows the touch buttons while they are wanted and a pointer was used last.
    void showTouchButtons();
    void keyChanged(const std::string& key, bool down);
    void buttonChanged(Pad& pad, const std::string& button, bool down);
    void pointerDown(std::int64_t pointer, Vec2 pixel);
    void pointerMove(std::int64_t pointer, Vec2 pixel);
    void pointerUp(std::int64_t pointer, Vec2 pixel);
    void press(Action action);
    void padAdded(int deviceIndex);
    void padRemoved(std::int32_t instance);
    void padAxis(Pad& pad, int axis, std::int16_t value);
    Vec2 strongestStick() const;

    Controls controls_;
    UiInput& ui_;
    Rect viewport_{{0.0f, 0.0f}, {1280.0f, 720.0f}};
    Vec2 pixelsPerPoint_{1.0f, 1.0f};
    Vec2 windowPoints_{1280.0f, 720.0f};

    std::set<std::string> keys_;
    std::map<std::int32_t, Pad> pads_;
    SdlTouchButtons touch_;
    bool touchWanted_ = false;
    /// The pointer that the UI follows (the mouse or the first finger), while it is down.
    std::optional<std::int64_t> uiPointer_;
    std::array<bool, kAllActions.size()> tapped_{};
    /// The actions that held keys and buttons map to, as last worked out; valid while heldKnown_.
    std::array<bool, kAllActions.size()> mappedHeld_{};
    bool heldKnown_ = false;
    /// What apply() last wrote; valid while appliedKnown_: nothing it comes from changes without an
    /// event, a release, new controls or the touch buttons shown or hidden.
    std::array<bool, kAllActions.size()> applied_{};
    Vec2 appliedStick_;
    bool appliedAsButtons_ = false;
    bool appliedKnown_ = false;
    std::vector<Action> presses_;
    Device lastUsed_ = Device::Keyboard;
};

}  // namespace tenacts
