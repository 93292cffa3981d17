// SPDX-License-Identifier: MIT
#include "abilities/CannonSupport.h"

#include <fmt/format.h>

#include "abilities/LogNumber.h"
#include "abilities/SwimmingScript.h"
#include "feedback/AudioSystem.h"
#include "objects/GunScript.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/HorizontalMovementAbility.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/kit/PlayerInput.h"
#include "platform/physics/Collider2D.h"

namespace tenacts {

namespace {

/// seconds inside before the shot is allowed
constexpr float kSeatedLock = 0.5f;
/// seconds after a shot during which no cannon takes the character in
constexpr float kEntryLock = 0.3f;
/// seconds of flight after which walking comes back at the latest
constexpr float kLongestFlight = 0.6f;

}  // namespace

CannonSupport::CannonSupport() : CannonForce(20.0f) {}

void CannonSupport::onStart() {
    _Controller = getComponent<CharacterMotor>();
    _Character = getComponent<PlatformerCharacter>();
    horizontalMove = getComponent<HorizontalMovementAbility>();
    swimming = getComponent<SwimmingScript>();
    setActiveIfLinked(GunPlayer, false);
    setActiveIfLinked(MainPlayer, true);
    setActiveIfLinked(PlayerPortale, false);
}

void CannonSupport::onTriggerEnter(Collider2D& other) {
    const GameObject& piece = other.gameObject();
    if (piece.compareTag("Cannon") && !inCannon && !CantEnter) EnterCannon(other);
    if (piece.compareTag("Arrival")) {
        setActiveIfLinked(GunPlayer, false);
        setActiveIfLinked(MainPlayer, false);
        setActiveIfLinked(PlayerPortale, true);
    }
}

void CannonSupport::EnterCannon(Collider2D& mouth) {
    // A mouth authored without its cannon (or a cannon without its seat) would hold the character
    // for good: nothing could ever fire it out.
    GunScript* gun = mouth.gameObject().getComponentInParent<GunScript>();
    if (!gun || !gun->CannonPos) return;
    CanControl = false;
    Gun = gun;
    gun->Enter = true;
    if (CharacterMotor* motor = _Controller.get()) motor->setEnabled(false);
    if (PlatformerCharacter* character = _Character.get()) character->setEnabled(false);
    inCannon = true;
    setActiveIfLinked(MainPlayer, false);
    setActiveIfLinked(GunPlayer, true);
    startRoutine(InCannonCoolDown());
    AudioSystem::playNamed("cannon_Enter");
}

void CannonSupport::onUpdate() {
    if (!inCannon) return;
    const GunScript* gun = Gun.get();
    const Transform* seat = gun ? gun->CannonPos.get() : nullptr;
    if (!seat) return;
    transform().setPosition(seat->position());
    if (GameObject* look = GunPlayer.get()) {
        look->transform().setUp(seat->up());
        look->transform().setPosition(seat->position());
    }
    PlayerInput* in = input();
    const bool fire = in && (in->vertical() > 0.0f || in->jumpButtonDown());
    if (fire && CanControl) Shoot();
}

void CannonSupport::Shoot() {
    const GunScript* gun = Gun.get();
    const Transform* seat = gun ? gun->CannonPos.get() : nullptr;
    if (!seat) return;
    // Enabling the character again hands it back with no pending jump press, so the press that fired
    // does not also jump.
    ExitCannon();
    if (HorizontalMovementAbility* walk = horizontalMove.get()) walk->setEnabled(false);
    const Vec3 launch = seat->up() * CannonForce;
    Log::write(fmt::format("({}, {}, {})", logNumber(launch.x), logNumber(launch.y), logNumber(launch.z)));
    if (CharacterMotor* motor = _Controller.get()) {
        // The contacts found at the seat (the ground under a low mouth) are not the flight's: without
        // this the flight would end, walking back, before it began.
        motor->resetMotion();
        motor->setForce(launch.xy());
    }
    if (PlatformerCharacter* character = _Character.get()) character->setAnimatorBool("Grounded", false);
    AudioSystem::playNamed("cannon_fire");
    startRoutine(CoolDown());
    startRoutine(ResetHorizontals());
}

void CannonSupport::ExitCannon() {
    CantEnter = true;
    if (GunScript* gun = Gun.get()) gun->Enter = false;
    if (CharacterMotor* motor = _Controller.get()) motor->setEnabled(true);
    if (PlatformerCharacter* character = _Character.get()) character->setEnabled(true);
    inCannon = false;
    setActiveIfLinked(MainPlayer, true);
    setActiveIfLinked(GunPlayer, false);
    CanControl = false;
}

void CannonSupport::resetAbility() {
    // Without this a character that dies in a barrel would come back at its checkpoint only to be pulled
    // back to the seat, taken over; one that dies in a flight would respawn unable to walk for a moment.
    stopAllRoutines();
    if (inCannon) ExitCannon();
    CantEnter = false;
    CanControl = false;
    if (HorizontalMovementAbility* walk = horizontalMove.get()) walk->setEnabled(true);
}

Routine CannonSupport::CoolDown() {
    co_await WaitSeconds{kEntryLock};
    CantEnter = false;
}

Routine CannonSupport::InCannonCoolDown() {
    co_await WaitSeconds{kSeatedLock};
    CanControl = true;
}

Routine CannonSupport::ResetHorizontals() {
    float checkForTime = 0.0f;
    bool grounded = false;
    bool inWater = false;
    while (!inWater && !grounded && checkForTime < kLongestFlight) {
        co_await EndOfFrame{};
        checkForTime += Time::deltaTime();
        // The motor's contact is what the animator's "Grounded" shows, read without a look-up by name.
        const CharacterMotor* motor = _Controller.get();
        grounded = motor && motor->isGrounded();
        const SwimmingScript* swimmer = swimming.get();
        inWater = swimmer && swimmer->isSwimming;
        Log::write("here");
    }
    if (HorizontalMovementAbility* walk = horizontalMove.get()) walk->setEnabled(true);
}

}  // namespace tenacts
