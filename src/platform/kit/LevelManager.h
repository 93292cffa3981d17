// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vec3.h"
#include "platform/kit/RespawnPoint.h"

namespace tenacts {

class PlatformerCharacter;
class RespawnPoint;

/// Places the player's character at the level's start on the first frame and, after each death, at the
/// last checkpoint reached (or the start) once respawnDelay has passed. Each placement restores full
/// health and raises PlatformerCharacter::revivedEvent. One per level; the last created is `instance()`.
class LevelManager : public Component {
public:
    /// The level manager of the running scene (the one created last that still exists), or null.
    static LevelManager* instance();

    /// Authored, optional: the character; null = the first PlatformerCharacter in the scene.
    Ref<PlatformerCharacter> player;
    /// Authored, optional: where the feet go at the start; null = where the character stands.
    Ref<Transform> startPoint;
    /// seconds of game time between a death and the respawn
    float respawnDelay = 0.5f;
    /// world units: a living character whose feet fall below this height is killed (a bottomless pit)
    float fallDeathHeight = -100.0f;

    PlatformerCharacter* character() const;
    RespawnPoint* currentCheckpoint() const { return checkpoint_.get(); }
    /// Makes `point` the one to respawn at (called by RespawnPoint when the character touches it).
    void setCurrentCheckpoint(RespawnPoint& point) { checkpoint_ = point; }
    /// Places the character at the current checkpoint (or the start) now and raises the revived event.
    void respawnPlayer();
    bool isRespawnPending() const { return respawnPending_; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;

private:
    void onCharacterDied();
    Routine respawnAfterDelay();

    mutable Ref<PlatformerCharacter> resolved_;
    Ref<RespawnPoint> checkpoint_;
    Vec3 startFeet_;
    bool respawnPending_ = false;
};

}  // namespace tenacts
