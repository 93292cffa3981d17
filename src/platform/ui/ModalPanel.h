// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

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

    ~ModalPanel() override { hide(); }

    /// True while any panel is shown (on an active object, enabled). Any time.
    static bool anyOpen() { return !shown_.empty(); }
    /// The panels shown now, in the order they were shown. Any time.
    static const std::vector<ModalPanel*>& shown() { return shown_; }
    /// Moves each time a panel is shown or hidden, so that what is worked out from the shown panels can
    /// be kept until then.
    static std::uint64_t shownStamp() { return shownStamp_; }

    void onEnable() override;
    void onDisable() override { hide(); }

private:
    void hide();

    static inline std::vector<ModalPanel*> shown_;
    static inline std::uint64_t shownStamp_ = 0;
};

}  // namespace tenacts
