// SPDX-License-Identifier: MIT
#include "abilities/WallCliningSupport.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/WallClingAbility.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Guides.h"

namespace tenacts {

namespace {

/// seconds after a counted cling in which another start is not counted (the kit may restart a cling
/// on the same wall within a few frames)
constexpr float kCountCoolDown = 0.3f;
/// units per second: the push that settles a character landing after wall clings
constexpr float kLandingPush = -5.0f;
/// world units: the corner ray starts this far above the character's position
constexpr float kCornerRayHeight = 0.8f;
constexpr float kCornerRayLength = 0.5f;
/// world units: the hang holds the character this far under the corner piece
constexpr float kHangDrop = 0.8f;
/// world units: further to the side than this from the corner piece and the hang lets go
constexpr float kHangReach = 0.5f;
constexpr float kInputThreshold = 0.1f;

}  // namespace

void WallCliningSupport::onEnable() {
    Destroyed = false;
}
void WallCliningSupport::onDestroy() {
    Destroyed = true;
}

void WallCliningSupport::onStart() {
    WallClingAbility::clingStartedEvent.add(*this, &WallCliningSupport::startClining);
    controller = getComponent<CharacterMotor>();
    character = getComponent<PlatformerCharacter>();
    CliningScript = getComponent<WallClingAbility>();
    if (WallClingAbility* cling = CliningScript.get()) initSlowFactor = cling->slowFactor;
    CollideWithStopper = false;
}

void WallCliningSupport::ResetJumps() {
    LastCliningDirection = 0;
    walljumps = 0;
    if (WallClingAbility* cling = CliningScript.get()) cling->permitAbility(true);
}

void WallCliningSupport::onUpdate() {
    WallStacking();
    // The kit's animator booleans "Grounded" and "Gripping" mirror these, read here without a by-name
    // look-up every frame.
    const CharacterMotor* motor = controller.get();
    const PlatformerCharacter* c = character.get();
    const bool grounded = motor && motor->isGrounded();
    const bool gripping = c && c->movementState() == MovementState::Gripping;
    if (walljumps >= 1 && grounded) {
        ResetJumps();
        if (CharacterMotor* m = controller.get()) m->addForce({0.0f, kLandingPush});
    }
    if (walljumps > 0 || LastCliningDirection != 0) {
        if (grounded) ResetJumps();
        if (gripping) ResetJumps();
    }
}

void WallCliningSupport::WallStacking() {
    WallClingAbility* cling = CliningScript.get();
    if (!cling || !cling->isClinging()) return;
    if (CollideWithStopper) {
        PlayerInput* in = input();
        if (!in) return;
        const Vec2 move = in->primaryMovement();
        const bool away = FacingRight ? move.x < -kInputThreshold : move.x > kInputThreshold;
        if (move.y < -kInputThreshold || in->jumpButtonDown() || away) Detach();
        return;
    }
    CastingWall();
    cling->slowFactor = CollideWithStopper ? MinimumFrap : initSlowFactor;
}

void WallCliningSupport::CastingWall() {
    const PlatformerCharacter* c = character.get();
    const CharacterMotor* motor = controller.get();
    if (!c || !motor) return;
    const Transform& t = transform();
    const Vec3 p = t.position();
    const Vec3 r = t.right();
    const Vec3 u = t.up();
    const float halfWidth = motor->width() * 0.5f;
    const bool facingRight = c->isFacingRight();
    const Vec3 origin =
        facingRight ? p + r * halfWidth + u * kCornerRayHeight : p - r * halfWidth + u * kCornerRayHeight;
    const Vec3 direction = facingRight ? r - u : -r - u;
    _raycast = Physics2D::raycast(origin.xy(), direction.xy(), kCornerRayLength, CorenersMask);
    if (Guides::debugEnabled()) {
        Guides::debugLine(origin, origin + direction.normalized() * kCornerRayLength, Color::red());
    }
    CollideWithStopper = false;
    const Collider2D* corner = _raycast.collider.get();
    if (corner && corner->gameObject().compareTag("Corner")) {
        CollideWithStopper = true;
        FacingRight = facingRight;
    }
}

void WallCliningSupport::onLateUpdate() {
    CornerAttach();
}

void WallCliningSupport::CornerAttach() {
    const WallClingAbility* cling = CliningScript.get();
    if (!cling || !cling->isClinging() || cling->slowFactor == initSlowFactor || !CollideWithStopper) return;
    const Collider2D* corner = _raycast.collider.get();
    // A corner piece destroyed under a hanging character holds nothing: let go as if pulled away.
    if (!corner) {
        Detach();
        return;
    }
    Transform& t = transform();
    const Vec3 p = t.position();
    const Vec3 c = corner->transform().position();
    if (std::abs(p.x - c.x) < kHangReach) {
        t.setPosition({p.x, c.y - kHangDrop, p.z});
    } else {
        Detach();
    }
}

void WallCliningSupport::Detach() {
    CollideWithStopper = false;
    if (WallClingAbility* cling = CliningScript.get()) cling->slowFactor = initSlowFactor;
    if (PlayerInput* in = input()) in->forceJumpButtonDown();
}

void WallCliningSupport::startClining() {
    if (Destroyed || !gameObject().activeInHierarchy() || !enabled() || CantCheck) return;
    walljumps += 1;
    const PlatformerCharacter* c = character.get();
    const int side = c && c->isFacingRight() ? 1 : -1;
    if (walljumps > MaxOneSideJump && side == LastCliningDirection) {
        if (WallClingAbility* cling = CliningScript.get()) cling->permitAbility(false);
    }
    LastCliningDirection = side;
    startRoutine(CoolDown());
}

Routine WallCliningSupport::CoolDown() {
    CantCheck = true;
    co_await WaitSeconds{kCountCoolDown};
    CantCheck = false;
}

}  // namespace tenacts
