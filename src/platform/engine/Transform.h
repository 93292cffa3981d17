// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/ChangeFeed.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Vec3.h"

namespace tenacts {

class GameObject;

enum class Space { Self, World };

/// Where an object is: position, rotation and scale relative to its parent, and the tree of children.
/// Every object has exactly one, owned by the object. World values are derived from the parents on
/// each read, so they are always current.
class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    ~Transform() override;

    GameObject& gameObject() const { return *owner_; }

    /// World units, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        if (sameBits(p, localPosition_)) return;
        localPosition_ = p;
        changed();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { setRotationValue(q.normalized()); }
    /// Degrees, each in 0 up to 360.
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setRotationValue(Quat::euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        if (sameBits(s, localScale_)) return;
        localScale_ = s;
        changed();
    }

    /// Grows whenever this transform's world pose or scale may have changed: any change to it or to an
    /// ancestor, or a new parent. Equal stamps mean an unchanged world pose (physics skips those). A set
    /// that leaves every bit of the value as it was is no change: a piece put back where it stands each
    /// frame keeps what physics and drawing worked out for it.
    std::uint64_t changeStamp() const {
        std::uint64_t stamp = stamp_;
        for (const Transform* t = parent_; t; t = t->parent_) stamp = stamp > t->stamp_ ? stamp : t->stamp_;
        return stamp;
    }

    /// Readers told of every transform whose world pose or scale may have changed (the same changes that
    /// move changeStamp: a set, a new parent, an ancestor's change); a change marks the transform and its
    /// whole subtree for each open reader. A reader opens and closes itself, and takes its list when it
    /// looks (ChangeFeed::take). With no reader open (headless runs) nothing is kept.
    static ChangeFeed<Transform>& feed();

    /// This transform's own part of changeStamp: grows when its own values or its parent change, not
    /// when an ancestor does. What a walk up the parents worked out below a transform whose own stamp
    /// held is still what the walk would give.
    std::uint64_t ownStamp() const { return stamp_; }
    /// The latest stamp handed out to any transform (it also moves when a transform loses its parent to
    /// destruction): while it holds, no changeStamp anywhere has changed.
    static std::uint64_t latestStamp();

    /// World units.
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    /// Degrees, each in 0 up to 360.
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    /// The product of the scales up to the root (ignores skew from rotated parents).
    Vec3 lossyScale() const;

    /// The object's own axes in world space.
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    /// Turns the object by the shortest rotation so that its up axis points along `direction`.
    void setUp(Vec3 direction) { setRotation(Quat::fromToRotation(up(), direction) * rotation()); }
    void setRight(Vec3 direction) { setRotation(Quat::fromToRotation(right(), direction) * rotation()); }

    /// Moves by `delta` along the object's own axes (Space::Self) or the world's.
    void translate(Vec3 delta, Space space = Space::Self);
    /// Turns by Euler degrees about the object's own axes (Space::Self) or the world's.
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);

    /// From this object's space to world space, and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    /// transformPoint for each of `count` points in place, in one walk up the parents (a renderer's
    /// placement maps three); the same values, bit for bit.
    void transformPoints(Vec3* points, int count) const;
    /// Four values, one a lane, worked on together; each lane rounds as a single float would.
    using Lanes = float __attribute__((vector_size(16)));
    /// Four points side by side, one coordinate a set of lanes: a level of a walk maps all four at once.
    struct Points4 {
        Lanes x;
        Lanes y;
        Lanes z;
    };
    /// One step of transformPoints for four points: from this transform's space to its parent's, with
    /// the very operations, in the very order, that transformPoint does at this level (the same bits), so
    /// that a walk may stop and be resumed part way up.
    void toParent(Points4& p) const {
        const float qx = localRotation_.x, qy = localRotation_.y, qz = localRotation_.z, w = localRotation_.w;
        const Lanes vx = p.x * localScale_.x, vy = p.y * localScale_.y, vz = p.z * localScale_.z;
        const Lanes cx = (qy * vz - qz * vy) * 2.0f, cy = (qz * vx - qx * vz) * 2.0f,
                    cz = (qx * vy - qy * vx) * 2.0f;
        p.x = localPosition_.x + ((vx + cx * w) + (qy * cz - qz * cy));
        p.y = localPosition_.y + ((vy + cy * w) + (qz * cx - qx * cz));
        p.z = localPosition_.z + ((vz + cz * w) + (qx * cy - qy * cx));
    }
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    Transform* parent() const { return parent_; }
    /// Re-parents (null: to the root). With `keepWorldPose` the object stays where it is on screen.
    /// Refuses a parent that is this transform or one of its descendants.
    void setParent(Transform* newParent, bool keepWorldPose = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& child(int index) const { return *children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    /// The direct child with that name, or null.
    Transform* find(std::string_view name) const;
    bool isChildOf(const Transform& ancestor) const;
    int siblingIndex() const;

private:
    /// Bit for bit, so that -0 and 0 (which print differently) count as different values.
    static bool sameBits(Vec3 a, Vec3 b) {
        return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
               std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
               std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
    }
    void setRotationValue(Quat q) {
        if (sameBits({q.x, q.y, q.z}, {localRotation_.x, localRotation_.y, localRotation_.z}) &&
            std::bit_cast<std::uint32_t>(q.w) == std::bit_cast<std::uint32_t>(localRotation_.w))
            return;
        localRotation_ = q;
        changed();
    }
    /// Takes a stamp above every one handed out so far (one counter for all transforms, so that a new
    /// parent's older stamps cannot make the chain's largest go back), and tells the feed's readers.
    void changed();
    /// Marks this transform and its subtree for the readers in `mask`, stopping below a transform that
    /// every one of them already has: its subtree was marked with it.
    void markSubtree(std::uint8_t mask);

    friend class ChangeFeed<Transform>;

    // What the walks up the parents read (changeStamp, the world pose) comes first and together: a step
    // of a level with thousands of moving pieces reads it for every one of them and their parents. In an
    // object (which starts on a cache line) the stamp and the position share the first line, so that
    // sliding a body's transform needs no other while no change reader is open (headless runs).
    Transform* parent_ = nullptr;
    std::uint64_t stamp_ = 0;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    GameObject* owner_;
    ChangeMarks changeMarks_;
    std::vector<Transform*> children_;
};

}  // namespace tenacts
