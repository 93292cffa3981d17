// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"
#include "platform/ui/UiChanges.h"
#include "platform/ui/UiWidget.h"

namespace tenacts {

class UiInput;

/// The base of the controls a player can press or focus (buttons, sliders, toggles). UiInput sends
/// it the pointer and the focus keys; it draws a frame around itself while it has the focus.
class Selectable : public UiWidget {
public:
    /// Off: the control ignores presses and focus and shows itself dimmed.
    bool interactable() const { return interactable_; }
    void setInteractable(bool value) { UiChanges::set(interactable_, value); }
    /// The focus frame's colour.
    Color focusColor() const { return focusColor_; }
    void setFocusColor(Color value) { UiChanges::set(focusColor_, value); }

    /// Interactable, enabled and on a shown object: what a player can use right now.
    bool isInteractable() const { return interactable_ && isActiveAndEnabled(); }
    /// Has the keyboard and gamepad focus (UiInput).
    bool isFocused() const { return focused_; }
    /// The pointer went down on it and has not been released.
    bool isPressed() const { return pressed_; }
    /// `base` as this control's faces show it: darker while pressed, faded while not interactable.
    Color stateTint(Color base) const;

    // What UiInput tells the control; window pixels throughout.
    /// The pointer went down on this control.
    virtual void pointerDown(const UiFrame& /*frame*/, Vec2 /*pixel*/) {}
    /// The pointer moved while held after going down on this control (wherever it is now).
    virtual void pointerDrag(const UiFrame& /*frame*/, Vec2 /*pixel*/) {}
    /// The pointer was released; `inside` when over this control (and nothing above it).
    virtual void pointerUp(bool /*inside*/) {}
    /// Confirm was pressed while focused.
    virtual void submit() {}
    /// Left (-1) or Right (+1) while focused; true when the control used it (a slider moves),
    /// false to let the focus move on.
    virtual bool adjust(int /*direction*/) { return false; }

    /// The focus frame; controls that draw themselves call this last.
    void draw(const UiFrame& frame, CommandWriter& out) const override;

private:
    friend class UiInput;
    void setFocused(bool value) { UiChanges::set(focused_, value); }
    void setPressed(bool value) { UiChanges::set(pressed_, value); }

    bool interactable_ = true;
    Color focusColor_{1.0f, 0.85f, 0.25f, 1.0f};
    bool focused_ = false;
    bool pressed_ = false;
};

}  // namespace tenacts
