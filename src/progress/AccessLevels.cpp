// SPDX-License-Identifier: MIT
#include "progress/AccessLevels.h"

#include "objects/GlassScript.h"
#include "platform/kit/JumpAbility.h"
#include "platform/kit/LevelExit.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/physics/Collider2D.h"
#include "platform/services/PreferencesStore.h"
#include "progress/ActScript.h"

namespace tenacts {

// Turns the hub character's trigger contacts into actions, using two components looked up once at
// start. Enter and exit only toggle the hint, while the stay handler keeps testing the crouch, so
// crouching after stepping in still works.
void AccessLevels::onStart() {
    character = getComponent<PlatformerCharacter>();
    jump = getComponent<JumpAbility>();
    setActiveIfLinked(EnterText, false);
}

void AccessLevels::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().compareTag("ActEnter")) setActiveIfLinked(EnterText, true);
}

void AccessLevels::onTriggerExit(Collider2D& other) {
    if (other.gameObject().compareTag("ActEnter")) setActiveIfLinked(EnterText, false);
}

void AccessLevels::onTriggerStay(Collider2D& other) {
    GameObject& piece = other.gameObject();
    // Nothing remembers a request: the exit is asked again each step until the scene changes, and the
    // loader ignores the repeats while its fade runs.
    if (piece.compareTag("ActEnter") && isCrouching()) {
        if (ActScript* portal = piece.getComponent<ActScript>()) {
            portal->OpenLevel();
            // Stored beside the "LastPlayerLevel" that OpenLevel writes; both are set before the
            // exit below is asked to leave.
            PreferencesStore::shared().setInt("LastAct1", portal->LevelNumber);
        }
        if (LevelExit* exit = piece.getComponent<LevelExit>()) exit->goToTargetScene();
    }
    if (piece.compareTag("Glass") && isCrouching()) {
        // Without a jump ability the glass is never hit, however long the character crouches on
        // it.
        const JumpAbility* ability = jump.get();
        if (ability && ability->isInCoyoteTime()) {
            if (GlassScript* glass = piece.getComponent<GlassScript>()) glass->HitGlass();
        }
    }
}

// With no character linked this reads as not crouching, so neither portals nor glass react.
bool AccessLevels::isCrouching() const {
    const PlatformerCharacter* c = character.get();
    return c && c->movementState() == MovementState::Crouching;
}

}  // namespace tenacts
