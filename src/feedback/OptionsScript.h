// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace tenacts {

/// The options screen. For now it carries only the settings-changed notice, which must exist before any
/// options screen does and outlive every scene; the screen's controls join this class later.
class OptionsScript : public Component {
public:
    /// The settings-changed notice: raised after settings are saved or mute is toggled. Listeners
    /// (AudioSystem, GamePlayUI, LevelValues) add and remove themselves with their component as owner.
    static inline Event<> onOptionChanges;

    /// Raises the notice once when it has a listener, and does nothing else; LevelValues calls it right
    /// after it stores "Mute".
    static void saveMute();
};

}  // namespace tenacts
