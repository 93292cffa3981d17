// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

namespace tenacts {

/// A wind zone: every physics step the player spends in its trigger they are moved by WindDirection,
/// directly rather than through physics; the character's motor keeps them out of walls.
class WinArea : public Component {
public:
    /// World units per second, x and y, along the player's own axes.
    Vec2 WindDirection;

    void onTriggerStay(Collider2D& other) override;
};

}  // namespace tenacts
