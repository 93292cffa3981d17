// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// The menu holder of a scene: owns its settings panel and its trophies panel and shows or hides them.
class GameUI : public Component {
public:
    /// The first menu holder still alive; a new scene's holder takes over once the old one is gone.
    static inline Ref<GameUI> Init;

    /// The settings panel (it holds the options screen).
    Ref<GameObject> SettingUI;
    /// The trophies panel.
    Ref<GameObject> TrophiesUI;

    void ShowSettings(bool show);
    void ShowTrophies(bool show);

    void onCreate() override;
};

}  // namespace tenacts
