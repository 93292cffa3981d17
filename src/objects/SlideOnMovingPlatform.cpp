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

bool SlideOnMovingPlatform::touches(const Collider2D& zone) const {
    const Collider2D* own = body_.get();
    // Without a collider of its own to measure, the box accepts every conveyor contact.
    if (!own) return true;
    const Vec2 lo = own->boundsMin();
    const Vec2 hi = own->boundsMax();
    const Vec2 zoneLo = zone.boundsMin();
    const Vec2 zoneHi = zone.boundsMax();
    // Edges that just meet count as overlap: a box ending at x = 1 touches a belt starting at x =
    // 1.
    return lo.x <= zoneHi.x && zoneLo.x <= hi.x && lo.y <= zoneHi.y && zoneLo.y <= hi.y;
}

void SlideOnMovingPlatform::onStart() {
    Moving = {};
    body_ = getComponent<Collider2D>();
}

void SlideOnMovingPlatform::onTriggerStay(Collider2D& other) {
    if (!other.gameObject().compareTag("SpeedUp")) return;
    if (zoneCollider_.get() != &other) {
        zoneCollider_ = other;
        SM = other.getComponent<SurfaceForceZone>();
    }
    const SurfaceForceZone* zone = SM.get();
    // The step is marked as used only after touches agrees, so a contact turned away here leaves
    // the step free for another.
    if (!zone || pulledStep_ == Time::physicsStepCount() || !touches(other)) return;
    pulledStep_ = Time::physicsStepCount();
    // An added force of (4, 0) at the default factor 0.5 gives 2 units per second.
    const Vec2 pull = zone->addedForce * MovingSpeed;
    Transform& t = transform();
    t.translate(Vec3{pull * Time::deltaTime()});
    const Vec3 now = t.position();
    // The comparison is with the place after the previous pull, so a box pushed back by a wall in
    // between shows almost no change.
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
    // SM and zoneCollider_ are kept, so returning to the same belt needs no new lookup.
    isMoving = false;
    Moving = {};
}

}  // namespace tenacts
