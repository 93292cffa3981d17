// SPDX-License-Identifier: MIT
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "platform/engine/Vec2.h"

namespace tenacts {

class Collider2D;

/// Box2D's contact filter and listener for one world. Internal to the physics module (the only place that
/// includes Box2D). It runs inside b2World::Step, so it only records: the world turns the records into
/// messages once the step is over.
class ContactRecorder final : public b2ContactFilter, public b2ContactListener {
public:
    struct Begin {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        Vec2 point;      /// world units
        Vec2 normal;     /// from a to b
        Vec2 velocityA;  /// units per second, at the point
        Vec2 velocityB;
    };

    /// Triggers never make Box2D contacts (our own pass reports them); solids follow the layer matrix.
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;

    /// The contacts that began since the last take, in the order Box2D found them.
    std::vector<Begin>& begins() { return begins_; }

private:
    std::vector<Begin> begins_;
};

/// The collider a fixture was made for.
inline Collider2D* colliderOf(const b2Fixture& fixture) {
    // Box2D 2.4 offers its user data through non-const accessors only.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

}  // namespace tenacts
