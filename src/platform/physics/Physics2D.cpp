// SPDX-License-Identifier: MIT
#include "platform/physics/Physics2D.h"

#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/physics/PhysicsWorld.h"

namespace tenacts {
namespace {

// Static queries and gravity access that keep no state and forward to the current engine's world,
// looked up anew on each call. Ray and point queries pass their arguments straight through. Circle
// and box queries first build a world-space ColliderShape, then share overlapShape: a null list
// asks for the oldest match alone, a vector collects every match.
detail::ColliderShape circleShape(Vec2 center, float radius) {
    detail::ColliderShape s;
    s.circle = true;
    s.center = center;
    s.radius = std::abs(radius);
    return s;
}

detail::ColliderShape boxShape(Vec2 center, Vec2 size, float angleDegrees) {
    const float a = angleDegrees * Mathf::kDeg2Rad;
    const Vec2 along{std::cos(a), std::sin(a)};
    const Vec2 across{-along.y, along.x};
    detail::ColliderShape s;
    s.center = center;
    // The absolute value makes a negative size give the same box. Size (4, 2) at 90 degrees gives
    // halfU (0, 2) and halfV (-1, 0), up to rounding.
    s.halfU = along * (std::abs(size.x) * 0.5f);
    s.halfV = across * (std::abs(size.y) * 0.5f);
    return s;
}

}  // namespace

// A distance that is not above 0 gives an empty hit, and one over 1e5 units is cut to 1e5.
RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    return PhysicsWorld::current().raycast(origin, direction, distance, mask);
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    return PhysicsWorld::current().raycastAll(origin, direction, distance, mask);
}

Collider2D* Physics2D::overlapPoint(Vec2 p, LayerMask mask, bool includeTriggers) {
    return PhysicsWorld::current().overlapPoint(p, mask, includeTriggers);
}

Collider2D* Physics2D::overlapCircle(Vec2 center, float radius, LayerMask mask, bool includeTriggers) {
    return PhysicsWorld::current().overlapShape(circleShape(center, radius), mask, includeTriggers, nullptr);
}

Collider2D* Physics2D::overlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask,
                                  bool includeTriggers) {
    return PhysicsWorld::current().overlapShape(boxShape(center, size, angleDegrees), mask, includeTriggers,
                                                nullptr);
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 center, float radius, LayerMask mask,
                                                     bool includeTriggers) {
    std::vector<Collider2D*> found;
    // The oldest match, which the call also returns, is not needed here; the world sorts the list
    // by collider id and leaves it empty when nothing overlaps.
    PhysicsWorld::current().overlapShape(circleShape(center, radius), mask, includeTriggers, &found);
    return found;
}

std::vector<Collider2D*> Physics2D::overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask,
                                                  bool includeTriggers) {
    std::vector<Collider2D*> found;
    PhysicsWorld::current().overlapShape(boxShape(center, size, angleDegrees), mask, includeTriggers, &found);
    return found;
}

Vec2 Physics2D::gravity() {
    return PhysicsWorld::current().gravity();
}

void Physics2D::setGravity(Vec2 g) {
    PhysicsWorld::current().setGravity(g);
}

}  // namespace tenacts
