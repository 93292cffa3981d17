// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/engine/Transform.h"
#include "platform/engine/Vec2.h"

namespace tenacts::detail {

/// Where a body sits on the play plane: a position and a turn about z. Internal to the physics module.
struct Pose2D {
    Vec2 position;       /// world units
    float angle = 0.0f;  /// radians, counter-clockwise

    bool operator==(const Pose2D&) const = default;

    /// A world point or direction seen from this pose.
    Vec2 pointToLocal(Vec2 world) const { return directionToLocal(world - position); }
    Vec2 directionToLocal(Vec2 world) const {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        return {c * world.x + s * world.y, -s * world.x + c * world.y};
    }

    /// The pose of a transform: its world position, and the turn of its right axis seen on the play plane
    /// (flips and tilts out of the plane are carried by the shapes instead).
    static Pose2D of(const Transform& t) {
        const Vec3 right = t.rotation() * Vec3::right();
        const bool flat = right.x * right.x + right.y * right.y < 1e-12f;
        return {t.position().xy(), flat ? 0.0f : std::atan2(right.y, right.x)};
    }
};

/// A change stamp no transform has (Transform::changeStamp): "not looked at yet".
constexpr std::uint64_t kUnchecked = ~std::uint64_t{0};

/// A collider's outline in some frame: a circle, or a parallelogram given by its centre and two half
/// axes (a box after rotation and scale). Internal to the physics module.
struct ColliderShape {
    bool circle = false;
    Vec2 center;          /// world units
    Vec2 halfU;           /// box: from the centre to the middle of the right side
    Vec2 halfV;           /// box: from the centre to the middle of the top side
    float radius = 0.0f;  /// circle, world units

    bool operator==(const ColliderShape&) const = default;

    /// The same outline seen from `frame`.
    ColliderShape inFrame(const Pose2D& frame) const {
        return {circle, frame.pointToLocal(center), frame.directionToLocal(halfU),
                frame.directionToLocal(halfV), radius};
    }

    /// World-space bounds.
    Vec2 extent() const {
        if (circle) return {radius, radius};
        return {std::abs(halfU.x) + std::abs(halfV.x), std::abs(halfU.y) + std::abs(halfV.y)};
    }
    /// True when `p` lies inside or on the outline.
    bool contains(Vec2 p) const {
        const Vec2 d = p - center;
        if (circle) return d.lengthSquared() <= radius * radius;
        // Solve d = a * halfU + b * halfV; inside when |a| and |b| are at most 1.
        const float det = halfU.x * halfV.y - halfU.y * halfV.x;
        if (std::abs(det) < 1e-12f) return false;
        const float a = (d.x * halfV.y - d.y * halfV.x) / det;
        const float b = (halfU.x * d.y - halfU.y * d.x) / det;
        constexpr float kEdge = 1.0f + 1e-6f;
        return std::abs(a) <= kEdge && std::abs(b) <= kEdge;
    }
};

/// What a fixture was built from: the exact bits of every authored value its outline in the body's frame
/// depends on (so no float noise from a moving body can make it look changed), and the body's turn out of
/// the play plane (compared with a tolerance, as it is derived). Internal to the physics module.
struct ShapeKey {
    std::uint64_t digest = 0xcbf29ce484222325ull;
    Quat tilt;

    void add(float v) {
        digest = (digest ^ std::bit_cast<std::uint32_t>(v)) * 0x100000001b3ull;  // FNV-1a over the bits
    }
    void add(Vec2 v) {
        add(v.x);
        add(v.y);
    }
    void add(Vec3 v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(Quat q) {
        add(q.x);
        add(q.y);
        add(q.z);
        add(q.w);
    }
    bool matches(const ShapeKey& o) const {
        return digest == o.digest && std::abs(tilt.dot(o.tilt)) > 1.0f - 1e-7f;
    }
};

}  // namespace tenacts::detail
