// SPDX-License-Identifier: MIT
#include "platform/kit/LevelManager.h"

#include "platform/engine/Engine.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/kit/RespawnPoint.h"

namespace tenacts {
namespace {

// Places the character at level start, kills it when it falls too low and respawns it after a
// death. onStart records startFeet_, which respawnPlayer falls back on while no checkpoint is set.
// Deaths arrive through the shared diedEvent whatever their cause, and respawnPending_ keeps one
// delay routine running at a time.
Ref<LevelManager>& current() {
    static Ref<LevelManager> manager;
    return manager;
}

Vec3 feetOf(const PlatformerCharacter& c) {
    if (const CharacterMotor* m = c.motor()) {
        return {m->boundsCenter().x, m->boundsMin().y, c.transform().position().z};
    }
    return c.transform().position();
}

/// The height of feetOf, asked every frame: the collider's bottom only.
float feetHeightOf(const PlatformerCharacter& c) {
    if (const CharacterMotor* m = c.motor()) return m->boundsMin().y;
    return c.transform().position().y;
}

}  // namespace

LevelManager* LevelManager::instance() {
    return current().get();
}

PlatformerCharacter* LevelManager::character() const {
    if (PlatformerCharacter* authored = player.get()) return authored;
    // The scene is searched only while nothing is kept; an empty result is not remembered, so a
    // character that appears later is still found.
    if (!resolved_) {
        const auto all = Engine::current().findAll<PlatformerCharacter>();
        if (!all.empty()) resolved_ = all.front();
    }
    return resolved_.get();
}

void LevelManager::onCreate() {
    current() = this;
}

void LevelManager::onEnable() {
    PlatformerCharacter::diedEvent.add(*this, &LevelManager::onCharacterDied);
}

void LevelManager::onDisable() {
    PlatformerCharacter::diedEvent.remove(*this, &LevelManager::onCharacterDied);
    // Left set, it would make onCharacterDied ignore later deaths.
    respawnPending_ = false;  // hiding the manager ends its routine
}

void LevelManager::onStart() {
    PlatformerCharacter* c = character();
    if (!c) return;
    startFeet_ = startPoint ? startPoint->position() : feetOf(*c);
    c->respawnAt(startFeet_, c->initialFacing);
    PlatformerCharacter::revivedEvent.raise();
}

void LevelManager::onUpdate() {
    PlatformerCharacter* c = character();
    // Feet exactly at fallDeathHeight survive: with -100, only a height below that kills.
    if (!c || c->isDead() || feetHeightOf(*c) >= fallDeathHeight) return;
    if (CharacterHealth* h = c->health()) {
        h->kill();
    } else {
        c->die();
    }
}

void LevelManager::onCharacterDied() {
    const PlatformerCharacter* c = character();
    // The event does not say who died, so the manager checks its own character.
    if (!c || !c->isDead() || respawnPending_) return;
    respawnPending_ = true;
    startRoutine(respawnAfterDelay());
}

Routine LevelManager::respawnAfterDelay() {
    co_await WaitSeconds{respawnDelay};
    respawnPlayer();
}

void LevelManager::respawnPlayer() {
    // Cleared before the character check, so a failed respawn does not block the next one.
    respawnPending_ = false;
    PlatformerCharacter* c = character();
    if (!c) return;
    const RespawnPoint* point = checkpoint_.get();
    const Vec3 feet = point ? point->transform().position() : startFeet_;
    c->respawnAt(feet, point ? point->facing : c->initialFacing);
    PlatformerCharacter::revivedEvent.raise();
}

}  // namespace tenacts
