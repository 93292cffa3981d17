// SPDX-License-Identifier: MIT
#include "objects/SlideOnMovingPlatform.h"

#include "platform/engine/Time.h"
#include "platform/kit/SurfaceForceZone.h"
#include "platform/physics/Collider2D.h"

namespace tenacts {

namespace {

/// Squared world units under which two positions count as the same.
constexpr float kSamePlace = 9.9999994e-11f;

}  // namespace

void SlideOnMovingPlatform::onStart() {
    Moving = {};
}

void SlideOnMovingPlatform::onTriggerStay(Collider2D& other) {
    if (!other.gameObject().compareTag("SpeedUp")) return;
    if (zoneCollider_.get() != &other) {
        zoneCollider_ = other;
        SM = other.getComponent<SurfaceForceZone>();
    }
    const SurfaceForceZone* zone = SM.get();
    if (!zone) return;
    const Vec2 pull = zone->addedForce * MovingSpeed;
    Transform& t = transform();
    t.translate(Vec3{pull * Time::deltaTime()});
    const Vec3 now = t.position();
    if ((now - lastPos).lengthSquared() < kSamePlace) {
        isMoving = false;
        Moving = {};
    } else {
        isMoving = true;
        Moving = pull;
    }
    lastPos = now;
}

void SlideOnMovingPlatform::onTriggerExit(Collider2D& other) {
    if (!other.gameObject().compareTag("SpeedUp")) return;
    isMoving = false;
    Moving = {};
}

}  // namespace tenacts
