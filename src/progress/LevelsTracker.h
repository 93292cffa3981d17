// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// Remembers the name of the scene now loaded and of the one before it, for the whole run. Every scene
/// brings a copy; the first one stays across loads and each later copy tells it about its scene and goes.
class LevelsTracker : public Component {
public:
    /// The single live tracker.
    static inline Ref<LevelsTracker> init;

    /// The scene now loaded ("" before the first check).
    std::string CurrentLevel;
    /// The scene loaded before it ("" until a second scene was loaded).
    std::string PreviousLevel;

    /// Shifts the scene names and, 0.2 s later, hides the banner when the map was entered from the menu.
    void CheckForLevel();

    void onCreate() override;

private:
    Routine bannerCheck();
};

}  // namespace tenacts
