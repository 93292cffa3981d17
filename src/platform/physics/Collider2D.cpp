// SPDX-License-Identifier: MIT
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace tenacts {

Rigidbody2D* Collider2D::findBody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        // A disabled body takes no part, so its colliders fall to the next one up (or stand alone). Enabled,
        // not live: a body leaving with its object still holds its colliders, which go with it rather than
        // stand for a moment as static ones.
        if (Rigidbody2D* rb = t->gameObject().getComponent<Rigidbody2D>(); rb && rb->enabled()) return rb;
    }
    return nullptr;
}

bool Collider2D::outlineAsChecked() const {
    const auto* fields = reinterpret_cast<const float*>(reinterpret_cast<const char*>(this) + outlineAt_);
    for (std::uint8_t i = 0; i < outlineFloats_; ++i) {
        if (!(fields[i] == checkedOutline_[i])) return false;
    }
    return offset == checkedOffset_;
}

void Collider2D::keepOutlineChecked() {
    const auto* fields = reinterpret_cast<const float*>(reinterpret_cast<const char*>(this) + outlineAt_);
    for (std::uint8_t i = 0; i < outlineFloats_; ++i) checkedOutline_[i] = fields[i];
    checkedOffset_ = offset;
}

GameObject* Collider2D::bodyObject() const {
    // With a fixture, the body holding it is the attached one (and needs no look through its link).
    const Rigidbody2D* rb = fixture_ ? carrierBody_ : attached_.get();
    return rb && &rb->gameObject() != &gameObject() ? &rb->gameObject() : nullptr;
}

detail::ColliderShape Collider2D::worldShape() const {
    const detail::ColliderShape local = localShape();
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    detail::ColliderShape shape;
    shape.circle = local.circle;
    shape.center = t.transformPoint(Vec3(local.center)).xy();
    if (local.circle) {
        shape.radius = local.radius * std::max(std::abs(scale.x), std::abs(scale.y));
        return shape;
    }
    const Quat turn = t.rotation();
    const Vec3 s{std::abs(scale.x), std::abs(scale.y), 1.0f};
    shape.halfU = (turn * Vec3(local.halfU).scaled(s)).xy();
    shape.halfV = (turn * Vec3(local.halfV).scaled(s)).xy();
    return shape;
}

detail::ShapeKey Collider2D::shapeKey(const Transform& frame, float frameAngle) const {
    detail::ShapeKey key;
    const detail::ColliderShape local = localShape();
    key.add(local.center);
    key.add(local.halfU);
    key.add(local.halfV);
    key.add(local.radius);
    key.add(local.circle ? 1.0f : 0.0f);
    // The transforms between the collider and its body, then the body's own scale and tilt.
    for (const Transform* t = &transform(); t && t != &frame; t = t->parent()) {
        key.add(t->localPosition());
        key.add(t->localRotation());
        key.add(t->localScale());
    }
    key.add(frame.lossyScale());
    key.tilt = Quat::fromZ(-frameAngle * Mathf::kRad2Deg) * frame.rotation();
    return key;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return world_ ? attached_.get() : findBody();
}

bool Collider2D::overlapPoint(Vec2 worldPoint) const {
    return worldShape().contains(worldPoint);
}

Vec2 Collider2D::boundsMin() const {
    const detail::ColliderShape shape = worldShape();
    return shape.center - shape.extent();
}

Vec2 Collider2D::boundsMax() const {
    const detail::ColliderShape shape = worldShape();
    return shape.center + shape.extent();
}

Vec2 Collider2D::boundsCenter() const {
    return worldShape().center;
}

void Collider2D::onEnable() {
    PhysicsWorld::current().addCollider(*this);
}

void Collider2D::onDisable() {
    if (world_) world_->removeCollider(*this);
}

void Collider2D::onDestroy() {
    if (world_) world_->removeCollider(*this);
}

}  // namespace tenacts
