// SPDX-License-Identifier: MIT
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace tenacts {
namespace {
// Keeps poses as local values in a parent and child tree: world reads walk up the parents on each
// call, and world setters convert back to local values. changed() ties this to outside readers by
// raising one shared stamp and marking the subtree in the feed, since moving a parent moves
// everything below it.
std::uint64_t lastStamp = 0;  // main thread only, as every transform
}  // namespace

ChangeFeed<Transform>& Transform::feed() {
    // Never destroyed: transforms of an engine that outlives static destruction still leave it safely.
    static auto* shared = new ChangeFeed<Transform>;
    return *shared;
}

std::uint64_t Transform::latestStamp() {
    return lastStamp;
}

void Transform::changed() {
    stamp_ = ++lastStamp;
    // With no readers the walk over the subtree is skipped, and a change costs only the stamp.
    const std::uint8_t readers = feed().readers();
    if (readers) markSubtree(readers);
}

void Transform::markSubtree(std::uint8_t mask) {
    const std::uint8_t fresh = feed().mark(*this, mask);
    if (!fresh) return;
    // Only the bits that mark() returned go further down, so the walk stops where it returns none.
    for (Transform* c : children_) c->markSubtree(fresh);
}

Transform::~Transform() {
    feed().forget(*this);
    if (parent_) std::erase(parent_->children_, this);
    // Children become roots and keep their local values: one at local x 1 under a plain parent at
    // x 5 goes from world x 6 to 1.
    for (Transform* c : children_) c->parent_ = nullptr;
    // An orphaned child's world pose changed with no stamp of its own: readers that trust an unmoved
    // latestStamp must look again.
    if (!children_.empty()) ++lastStamp;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat q) {
    // World rotation is parent times local, so the parent's inverse must stand on the left. The
    // inverse only flips signs and so needs a unit quaternion.
    setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

Vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and leaves rotation out, so under a rotated parent with uneven scale
    // the result is approximate.
    return parent_ ? parent_->lossyScale().scaled(localScale_) : localScale_;
}

void Transform::translate(Vec3 delta, Space space) {
    // In Self space the delta is turned by the world rotation but not scaled, so its length stays
    // in world units.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    const Quat turn = Quat::euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        setLocalRotation(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // The order is scale, rotate, move. With scale 2, a 90 degree turn about z and position (5, 0,
    // 0), the point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0).
    const Vec3 inParent = localPosition_ + localRotation_ * local.scaled(localScale_);
    return parent_ ? parent_->transformPoint(inParent) : inParent;
}

void Transform::transformPoints(Vec3* points, int count) const {
    // Works in place, lifting all points by one level per round until they are in world space.
    for (const Transform* t = this; t; t = t->parent_) {
        // Quat's rotation written out, so that the points share each level's loads (same operations,
        // same order: the same bits as transformPoint).
        const Vec3 q{t->localRotation_.x, t->localRotation_.y, t->localRotation_.z};
        const float w = t->localRotation_.w;
        for (int i = 0; i < count; ++i) {
            const Vec3 v = points[i].scaled(t->localScale_);
            const Vec3 c = q.cross(v) * 2.0f;
            points[i] = t->localPosition_ + (v + c * w + q.cross(c));
        }
    }
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    // Undoes transformPoint() in reverse: the outermost parent first, then move, rotation and
    // scale.
    const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    const Vec3 unrotated = localRotation_.inverse() * (inParent - localPosition_);
    // An axis scaled to zero cannot be undone, so it gives 0 rather than an infinity or NaN.
    auto safeDiv = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // Refuses without notice a parent that is this transform or lies below it, since the loop
    // would make every walk up the parents endless.
    if (newParent && (newParent == this || newParent->isChildOf(*this))) return;
    // Read before relinking, because these values depend on the old parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        // World scale 4 under a parent scale of 2 gives local 2. Under a zero scale the world
        // value is kept as the local one.
        auto safeDiv = [](float v, float s) { return s == 0.0f ? v : v / s; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    // Needed even when the local values stay as they were, since a new parent alone can move the
    // world pose.
    changed();
    owner_->onParentChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::find(std::string_view name) const {
    for (Transform* c : children_) {
        // Looks at direct children only and takes the first match.
        if (c->gameObject().name() == name) return c;
    }
    return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // Starts at the parent, so a transform is not a child of itself; setParent() tests that case
    // separately.
    for (const Transform* t = parent_; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

int Transform::siblingIndex() const {
    // A root has no sibling list and reports 0, the same as a first child.
    if (!parent_) return 0;
    const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

}  // namespace tenacts
