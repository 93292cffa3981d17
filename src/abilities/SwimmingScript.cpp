// SPDX-License-Identifier: MIT
#include "abilities/SwimmingScript.h"

#include <string>

#include "abilities/WallCliningSupport.h"
#include "feedback/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/HorizontalMovementAbility.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/kit/PlayerInput.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Guides.h"

namespace tenacts {

namespace {

// Runs the swim as a switch between two sets of rules: water contacts call StartSwimming, which
// overwrites the settings of the motor, walking ability and body collider, and ResetValues writes
// the dry ones back. While isSwimming holds, each frame casts the wall rays, moves and turns the
// swimmer, sinks it during the first DeepingTime seconds and drains breath; otherwise dryFrame
// keeps the normal visual showing. A swim ends through the exit trigger, the ChheckSwimming
// watchdog or the delayed reset after a death. SwimmingTime ties these together, because
// EndSwimming refuses to act until the dive-in is over. onStart must capture the dry settings
// before the first swim changes them.
const std::string kSplash = "splash";

/// world units: how far the swimming rays look
constexpr float kRayLength = 4.0f;
/// world units: closer than this ahead, forward input is ignored
constexpr float kWallAhead = 1.0f;
/// world units: closer than this ahead, the swimmer is pushed back a step every frame
constexpr float kWallTooClose = 0.9f;
/// world units: closer than this behind, backward input is ignored
constexpr float kWallBehind = 0.2f;
/// world units: the dive-in stops sinking this close above a platform
constexpr float kDiveFloor = 0.25f;
/// units per second: sinking speed during the dive-in
constexpr float kDiveSpeed = 10.0f;
/// seconds in water without swimming before a stay starts swimming again
constexpr float kStayBeforeSwimming = 0.3f;
/// The damage that ends a character out of breath: more than any health the kit gives it.
constexpr int kDrowningDamage = 10;

/// The swimmer's body is short and sits low, so it fits through narrow passages under water.
constexpr Vec2 kSwimmingColliderSize{0.6f, 0.25f};
constexpr Vec2 kSwimmingColliderOffset{0.0f, -0.25f};
/// The standing body the character returns to (the same for every level's character).
constexpr Vec2 kStandingColliderSize{0.48f, 1.25f};
constexpr Vec2 kStandingColliderOffset{0.0f, 0.25f};

bool isWater(const Collider2D& other) {
    return other.gameObject().compareTag("Water");
}
bool isOxygen(const Collider2D& other) {
    return other.gameObject().compareTag("Oxygen");
}

// Accepts null, so a model that is not assigned is skipped.
void show(Transform* t, bool shown) {
    if (t) t->gameObject().setActive(shown);
}

void playSplash() {
    if (AudioSystem* sounds = AudioSystem::init.get()) sounds->PlaySound(kSplash);
}

}  // namespace

void SwimmingScript::onCreate() {
    init = this;
}

void SwimmingScript::onStart() {
    PlatformerCharacter::diedEvent.add(*this, &SwimmingScript::ondead);
    Control = getComponent<CharacterMotor>();
    character = getComponent<PlatformerCharacter>();
    HorizontalMove = getComponent<HorizontalMovementAbility>();
    myhealth = getComponent<CharacterHealth>();
    clinningsupport = getComponent<WallCliningSupport>();
    // These values are read once, and ResetValues writes exactly them back, so a change made
    // elsewhere to these motor parameters after this point is lost at the next reset.
    if (const CharacterMotor* motor = Control.get()) {
        OriginalMaxVelocity = motor->defaultParameters.maxVelocity;
        initGravity = motor->defaultParameters.gravity;
        initFallMultiplier = motor->defaultParameters.fallMultiplier;
        initAscentMultiplier = motor->defaultParameters.ascentMultiplier;
    }
    if (const Transform* swimmer = swimmingModel.get()) initSwimmerRotation = swimmer->localRotation();
    if (const HorizontalMovementAbility* walk = HorizontalMove.get()) {
        horizontalMovementSpeed = walk->abilitySpeedMultiplier;
    }
    show(swimmingModel.get(), false);
    show(MainModel.get(), true);
    if (GameObject* holder = HealthHolder.get()) holder->setActive(false);
}

void SwimmingScript::onDisable() {
    PlatformerCharacter::diedEvent.remove(*this, &SwimmingScript::ondead);
}
void SwimmingScript::onDestroy() {
    PlatformerCharacter::diedEvent.remove(*this, &SwimmingScript::ondead);
}

// Starts the swim from the beginning: full breath, and SwimmingTime at 0 so that the dive-in runs
// again. Calling it during a swim would refill the breath, which is why the trigger handlers test
// isSwimming first.
void SwimmingScript::StartSwimming() {
    Transform& t = transform();
    const Vec3 p = t.position();
    t.setPosition({p.x, p.y, 0.0f});
    PlatformerCharacter* c = character.get();
    if (Transform* naster = Naster.get()) {
        const bool right = !c || c->isFacingRight();
        naster->setLocalRotation(right ? Quat::identity() : Quat::euler(0.0f, 180.0f, 0.0f));
    }
    isdead = false;
    SwimmingTime = 0.0f;
    isSwimming = true;
    health = static_cast<float>(HealthMax);
    // No breath count equals -1 at the start of a swim, so the first ShowHealth redraws the whole
    // display.
    shownUnits_ = -1;
    if (GameObject* holder = HealthHolder.get()) holder->setActive(true);
    if (BoxCollider2D* body = initCollider.get()) {
        body->size = kSwimmingColliderSize;
        body->offset = kSwimmingColliderOffset;
    }
    if (CharacterMotor* motor = Control.get()) {
        CharacterMotorParameters& params = motor->defaultParameters;
        params.maxVelocity = swimmingMaxVelocity;
        params.ascentMultiplier = 0.0f;
        params.gravity = 0.0f;
        params.fallMultiplier = 0.0f;
    }
    if (HorizontalMovementAbility* walk = HorizontalMove.get()) walk->abilitySpeedMultiplier = 0.0f;
    // swimmingFrame reads the facing side and the model's x scale to choose the turning direction;
    // the kit's own turning of the model is off until ResetValues.
    if (c) c->rotateModelOnDirectionChange = false;
    show(swimmingModel.get(), true);
    show(MainModel.get(), false);
    playSplash();
}

void SwimmingScript::EndSwimming() {
    // Leaving during the dive-in is the splash of entering: keep swimming.
    if (SwimmingTime < DeepingTime) return;
    // The motor's dry settings return before PushUp adds its force at the end of the frame. This
    // also sets SwimmingTime to 0, so a second call to EndSwimming returns at once.
    ResetValues();
    showDryModel();
    startRoutine(PushUp());
    if (WallCliningSupport* clinging = clinningsupport.get()) clinging->ResetJumps();
    playSplash();
}

void SwimmingScript::endSwimmingFully() {
    // EndSwimming keeps a character that is still diving in swimming; a watchdog or relay that ends it
    // anyway must give the dry settings back, or the character would float without walking until it dies.
    const bool divingIn = SwimmingTime < DeepingTime;
    // The dive-in test has to come before this call, because ResetValues zeroes SwimmingTime and a
    // finished swim would then look like a dive-in.
    EndSwimming();
    // At 0.2 s, EndSwimming has returned without doing anything, so the reset happens here, with
    // no push, jump reset or splash. At 0.5 s, EndSwimming has already done it all.
    if (divingIn) {
        ResetValues();
        showDryModel();
    }
    isSwimming = false;
}

void SwimmingScript::showDryModel() {
    show(swimmingModel.get(), false);
    show(MainModel.get(), true);
    // StartSwimming does not touch this rotation, so the authored heading is put back here for the
    // next swim.
    if (Transform* swimmer = swimmingModel.get()) swimmer->setLocalRotation(initSwimmerRotation);
}

void SwimmingScript::KillPlayer() {
    CharacterHealth* h = myhealth.get();
    if (!h) return;
    h->damage(kDrowningDamage, &gameObject(), 0.0f, 0.0f, {1.0f, 1.0f, 0.0f});
}

void SwimmingScript::onUpdate() {
    if (isSwimming) {
        swimmingFrame();
    } else {
        dryFrame();
    }
}

// The rays come first because the input limits below use their hits, and ShowHealth comes last
// because it may deal the drowning damage after the frame's movement is done.
void SwimmingScript::swimmingFrame() {
    ForwardSwimmingRay();
    CharacterMotor* motor = Control.get();
    if (motor) motor->addVerticalForce(waterAntigravityForce);
    const Vec2 move = input() ? input()->primaryMovement() : Vec2{};
    ForwardSwimming = move.y;
    _horizontalMovement = move.x;

    Transform& t = transform();
    Transform* swimmer = swimmingModel.get();
    const Vec3 heading = swimmer ? swimmer->up() : Vec3::up();
    const Vec3 step = heading * _forwardSwimmingForce;
    if (hit) {
        if (hit.distance < kWallAhead && ForwardSwimming > 0.0f) ForwardSwimming = 0.0f;
        // With a step of 0.1, a wall at 0.85 is left at about 0.95: too near for forward input,
        // yet far enough that the push stops. The gap between the two limits keeps the swimmer
        // from shaking back and forth.
        if (hit.distance < kWallTooClose) t.translate(-step);
    }
    const bool blockedBehind = hit2 && hit2.distance < kWallBehind && ForwardSwimming < 0.0f;
    if (blockedBehind) {
        ForwardSwimming = 0.0f;
    } else {
        // Only the sign counts: one step a frame, whatever the stick's travel.
        if (ForwardSwimming > 0.0f) t.translate(step);
        if (ForwardSwimming < 0.0f) t.translate(-step);
    }

    const float dt = Time::deltaTime();
    if (swimmer) {
        // At a RotatingSpeed of 90, full input and a 0.02 s frame, this is 1.8 degrees. It is
        // added as it stands when facing right with an unmirrored model, or left with a mirrored
        // one, and negated in the other two cases.
        const float a = RotatingSpeed * _horizontalMovement * dt;
        const PlatformerCharacter* c = character.get();
        const GameObject* model = c ? c->characterModel.get() : nullptr;
        const bool mirrored = model && model->transform().localScale().x <= 0.0f;
        const bool right = c && c->isFacingRight();
        // A mirrored model or the other side turns the heading the other way round.
        const float angle = right != mirrored ? a : -a;
        swimmer->rotate({angle, 0.0f, 0.0f}, Space::Self);
    }

    // At 10 units per second for 0.35 s, the dive-in sinks the character about 3.5 units in open
    // water. The ray is cast anew each frame, so sinking pauses only while a platform is within
    // kDiveFloor.
    if (SwimmingTime < DeepingTime) {
        const Vec3 origin = swimmer ? swimmer->position() : t.position();
        hit3 = Physics2D::raycast(origin.xy(), (-t.up()).xy(), kRayLength, _raysBelowLayerMaskPlatforms);
        if (hit3 && hit3.distance < kDiveFloor) {
            if (const GameObject* below = hit3.gameObject()) Log::write(below->name());
        } else {
            t.translate({0.0f, -kDiveSpeed * dt, 0.0f});
        }
    }
    SwimmingTime += dt;
    ShowHealth();
}

// Leaves the nearest obstacle ahead in hit and behind in hit2 for swimmingFrame. Both rays follow
// the swimming model's up vector, or world up without a model, so they turn with the swimmer.
void SwimmingScript::ForwardSwimmingRay() {
    const Transform* swimmer = swimmingModel.get();
    const Vec3 origin = swimmer ? swimmer->position() : transform().position();
    const Vec3 up = swimmer ? swimmer->up() : Vec3::up();
    hit = Physics2D::raycast(origin.xy(), up.xy(), kRayLength, _raysBelowLayerMaskPlatforms);
    hit2 = Physics2D::raycast(origin.xy(), (-up).xy(), kRayLength, _raysBelowLayerMaskPlatforms);
    if (Guides::debugEnabled()) {
        const float shown = hit ? hit.distance : kRayLength;
        Guides::debugLine(origin, origin + up * shown, Color::red());
    }
}

// LateResetValues ends a swim without swapping the visuals, so the swap is made here on the next
// dry frame. The models are touched only when one of them is in the wrong state.
void SwimmingScript::dryFrame() {
    Transform* swimmer = swimmingModel.get();
    Transform* main = MainModel.get();
    const bool swimmerShown = swimmer && swimmer->gameObject().activeInHierarchy();
    const bool mainHidden = main && !main->gameObject().activeInHierarchy();
    if (swimmerShown || mainHidden) {
        show(swimmer, false);
        show(main, true);
    }
    // The kit's "Grounded" mirrors the motor's ground contact; read it without a by-name look-up.
    const CharacterMotor* motor = Control.get();
    if (isdead && motor && motor->isGrounded()) isdead = false;
}

void SwimmingScript::ShowHealth() {
    // With the default 10 units and 0.7 per second, breath lasts about 14.3 s.
    health -= Time::deltaTime() * healthDecrease;
    if (health <= 0.0f) KillPlayer();
    // The fraction is dropped: 7.9 shows units 0 to 6, and the tenth unit goes dark as soon as
    // breath falls below 10.
    const int units = static_cast<int>(health);
    if (units == shownUnits_) return;
    shownUnits_ = units;
    for (size_t i = 0; i < healthPoints.size(); ++i) {
        if (GameObject* unit = healthPoints[i].get()) unit->setActive(static_cast<int>(i) < units);
    }
}

// Also runs after a death on dry land, where it writes the same dry state again. The motor and
// walking values come from onStart, while the collider gets the fixed standing size.
void SwimmingScript::ResetValues() {
    SwimmingTime = 0.0f;
    isSwimming = false;
    if (CharacterMotor* motor = Control.get()) {
        motor->setEnabled(true);
        CharacterMotorParameters& params = motor->defaultParameters;
        params.maxVelocity = OriginalMaxVelocity;
        params.fallMultiplier = initFallMultiplier;
        params.ascentMultiplier = initAscentMultiplier;
        params.gravity = initGravity;
    }
    if (BoxCollider2D* body = initCollider.get()) {
        body->size = kStandingColliderSize;
        body->offset = kStandingColliderOffset;
    }
    if (HorizontalMovementAbility* walk = HorizontalMove.get()) {
        walk->abilitySpeedMultiplier = horizontalMovementSpeed;
    }
    if (PlatformerCharacter* c = character.get()) c->rotateModelOnDirectionChange = true;
    health = static_cast<float>(HealthMax);
    shownUnits_ = -1;
    if (GameObject* holder = HealthHolder.get()) holder->setActive(false);
}

void SwimmingScript::onTriggerEnter(Collider2D& other) {
    if (isWater(other)) {
        if (!isSwimming) {
            StartSwimming();
            startRoutine(ChheckSwimming());
        }
        swimmingChktime = 0.0f;
    } else if (isOxygen(other)) {
        health = static_cast<float>(HealthMax);
    }
}

// Restarts swimming when the character is in water but no enter message will come, for example
// after a death reset under water or after leaving one of two overlapping waters. Enter and exit
// both zero the timer, so the wait starts afresh.
void SwimmingScript::onTriggerStay(Collider2D& other) {
    if (!isWater(other)) return;
    if (!isSwimming) {
        if (swimmingChktime < kStayBeforeSwimming) {
            swimmingChktime += Time::deltaTime();
        } else {
            StartSwimming();
            swimmingChktime = 0.0f;
        }
    }
    // ChheckSwimming clears this flag and expects a later stay to set it again.
    StillSwimming = true;
}

void SwimmingScript::onTriggerExit(Collider2D& other) {
    if (!isWater(other)) return;
    if (isSwimming) EndSwimming();
    swimmingChktime = 0.0f;
}

// Waits for a first stay, clears the flag, then allows two physics steps for another. This also
// ends a swim whose exit message came during the dive-in, when EndSwimming ignored it. The loop
// finishes once isSwimming is false.
Routine SwimmingScript::ChheckSwimming() {
    while (isSwimming) {
        co_await NextPhysicsStep{};
        if (!StillSwimming) continue;
        StillSwimming = false;
        co_await NextPhysicsStep{};
        co_await NextPhysicsStep{};
        // No water stay in two steps: the character left the water without an exit message.
        if (!StillSwimming) endSwimmingFully();
    }
}

// EndSwimming has already turned the swimmer back, so the push follows the authored up vector.
// With the defaults its strength is 0.1 * 20 = 2.
Routine SwimmingScript::PushUp() {
    const Transform* swimmer = swimmingModel.get();
    const Vec3 up = swimmer ? swimmer->up() : Vec3::up();
    const float k = _forwardSwimmingForce * GetOutOfWaterForce;
    co_await EndOfFrame{};
    // A death before the end of the frame cancels the push.
    if (isdead) co_return;
    if (CharacterMotor* motor = Control.get()) {
        // Clearing the motor's force first keeps leftover swimming speed from adding to the push.
        motor->setForce({0.0f, 0.0f});
        motor->addForce({up.x * k, up.y * k});
    }
}

void SwimmingScript::ondead() {
    isdead = true;
    startRoutine(LateResetValues());
}

// isSwimming stays true during the wait, so swimming frames go on until the reset.
Routine SwimmingScript::LateResetValues() {
    co_await EndOfFrame{};
    co_await EndOfFrame{};
    co_await EndOfFrame{};
    ResetValues();
}

}  // namespace tenacts
