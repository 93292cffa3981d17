// SPDX-License-Identifier: MIT
#include "platform/physics/ContactRecorder.h"

#include "platform/physics/Collider2D.h"

namespace tenacts {

// Decides which solid fixtures may touch and records each new contact as the two colliders, one
// point, a normal and both velocities there.
bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    if (fixtureA->IsSensor() || fixtureB->IsSensor()) return false;
    const Collider2D* a = colliderOf(*fixtureA);
    const Collider2D* b = colliderOf(*fixtureB);
    // Each side must accept the other's layer bit, so one refusal keeps the pair apart.
    return (a->collidesWith_ & b->category_) != 0 && (b->collidesWith_ & a->category_) != 0;
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const int32 count = contact->GetManifold()->pointCount;
    b2Vec2 point(0.0f, 0.0f);
    for (int32 i = 0; i < count; ++i) point += manifold.points[i];
    // Averages the points: (0, 0) and (2, 0) give (1, 0). Without points the sum stays (0, 0) and
    // nothing is divided by zero.
    if (count > 0) point *= 1.0f / static_cast<float>(count);
    const b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(point);
    const b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(point);
    begins_.push_back({colliderOf(*fa),
                       colliderOf(*fb),
                       {point.x, point.y},
                       {manifold.normal.x, manifold.normal.y},
                       {va.x, va.y},
                       {vb.x, vb.y}});
}

}  // namespace tenacts
