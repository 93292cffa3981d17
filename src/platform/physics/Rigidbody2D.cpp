// SPDX-License-Identifier: MIT
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/engine/Mathf.h"
#include "platform/physics/PhysicsWorld.h"

namespace tenacts {
namespace {

// Passes velocities and impulses straight to the Box2D body while there is one, and keeps them in
// pending fields until then. Forces and moves are only stored, for the world's step to use. New
// velocities and impulses lose their frozen axes on the way in, linear ones through held().
Vec2 held(Vec2 v, int constraints) {
    if (constraints & Constraints2D::FreezePositionX) v.x = 0.0f;
    if (constraints & Constraints2D::FreezePositionY) v.y = 0.0f;
    return v;
}

}  // namespace

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    v = held(v, constraints);
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    if (!body_) return pendingAngularVelocity_;
    return body_->GetAngularVelocity() * Mathf::kRad2Deg;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (constraints & Constraints2D::FreezeRotation) degreesPerSecond = 0.0f;
    if (!body_) {
        pendingAngularVelocity_ = degreesPerSecond;
        return;
    }
    // Box2D works in radians, so 180 goes in as about 3.14.
    body_->SetAngularVelocity(degreesPerSecond * Mathf::kDeg2Rad);
}

void Rigidbody2D::addForce(Vec2 force) {
    // Calls add up: (1, 0) twice leaves (2, 0) pending. Frozen axes are not dropped here.
    pendingForce_ += force;
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
    impulse = held(impulse, constraints);
    if (!body_) {
        pendingImpulse_ += impulse;
        return;
    }
    // The true wakes a sleeping body, on which Box2D would otherwise ignore the impulse.
    body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::movePosition(Vec2 p) {
    // A later call before the step replaces the earlier target.
    pendingMove_ = p;
}

void Rigidbody2D::setBodyType(BodyType t) {
    if (world_) {
        world_->setBodyType(*this, t);
        return;
    }
    bodyType = t;
}

bool Rigidbody2D::isSleeping() const {
    return body_ && !body_->IsAwake();
}

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::onEnable() {
    PhysicsWorld::current().addBody(*this);
}

void Rigidbody2D::onDisable() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody2D::onDestroy() {
    // Does nothing once onDisable() has taken the body out, as world_ is set only while it is in a
    // world.
    if (world_) world_->removeBody(*this);
}

}  // namespace tenacts
