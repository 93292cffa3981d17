// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace tenacts {

/// The game's flow signals: the next-level call and event, and pausing. Pausing sets the time scale to
/// 0 and back. The manager listens to its own pause-toggle event, so anything that raises the event
/// toggles the pause. One per scene; the last created is `instance()`.
class GameFlowManager : public Component {
public:
    /// Raised by nextLevel() (when it has listeners).
    static inline Event<> nextLevelEvent;
    /// Raising it toggles the pause of the running scene's manager.
    static inline Event<> pauseToggleEvent;

    /// The manager of the running scene, or null.
    static GameFlowManager* instance();

    /// Raises nextLevelEvent if it has listeners; does nothing else (it loads no scene).
    void nextLevel();
    /// Raises pauseToggleEvent (this manager, among the listeners, flips the pause).
    void togglePause();
    /// Time scale 0 (the scale before is kept for unpause). Nothing when already paused.
    void pause();
    /// The time scale from before the pause. Nothing when not paused.
    void unpause();
    bool isPaused() const { return paused_; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void onPauseToggle();

    bool paused_ = false;
    float scaleBeforePause_ = 1.0f;
};

}  // namespace tenacts
