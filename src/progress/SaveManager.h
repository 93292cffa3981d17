// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// A scene service that raises the unlock mark on request (authored events).
class SaveManager : public Component {
public:
    /// The first one still alive.
    static inline Ref<SaveManager> init;

    /// Raises the stored "LevelNum" to `LevelNum` when it is lower; never lowers it.
    void UnlockLevel(int LevelNum);
    /// Does nothing; kept for authored events bound to it.
    void ChallangeDone() {}

    void onCreate() override;

private:
    int UnlockedLevel = 0;
};

}  // namespace tenacts
