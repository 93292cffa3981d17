// SPDX-License-Identifier: MIT
#include "platform/kit/PlatformerCharacter.h"

#include <cmath>
#include <iterator>

#include "platform/engine/Time.h"
#include "platform/kit/AbilityBase.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/GripAbility.h"
#include "platform/kit/HorizontalMovementAbility.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/WallClingAbility.h"

namespace tenacts {
namespace {

// Below this horizontal speed (units per second) a grounded character counts as standing.
constexpr float kWalkingSpeed = 0.05f;

// The booleans the kit keeps, in the order refreshAnimator writes them; "RotatingGrip" is the game's and
// only seeded here.
constexpr const char* kKitBools[] = {"Grounded", "Alive",   "Idle",         "Walking", "Crouching",
                                     "Jumping",  "Falling", "WallClinging", "Gripping"};

}  // namespace

// Makes sure an Animator exists, adding one if the lookup finds none, and seeds the kit's
// parameters before the first refresh. animator_ is therefore set by the time it is used directly
// below.
void PlatformerCharacter::onCreate() {
    facing_ = initialFacing;
    if (!animator()) animator_ = gameObject().addComponent<Animator>();
    for (const char* name : kKitBools) setAnimatorBool(name, false);
    setAnimatorBool("Alive", true);
    // Seeded only when absent, so a value the animator already holds for it is not overwritten.
    if (!animator_->hasParameter("RotatingGrip")) setAnimatorBool("RotatingGrip", false);
}

void PlatformerCharacter::onStart() {
    started_ = true;
    if (rotateModelOnDirectionChange) turnModelToward(facing_);
    refreshAnimator();
}

void PlatformerCharacter::onEnable() {
    // Before onStart there is no control to resume, and onStart does its own first refresh.
    if (started_) resumeControl();
}

void PlatformerCharacter::onDisable() {
    // Presses made while taken over are the taker's.
    if (PlayerInput* in = linkedInput()) in->dropJumpPresses();
}

// Brings the character back in step with the world after it was disabled. Contacts are refreshed
// before settleState because that reads isGrounded(); a dead character keeps its last movement
// state.
void PlatformerCharacter::resumeControl() {
    if (PlayerInput* in = linkedInput()) in->dropJumpPresses();
    if (CharacterMotor* m = motor()) m->refreshContacts();
    if (!dead_) settleState();
    refreshAnimator();
}

// Does nothing when the side is unchanged, so abilities may call it every frame.
void PlatformerCharacter::face(FacingSide side) {
    if (side == facing_) return;
    facing_ = side;
    if (rotateModelOnDirectionChange) turnModelToward(side);
}

void PlatformerCharacter::turnModelToward(FacingSide side) {
    GameObject* model = characterModel.get();
    if (!model) return;
    // Only the model turns; the character's own transform, which the motor's position depends on,
    // keeps its rotation.
    model->transform().setLocalEulerAngles(side == FacingSide::Right ? modelRotationRight
                                                                     : modelRotationLeft);
}

// Looks in order at the authored animator, the model's children and this object, and keeps the
// first found. When all three fail nothing is kept, so the next call searches again.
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
    // The authored link is read on each call, so assigning another input takes effect on the next
    // frame.
    if (PlayerInput* authored = input.get()) return authored;
    return ownInput_.on(gameObject());
}

CharacterMotor* PlatformerCharacter::motor() const {
    return motor_.on(gameObject());
}
CharacterHealth* PlatformerCharacter::health() const {
    return health_.on(gameObject());
}

const std::vector<AbilityBase*>& PlatformerCharacter::abilities() const {
    return abilities_.on(gameObject());
}

void PlatformerCharacter::onUpdate() {
    // Paused: nothing moves, turns or counts down, whatever is pressed.
    if (Time::deltaTime() <= 0.0f) return;
    if (dead_) {
        // Abilities and motor stay still while dead, but the animator keeps being told.
        refreshAnimator();
        return;
    }
    runFrame();
}

// Runs one frame in fixed passes over all abilities: input link, early, main, motor move, late.
// Each pass finishes before the next starts, so an ability can rely on what the others did in the
// pass before it.
void PlatformerCharacter::runFrame() {
    PlayerInput* in = linkedInput();
    // By index: an ability that adds or removes a component refreshes the kept list under our feet.
    const std::vector<AbilityBase*>& list = abilities();
    const auto each = [&list](auto&& visit) {
        for (std::size_t i = 0; i < list.size(); ++i) visit(*list[i]);
    };
    // Disabled abilities get the link too, so one that is enabled partway through the frame
    // already has this frame's input.
    each([in](AbilityBase& a) { a.setInputLink(in); });
    each([](AbilityBase& a) {
        if (a.isActiveAndEnabled()) a.earlyProcessAbility();
    });
    each([](AbilityBase& a) {
        if (a.isActiveAndEnabled()) a.processAbility();
    });
    // Moves once, after every enabled ability has had its early and main pass; the late pass then
    // sees the position and contacts that result.
    if (CharacterMotor* m = motor(); m && m->isActiveAndEnabled()) m->move();
    each([](AbilityBase& a) {
        if (a.isActiveAndEnabled()) a.lateProcessAbility();
    });
    settleState();
    refreshAnimator();
}

// Picks one state by priority: gripping, then clinging while off the ground, then the grounded
// states, then the air states. A grounded speed of 0.04 gives Idle and 0.06 gives Walking. At zero
// vertical speed in the air the result is Falling, as it is with no motor at all.
void PlatformerCharacter::settleState() {
    const CharacterMotor* m = motor();
    const GripAbility* grip = grip_.on(gameObject());
    const WallClingAbility* cling = cling_.on(gameObject());
    const HorizontalMovementAbility* walk = walk_.on(gameObject());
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
    static_assert(std::size(kKitBools) == kKitBoolCount);
    Animator* a = animator();
    if (!a) return;
    // Parameter ids are looked up once per animator and again when the animator is replaced,
    // because they are kept for the one that issued them.
    if (kitBoolsOf_.get() != a) {
        for (std::size_t i = 0; i < kKitBoolCount; ++i) kitBools_[i] = a->boolId(kKitBools[i]);
        kitBoolsOf_ = a;
    }
    const CharacterMotor* m = motor();
    // Must follow the order of kKitBools, since values and ids are paired by index. The
    // static_assert checks only the count, so two swapped lines would compile and drive the wrong
    // parameters.
    const bool values[kKitBoolCount] = {m && m->isGrounded(),
                                        !dead_,
                                        movementState_ == MovementState::Idle,
                                        movementState_ == MovementState::Walking,
                                        movementState_ == MovementState::Crouching,
                                        movementState_ == MovementState::Jumping,
                                        movementState_ == MovementState::Falling,
                                        movementState_ == MovementState::WallClinging,
                                        movementState_ == MovementState::Gripping};
    for (std::size_t i = 0; i < kKitBoolCount; ++i) a->setBool(kitBools_[i], values[i]);
}

void PlatformerCharacter::die() {
    if (dead_) return;
    // Set before anything else is called, so a nested die() returns at once and the event is
    // raised once per death.
    dead_ = true;
    if (auto* grip = grip_.on(gameObject())) grip->release();
    if (CharacterMotor* m = motor()) m->resetMotion();
    refreshAnimator();
    // Raised last: LevelManager's handler tests isDead(), and listeners find the grip released and
    // the motion reset.
    diedEvent.raise();
}

// Puts the character at a feet position, alive and with fresh state. It does not require a death
// first: LevelManager also uses it for the placement at level start. The depth of the character is
// kept, whatever z the caller passes.
void PlatformerCharacter::respawnAt(Vec3 feet, FacingSide side) {
    const std::vector<AbilityBase*>& list = abilities();
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->resetAbility();
    Transform& t = transform();
    CharacterMotor* m = motor();
    Vec3 position = feet;
    position.z = t.position().z;
    if (m) {
        // The spawn point marks the feet: put the bottom centre of the collider there.
        const Vec3 now = t.position();
        // The offset from collider to transform is measured now and added to the target. With the
        // transform at (2, 5), the bottom centre at (2, 4) and feet wanted at (10, 0), the
        // transform goes to (10, 1).
        const Vec2 bottomCenter{m->boundsCenter().x, m->boundsMin().y};
        position.x = feet.x + (now.x - bottomCenter.x);
        position.y = feet.y + (now.y - bottomCenter.y);
        m->resetMotion();
        // Turned on outright, so the character does not depend on the gravity state it had before.
        m->setGravityActive(true);
    }
    t.setPosition(position);
    if (CharacterHealth* h = health()) h->resetHealthToMaxHealth();
    dead_ = false;
    // A provisional state; the next runFrame settles the real one from the motor's contacts.
    movementState_ = MovementState::Idle;
    facing_ = side;
    // Turns the model directly because face() would return early if the side had not changed.
    if (rotateModelOnDirectionChange) turnModelToward(side);
    refreshAnimator();
}

}  // namespace tenacts
