// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// One per level: knows the level's number and saves its finish (rank, time, unlock mark, hub start).
class SaveLastAct : public Component {
public:
    /// The one created last.
    static inline Ref<SaveLastAct> init;

    /// This level's number N (1 to 10).
    int LevelNum = 0;

    /// Saves the finish, then makes the kit's next-level call. Bound to the level's finish.
    void SetLastAct();
    /// Marks this level's challenge as passed.
    void PassChallange();

    void onCreate() override;
    void onStart() override;
};

}  // namespace tenacts
