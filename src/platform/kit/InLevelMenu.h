// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/scenes/AuthoredEvent.h"

namespace tenacts {

/// The menu the Menu action (Esc, a gamepad's start, the touch menu button) opens during play: it shows
/// its panel and pauses the scene's game flow, and closes the same way or through a bound button.
class InLevelMenu : public Component {
public:
    /// The panel shown while the menu is open (hidden when the scene starts).
    Ref<GameObject> panel;
    /// What else closing does (the scene hides the screens opened from the menu, such as options).
    AuthoredEvent onClose;

    /// Bindable: open, close, or switch the menu.
    void Open();
    void Close();
    void Toggle();
    bool isOpen() const { return open_; }

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

private:
    bool open_ = false;
};

}  // namespace tenacts
