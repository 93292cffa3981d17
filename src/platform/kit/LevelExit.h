// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/scenes/AuthoredEvent.h"

namespace tenacts {

/// A way out of the scene: goToTargetScene() sets the time scale back to 1 and goes to targetScene
/// through the LevelLoader (with its fade and save step), or loads it directly when no loader exists.
/// With activateOnTouch it does so when the character enters its trigger.
class LevelExit : public Component {
public:
    /// Authored (or set by the game): the scene to go to, by name.
    std::string targetScene;
    /// Authored: the character entering this object's trigger uses the exit (off: only goToTargetScene).
    bool activateOnTouch = true;
    /// Authored: runs each time the exit is used, before the scene change is asked for; not while the
    /// loader is already fading out or loading, when the exit is not used.
    AuthoredEvent onExit;

    /// Goes to targetScene. Any time; an empty name logs a line naming this object and does nothing.
    void goToTargetScene();

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace tenacts
