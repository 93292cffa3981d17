// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/scenes/AuthoredEvent.h"

namespace tenacts {

/// A screen that takes the player's menu keys while it is shown (options, trophies, a prompt, the
/// in-level menu): the keyboard and gamepad focus stays inside the topmost one, Back closes it, and
/// the character gets no input until every such panel is closed again.
class ModalPanel : public Component {
public:
    /// What Back does; when nothing is bound, Back hides the panel's object.
    AuthoredEvent onBack;

    /// Bindable: Back, as the Back key does it.
    void Close();

    /// True while any panel is shown (on an active object, enabled). Any time.
    static bool anyOpen() { return openCount_ > 0; }

    void onEnable() override { ++openCount_; }
    void onDisable() override { --openCount_; }

private:
    static inline int openCount_ = 0;
};

}  // namespace tenacts
