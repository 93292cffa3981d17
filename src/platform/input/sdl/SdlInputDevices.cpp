// SPDX-License-Identifier: MIT
#include "platform/input/sdl/SdlInputDevices.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/UiInput.h"

namespace tenacts {
namespace {

// Turns SDL events into stored state, then turns that state into one set of held actions and one
// stick value per frame. handle() updates the key names, pads and pointers; a new press is noted
// both for the next frame and in a queue that takePresses() empties. Two flags guard cached
// results: heldKnown_ for what the mapping holds, and appliedKnown_ for the final answer built on
// top of it. Code that changes an input to either must clear its flag, or apply() goes on writing
// the old answer. Pointers are offered to the touch buttons first and reach the UI only if those
// decline.
constexpr float kAxisScale = 1.0f / 32767.0f;

// Indexes arrays of kAllActions.size() entries, so the values of Action must run from 0 without
// reaching that size.
std::size_t slot(Action a) {
    return static_cast<std::size_t>(a);
}

// The negative side has one step more than the positive: -32768 scales to just under -1, and the
// clamp brings it back.
float axisValue(std::int16_t raw) {
    return std::clamp(static_cast<float>(raw) * kAxisScale, -1.0f, 1.0f);
}

// Null when SDL has no name for the button, so callers must test it before making a string of it.
const char* buttonName(Uint8 button) {
    return SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
}

}  // namespace

// Lays the buttons out for the default 1280 by 720 viewport, so they have places even before the
// first setViewport().
SdlInputDevices::SdlInputDevices(Controls controls, UiInput& ui) : controls_(std::move(controls)), ui_(ui) {
    touch_.layout(viewport_.size);
}

// A Pad holds a bare pointer and does not close it itself. padRemoved() erases the entries it
// closes, so none is closed twice.
SdlInputDevices::~SdlInputDevices() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

void SdlInputDevices::setViewport(Rect viewport, Vec2 pixelsPerPoint, Vec2 windowPoints) {
    // Must compare before viewport_ is overwritten. A viewport that only moves needs no new
    // layout, because button places are relative to its corner.
    if (viewport.size != viewport_.size) touch_.layout(viewport.size);
    viewport_ = viewport;
    pixelsPerPoint_ = pixelsPerPoint;
    windowPoints_ = windowPoints;
    ui_.setWindowSize(viewport.size);
}

// With 2 pixels per point and a viewport starting at (100, 0), a mouse at (300, 200) gives (600,
// 400) - (100, 0) = (500, 400). Nothing is clamped, so a pointer outside the viewport gives
// negative or too large values.
std::optional<Vec2> SdlInputDevices::pointerPixel(const SDL_Event& e) const {
    auto fromPoints = [&](float x, float y) {
        return Vec2{x * pixelsPerPoint_.x, y * pixelsPerPoint_.y} - viewport_.min;
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return fromPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        case SDL_MOUSEMOTION:
            return fromPoints(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // Fingers come as fractions of the window.
            return fromPoints(e.tfinger.x * windowPoints_.x, e.tfinger.y * windowPoints_.y);
        default:
            return std::nullopt;
    }
}

void SdlInputDevices::handle(const SDL_Event& e) {
    // Whatever the event, what apply() writes is worked out again.
    appliedKnown_ = false;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Without this, a key still down after releaseAll() would be pressed again by its own
            // repeats.
            if (e.key.repeat) return;
            // Scancodes name places on the keyboard, so WASD stays under the left hand on any layout.
            const char* name = SDL_GetScancodeName(e.key.keysym.scancode);
            // SDL gives an empty name to keys it cannot name; they would all share one entry in
            // keys_.
            if (!name || !*name) return;
            if (e.type == SDL_KEYDOWN) use(Device::Keyboard);
            keyChanged(name, e.type == SDL_KEYDOWN);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index; for a removed one it is the instance
            // id that keys pads_.
            padAdded(e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            padRemoved(e.cdevice.which);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = pads_.find(e.cbutton.which);
            const char* name = buttonName(e.cbutton.button);
            if (it == pads_.end() || !name) return;
            if (e.type == SDL_CONTROLLERBUTTONDOWN) use(Device::Gamepad);
            buttonChanged(it->second, name, e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(e.caxis.which);
            if (it != pads_.end()) padAxis(it->second, e.caxis.axis, e.caxis.value);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; the finger events below are the ones followed.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            // pointerPixel() has a value for every event type that is dereferenced in this switch.
            pointerDown(SdlTouchButtons::kMouse, *pointerPixel(e));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
            pointerMove(SdlTouchButtons::kMouse, *pointerPixel(e));
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            pointerUp(SdlTouchButtons::kMouse, *pointerPixel(e));
            return;
        case SDL_FINGERDOWN:
            pointerDown(static_cast<std::int64_t>(e.tfinger.fingerId), *pointerPixel(e));
            return;
        case SDL_FINGERMOTION:
            pointerMove(static_cast<std::int64_t>(e.tfinger.fingerId), *pointerPixel(e));
            return;
        case SDL_FINGERUP:
            pointerUp(static_cast<std::int64_t>(e.tfinger.fingerId), *pointerPixel(e));
            return;
        default:
            return;
    }
}

// lastUsed_ must be set first, since showTouchButtons() reads it. Leaving the pointer hides the
// buttons and so drops the fingers on them.
void SdlInputDevices::use(Device device) {
    lastUsed_ = device;
    showTouchButtons();
}

void SdlInputDevices::setTouchButtonsWanted(bool wanted) {
    // Asked every turn: the other half of the answer, the device last used, follows it by itself.
    if (wanted == touchWanted_) return;
    touchWanted_ = wanted;
    showTouchButtons();
}

void SdlInputDevices::showTouchButtons() {
    const bool shown = touchWanted_ && lastUsed_ == Device::Pointer;
    // Asked at every use of a device: hidden buttons hold no pointer, so only a change has anything to do.
    if (shown == touch_.shown()) return;
    touch_.setShown(shown);
    // Hiding the buttons lets go of their pointers, which applied_ may still count as held.
    appliedKnown_ = false;
}

// Two taps within one frame set the same tapped_ flag but leave two entries in presses_.
void SdlInputDevices::press(Action action) {
    tapped_[slot(action)] = true;
    presses_.push_back(action);
}

void SdlInputDevices::keyChanged(const std::string& key, bool down) {
    heldChanged();
    if (!down) {
        keys_.erase(key);
        return;
    }
    // A key already down presses nothing again. If it goes down and up between two frames, keys_
    // no longer has it, but tapped_ still does.
    if (!keys_.insert(key).second) return;
    for (Action a : controls_.actionsForKey(key)) press(a);
}

void SdlInputDevices::buttonChanged(Pad& pad, const std::string& button, bool down) {
    heldChanged();
    if (!down) {
        pad.held.erase(button);
        return;
    }
    // A trigger sends many axis events on its way down: only the first past the threshold gets
    // through here. Each pad has its own set, so letting go on one pad leaves the same button held
    // on another.
    if (!pad.held.insert(button).second) return;
    for (Action a : controls_.actionsForButton(button)) press(a);
}

void SdlInputDevices::padAxis(Pad& pad, int axis, std::int16_t raw) {
    const float v = axisValue(raw);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            pad.stick.x = v;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            pad.stick.y = -v;  // SDL's y grows downwards
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
            // Triggers act as buttons named after their axis, so they can be mapped like any button.
            const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
            if (!name) return;
            const bool down = v >= kPressThreshold;
            if (down) use(Device::Gamepad);
            buttonChanged(pad, name, down);
            return;
        }
        default:
            return;
    }
    // Measured over both axes: (0.4, 0.4) has length 0.57 and counts, though neither axis reaches
    // 0.5 alone. Slight drift does not take over from another device.
    if (pad.stick.length() >= kPressThreshold) use(Device::Gamepad);
}

void SdlInputDevices::padAdded(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::write(std::string("GAMEPAD cannot be opened: ") + SDL_GetError());
        return;
    }
    // Later events name the pad by this instance id, while device indexes shift as pads come and
    // go.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.contains(id)) {
        // Pads present at start-up may be announced twice; opening again only added a reference.
        SDL_GameControllerClose(controller);
        return;
    }
    pads_[id].controller = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::write(std::string("GAMEPAD connected: ") + (name ? name : "unnamed"));
}

void SdlInputDevices::padRemoved(std::int32_t instance) {
    auto it = pads_.find(instance);
    if (it == pads_.end()) return;
    // The name is read before closing, as it belongs to the open controller.
    const char* name = SDL_GameControllerName(it->second.controller);
    Log::write(std::string("GAMEPAD disconnected: ") + (name ? name : "unnamed"));
    SDL_GameControllerClose(it->second.controller);
    // What it held is let go on the next frame, as if every button came up at once.
    pads_.erase(it);
    heldChanged();
}

void SdlInputDevices::pointerDown(std::int64_t pointer, Vec2 pixel) {
    // Comes before the hit test: this may be what shows the buttons, and hidden ones take no
    // pointer, so the very tap that reveals them can land on one.
    use(Device::Pointer);
    if (const std::optional<Action> hit = touch_.pointerDown(pointer, pixel)) {
        press(*hit);
        return;
    }
    if (uiPointer_) return;  // the UI follows one pointer at a time
    uiPointer_ = pointer;
    ui_.pointerDown(pixel);
}

void SdlInputDevices::pointerMove(std::int64_t pointer, Vec2 pixel) {
    // A pointer that began on a button stays owned even after sliding off all of them, so it never
    // turns into a UI drag halfway.
    if (touch_.owns(pointer)) {
        if (const std::optional<Action> now = touch_.pointerMove(pointer, pixel)) press(*now);
        return;
    }
    if (uiPointer_ == pointer) ui_.pointerMove(pixel);
}

void SdlInputDevices::pointerUp(std::int64_t pointer, Vec2 pixel) {
    if (touch_.pointerUp(pointer)) return;
    // Also ends here for a pointer whose button was hidden while it was down, and for extra
    // fingers the UI never followed.
    if (uiPointer_ != pointer) return;
    uiPointer_.reset();
    ui_.pointerUp(pixel);
}

// Picks the pad pushed furthest; zero with no pads. Lengths below 0.15 become zero, larger ones
// are not rescaled, and a corner such as (0.9, 0.9), length 1.27, is shortened to about (0.71,
// 0.71).
Vec2 SdlInputDevices::strongestStick() const {
    Vec2 best;
    for (const auto& [id, pad] : pads_) {
        if (pad.stick.lengthSquared() > best.lengthSquared()) best = pad.stick;
    }
    if (best.length() < kStickDeadZone) return {};
    return best.length() > 1.0f ? best.normalized() : best;
}

void SdlInputDevices::heldChanged() {
    heldKnown_ = false;
    appliedKnown_ = false;
}

void SdlInputDevices::workOutHeld() {
    // By name, through the mapping: done again only after a key, a button or the mapping changed, so a
    // steady frame makes no string look-up.
    for (Action a : kAllActions) {
        // One held source is enough, so releasing one of two keys mapped to the same action does
        // not release the action.
        bool held = false;
        for (const std::string& key : controls_.keys(a)) held = held || keys_.contains(key);
        for (const auto& [id, pad] : pads_) {
            for (const std::string& button : controls_.buttons(a)) held = held || pad.held.contains(button);
        }
        mappedHeld_[slot(a)] = held;
    }
    heldKnown_ = true;
}

void SdlInputDevices::apply(bool stickAsButtons) {
    if (!appliedKnown_ || stickAsButtons != appliedAsButtons_) workOutApplied(stickAsButtons);
    // Written every frame all the same (the front end may have pressed an action itself since), in one
    // store.
    Input::setAll(applied_, appliedStick_);
}

void SdlInputDevices::workOutApplied(bool stickAsButtons) {
    const Vec2 stick = strongestStick();
    // Must run before the loop, which reads mappedHeld_.
    if (!heldKnown_) workOutHeld();
    bool tapped = false;
    for (Action a : kAllActions) {
        tapped = tapped || tapped_[slot(a)];
        bool held = tapped_[slot(a)] || touch_.held(a) || mappedHeld_[slot(a)];
        if (stickAsButtons) {
            // A diagonal can press two at once: (0.6, -0.7) holds Right and Down, as y points up.
            held = held || (a == Action::Left && stick.x <= -kPressThreshold) ||
                   (a == Action::Right && stick.x >= kPressThreshold) ||
                   (a == Action::Down && stick.y <= -kPressThreshold) ||
                   (a == Action::Up && stick.y >= kPressThreshold);
        }
        applied_[slot(a)] = held;
    }
    // Taps are used up here, so each reaches a single apply().
    tapped_.fill(false);
    appliedStick_ = stickAsButtons ? Vec2{} : stick;
    appliedAsButtons_ = stickAsButtons;
    // A tap holds for this frame only: the next one lets go.
    appliedKnown_ = !tapped;
}

// keys_ and the pads store names, not actions, so only the look-up is redone. An action that
// becomes held this way makes no entry in presses_.
void SdlInputDevices::setControls(Controls controls) {
    controls_ = std::move(controls);
    heldChanged();
}

// Presses already queued stay for takePresses(). A stick reads as centred until its next axis
// event.
void SdlInputDevices::releaseAll() {
    heldChanged();
    keys_.clear();
    for (auto& [id, pad] : pads_) {
        pad.held.clear();
        pad.stick = {};
    }
    touch_.releaseAll();
    tapped_.fill(false);
    uiPointer_.reset();
}

std::vector<Action> SdlInputDevices::takePresses() {
    std::vector<Action> out;
    // The swap leaves presses_ empty, so each press is handed out once, whether or not apply() has
    // run.
    out.swap(presses_);
    return out;
}

}  // namespace tenacts
