// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scenes/AuthoredEvent.h"
#include "platform/ui/Selectable.h"

namespace tenacts {

/// A pressable area: its face is an Image on the same object (and its caption a label below it);
/// the button itself draws only the focus frame. A click is a press and release over it, or Confirm
/// while it has the focus.
class Button : public Selectable {
public:
    /// The calls bound when the scene is authored, run on each click.
    AuthoredEvent onClick;

    /// Clicks the button as a player would: runs onClick, unless the button is not interactable
    /// or not shown.
    void click();

    void pointerUp(bool inside) override;
    void submit() override { click(); }
};

}  // namespace tenacts
