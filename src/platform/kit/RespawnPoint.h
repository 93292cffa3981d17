// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/kit/PlatformerCharacter.h"

namespace tenacts {

/// A checkpoint: when the character touches its trigger it becomes the level manager's current respawn
/// point. Its position marks where the character's feet go on a respawn.
class RespawnPoint : public Component {
public:
    /// Public flag: the checkpoint has been reached. Others may read and set it (a chime on the first
    /// touch); the kit sets it itself only after the physics step's messages have all been delivered, so
    /// every trigger handler of that step still sees it unset on the first touch.
    bool reached = false;
    /// Authored: the side the character faces after respawning here.
    FacingSide facing = FacingSide::Right;

    void onTriggerEnter(Collider2D& other) override;
    void onUpdate() override;

private:
    bool touched_ = false;
};

}  // namespace tenacts
