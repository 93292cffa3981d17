// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/scenes/AuthoredEvent.h"
#include "platform/ui/Selectable.h"

namespace tenacts {

/// An on/off switch. A click (press and release over it, or Confirm while focused) flips it; every
/// change runs onValueChanged with the new state (a bool) as the sender's value.
class Toggle : public Selectable {
public:
    /// The calls bound when the scene is authored; dynamic ones get the new state.
    AuthoredEvent onValueChanged;
    /// Shown while on and hidden while off (a check mark image); without one the toggle draws its
    /// own box and check.
    const Ref<GameObject>& graphic() const { return graphic_; }
    void setGraphic(const Ref<GameObject>& value) { UiChanges::set(graphic_, value); }
    Color boxColor() const { return boxColor_; }
    void setBoxColor(Color value) { UiChanges::set(boxColor_, value); }
    Color checkColor() const { return checkColor_; }
    void setCheckColor(Color value) { UiChanges::set(checkColor_, value); }

    /// The current state.
    bool isOn() const { return isOn_; }
    /// Sets the state; when it changes, runs onValueChanged once.
    void setIsOn(bool on);
    /// The same without running onValueChanged (loading stored settings into the control).
    void setIsOnWithoutNotify(bool on);
    /// For scene loading only: keeps the state; onCreate shows or hides the graphic to match, once
    /// every link of the scene is resolved.
    void setAuthoredIsOn(bool on) { UiChanges::set(isOn_, on); }

    void onCreate() override { showGraphic(); }
    void pointerUp(bool inside) override;
    void submit() override;
    void draw(const UiFrame& frame, CommandWriter& out) const override;

private:
    void showGraphic();

    Ref<GameObject> graphic_;
    Color boxColor_{0.18f, 0.2f, 0.26f, 1.0f};
    Color checkColor_ = Color::white();
    bool isOn_ = false;
};

}  // namespace tenacts
