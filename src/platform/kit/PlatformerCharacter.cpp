// SPDX-License-Identifier: MIT
#include "platform/kit/PlatformerCharacter.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/kit/AbilityBase.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/GripAbility.h"
#include "platform/kit/HorizontalMovementAbility.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/WallClingAbility.h"
#include "platform/render/Animator.h"

namespace tenacts {
namespace {

// Below this horizontal speed (units per second) a grounded character counts as standing.
constexpr float kWalkingSpeed = 0.05f;

// The booleans the kit keeps; "RotatingGrip" is the game's and only seeded here.
constexpr const char* kKitBools[] = {"Grounded", "Alive",   "Idle",         "Walking", "Crouching",
                                     "Jumping",  "Falling", "WallClinging", "Gripping"};

}  // namespace

void PlatformerCharacter::onCreate() {
    facing_ = initialFacing;
    if (!animator()) animator_ = gameObject().addComponent<Animator>();
    for (const char* name : kKitBools) setAnimatorBool(name, false);
    setAnimatorBool("Alive", true);
    if (!animator_->hasParameter("RotatingGrip")) setAnimatorBool("RotatingGrip", false);
}

void PlatformerCharacter::onStart() {
    started_ = true;
    if (rotateModelOnDirectionChange) turnModelToward(facing_);
    refreshAnimator();
}

void PlatformerCharacter::onEnable() {
    if (started_) resumeControl();
}

void PlatformerCharacter::onDisable() {
    // Presses made while taken over are the taker's.
    if (PlayerInput* in = linkedInput()) in->dropJumpPresses();
}

void PlatformerCharacter::resumeControl() {
    if (PlayerInput* in = linkedInput()) in->dropJumpPresses();
    if (CharacterMotor* m = motor()) m->refreshContacts();
    if (!dead_) settleState();
    refreshAnimator();
}

void PlatformerCharacter::face(FacingSide side) {
    if (side == facing_) return;
    facing_ = side;
    if (rotateModelOnDirectionChange) turnModelToward(side);
}

void PlatformerCharacter::turnModelToward(FacingSide side) {
    GameObject* model = characterModel.get();
    if (!model) return;
    model->transform().setLocalEulerAngles(side == FacingSide::Right ? modelRotationRight
                                                                     : modelRotationLeft);
}

Animator* PlatformerCharacter::animator() const {
    if (animator_) return animator_.get();
    if (Animator* authored = characterAnimator.get()) {
        animator_ = authored;
    } else if (const GameObject* model = characterModel.get();
               model && model->getComponentInChildren<Animator>(true)) {
        animator_ = model->getComponentInChildren<Animator>(true);
    } else {
        animator_ = getComponent<Animator>();
    }
    return animator_.get();
}

bool PlatformerCharacter::animatorBool(std::string_view name) const {
    const Animator* a = animator();
    return a && a->getBool(name);
}

void PlatformerCharacter::setAnimatorBool(std::string_view name, bool value) {
    if (Animator* a = animator()) a->setBool(name, value);
}

PlayerInput* PlatformerCharacter::linkedInput() const {
    if (PlayerInput* authored = input.get()) return authored;
    return getComponent<PlayerInput>();
}

CharacterMotor* PlatformerCharacter::motor() const {
    return getComponent<CharacterMotor>();
}
CharacterHealth* PlatformerCharacter::health() const {
    return getComponent<CharacterHealth>();
}

std::vector<AbilityBase*> PlatformerCharacter::abilities() const {
    return gameObject().getComponents<AbilityBase>();
}

void PlatformerCharacter::onUpdate() {
    // Paused: nothing moves, turns or counts down, whatever is pressed.
    if (Time::deltaTime() <= 0.0f) return;
    if (dead_) {
        refreshAnimator();
        return;
    }
    runFrame();
}

void PlatformerCharacter::runFrame() {
    PlayerInput* in = linkedInput();
    const std::vector<AbilityBase*> list = abilities();
    for (AbilityBase* a : list) a->setInputLink(in);

    for (AbilityBase* a : list) {
        if (a->isActiveAndEnabled()) a->earlyProcessAbility();
    }
    for (AbilityBase* a : list) {
        if (a->isActiveAndEnabled()) a->processAbility();
    }
    if (CharacterMotor* m = motor(); m && m->isActiveAndEnabled()) m->move();
    for (AbilityBase* a : list) {
        if (a->isActiveAndEnabled()) a->lateProcessAbility();
    }
    settleState();
    refreshAnimator();
}

void PlatformerCharacter::settleState() {
    const CharacterMotor* m = motor();
    const auto* grip = getComponent<GripAbility>();
    const auto* cling = getComponent<WallClingAbility>();
    const auto* walk = getComponent<HorizontalMovementAbility>();
    const bool grounded = m && m->isGrounded();
    const Vec2 speed = m ? m->speed() : Vec2{};
    if (grip && grip->isGripping()) {
        movementState_ = MovementState::Gripping;
    } else if (cling && cling->isClinging() && !grounded) {
        movementState_ = MovementState::WallClinging;
    } else if (grounded) {
        if (walk && walk->isCrouching()) {
            movementState_ = MovementState::Crouching;
        } else {
            movementState_ = std::abs(speed.x) > kWalkingSpeed ? MovementState::Walking : MovementState::Idle;
        }
    } else {
        movementState_ = speed.y > 0.0f ? MovementState::Jumping : MovementState::Falling;
    }
}

void PlatformerCharacter::refreshAnimator() {
    const CharacterMotor* m = motor();
    setAnimatorBool("Grounded", m && m->isGrounded());
    setAnimatorBool("Alive", !dead_);
    setAnimatorBool("Idle", movementState_ == MovementState::Idle);
    setAnimatorBool("Walking", movementState_ == MovementState::Walking);
    setAnimatorBool("Crouching", movementState_ == MovementState::Crouching);
    setAnimatorBool("Jumping", movementState_ == MovementState::Jumping);
    setAnimatorBool("Falling", movementState_ == MovementState::Falling);
    setAnimatorBool("WallClinging", movementState_ == MovementState::WallClinging);
    setAnimatorBool("Gripping", movementState_ == MovementState::Gripping);
}

void PlatformerCharacter::die() {
    if (dead_) return;
    dead_ = true;
    if (auto* grip = getComponent<GripAbility>()) grip->release();
    if (CharacterMotor* m = motor()) m->resetMotion();
    refreshAnimator();
    diedEvent.raise();
}

void PlatformerCharacter::respawnAt(Vec3 feet, FacingSide side) {
    for (AbilityBase* a : abilities()) a->resetAbility();
    Transform& t = transform();
    CharacterMotor* m = motor();
    Vec3 position = feet;
    position.z = t.position().z;
    if (m) {
        // The spawn point marks the feet: put the bottom centre of the collider there.
        const Vec3 now = t.position();
        const Vec2 bottomCenter{m->boundsCenter().x, m->boundsMin().y};
        position.x = feet.x + (now.x - bottomCenter.x);
        position.y = feet.y + (now.y - bottomCenter.y);
        m->resetMotion();
        m->setGravityActive(true);
    }
    t.setPosition(position);
    if (CharacterHealth* h = health()) h->resetHealthToMaxHealth();
    dead_ = false;
    movementState_ = MovementState::Idle;
    facing_ = side;
    if (rotateModelOnDirectionChange) turnModelToward(side);
    refreshAnimator();
}

}  // namespace tenacts
