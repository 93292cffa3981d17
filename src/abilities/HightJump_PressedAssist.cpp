// SPDX-License-Identifier: MIT
#include "abilities/HightJump_PressedAssist.h"

#include "abilities/LogNumber.h"
#include "feedback/AudioSystem.h"
#include "feedback/NotificationScript.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/kit/WallClingAbility.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Animator.h"
#include "platform/services/PreferencesStore.h"
#include "progress/TrophoiesAndProgressSystem.h"

namespace tenacts {
namespace {

// Hurts the character for long falls and for being squeezed against the ground. Each update reads
// the animator's grounded flag: in the air it raises the reference height JumpY, and on the first
// grounded frame EndJump compares the landing with it. While grounded, contact overhead builds up
// PressingTime until crushed() runs. Both paths end in damage(), and a revival resets the
// reference height through the static event.
constexpr int kDamage = 10;
/// seconds pressed from above before each crush damage
constexpr float kCrushTime = 0.4f;
/// The landing ray starts a unit above the character and reaches seven below it.
constexpr float kRayRise = 1.0f;
constexpr float kRayLength = 8.0f;

}  // namespace

void HightJump_PressedAssist::onStart() {
    PlatformerCharacter::revivedEvent.add(*this, &HightJump_PressedAssist::dead);
    started_ = true;
    Clining = getComponent<WallClingAbility>();
    Controller = getComponent<CharacterMotor>();
    character = getComponent<PlatformerCharacter>();
    health = getComponent<CharacterHealth>();
    Anim = character ? character->animator() : nullptr;
    if (Animator* anim = Anim.get()) {
        grounded_ = anim->boolId("Grounded");
        gripping_ = anim->boolId("Gripping");
    }
    // Read once here, so the notification and the trophy reload stay limited to the first crush
    // across sessions.
    isPressed = PreferencesStore::shared().getInt("Pressed") > 0;
}

// Shown again after being hidden: listen again, or a revival would keep the old reference height.
void HightJump_PressedAssist::onEnable() {
    // Until onStart has run there is no subscription to renew; after that, removing before adding
    // keeps a single registration.
    if (!started_) return;
    PlatformerCharacter::revivedEvent.remove(*this, &HightJump_PressedAssist::dead);
    PlatformerCharacter::revivedEvent.add(*this, &HightJump_PressedAssist::dead);
}

void HightJump_PressedAssist::onDisable() {
    PlatformerCharacter::revivedEvent.remove(*this, &HightJump_PressedAssist::dead);
}

void HightJump_PressedAssist::onDestroy() {
    PlatformerCharacter::revivedEvent.remove(*this, &HightJump_PressedAssist::dead);
}

// The character is on this object: its position is ours.
float HightJump_PressedAssist::characterY() const {
    return transform().position().y;
}

void HightJump_PressedAssist::ResetHight() {
    JumpY = characterY();
}

// Without this, a character revived in mid-air below its old peak would have its landing measured
// from that peak.
void HightJump_PressedAssist::dead() {
    ResetHight();
}

void HightJump_PressedAssist::onUpdate() {
    // Without its animator there is nothing to read the character's state from.
    if (!Anim) return;
    const float y = characterY();
    if (Anim->getBool(grounded_)) {
        if (StartJump) EndJump();
        const CharacterMotor* motor = Controller.get();
        if (motor && motor->collisionState().isCollidingAbove && motor->lastObjectAbove()) {
            // Time is tested before it is added, so damage comes on the frame after the limit is
            // reached: with frames of 0.25 s the timer goes 0.25, 0.5, and the third frame
            // crushes.
            if (PressingTime < kCrushTime) {
                PressingTime += Time::deltaTime();
            } else {
                crushed();
            }
        } else {
            PressingTime = 0.0f;
        }
        return;
    }
    if (!StartJump) StartTheJump();
    // Clinging and gripping set the height even when it is lower than before, whereas free flight
    // can only raise it.
    if (const WallClingAbility* cling = Clining.get(); cling && cling->isClinging()) JumpY = y;
    if (y > JumpY) JumpY = y;
    if (Anim->getBool(gripping_)) JumpY = y;
}

void HightJump_PressedAssist::StartTheJump() {
    StartJump = true;
    JumpY = characterY();
}

void HightJump_PressedAssist::EndJump() {
    StartJump = false;
    const Vec3 at = transform().position();
    const float y = at.y;
    // Tested before the height check, so a trampoline landing brings neither damage nor the
    // landing sound.
    const RaycastHit2D hit = Physics2D::raycast({at.x, y + kRayRise}, {0.0f, -2.0f}, kRayLength, mask);
    if (hit && hit.collider->gameObject().compareTag("Trampoline")) return;
    // With JumpY 12 and MaxYFall 7 the limit is 5: landing at 4 hurts and logs -8, landing at
    // exactly 5 does not.
    if (y < JumpY - MaxYFall) {
        Log::write("dead " + logNumber(y - JumpY));
        damage();
        return;
    }
    if (AudioSystem* sounds = AudioSystem::init.get()) sounds->PlaySound("land");
}

void HightJump_PressedAssist::crushed() {
    damage();
    // Starting again from zero makes continued pressing hurt repeatedly, once per full interval;
    // only the steps after the isPressed test happen once.
    PressingTime = 0.0f;
    if (isPressed) return;
    if (NotificationScript* notes = NotificationScript::init.get()) notes->ShowNotification("Heads", "");
    PreferencesStore::shared().setInt("Pressed", 1);
    isPressed = true;
    if (TrophoiesAndProgressSystem* trophies = TrophoiesAndProgressSystem::init.get()) trophies->Load();
}

void HightJump_PressedAssist::damage() {
    if (CharacterHealth* h = health.get()) h->damage(kDamage, &gameObject(), 1.0f, 1.0f, {1.0f, 1.0f, 1.0f});
}

}  // namespace tenacts
