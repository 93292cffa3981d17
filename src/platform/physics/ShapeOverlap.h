// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "platform/engine/Vec2.h"
#include "platform/physics/ColliderShape.h"

class b2Fixture;
class b2Shape;
struct b2Transform;

namespace tenacts::detail {

/// A collider outline in world space: a circle, or a convex polygon (counter-clockwise, with outward
/// edge normals). Box2D's skin around polygons is left out, so overlaps are those of the authored shapes.
/// Internal to the physics module.
struct Outline {
    bool circle = false;
    int count = 0;
    std::array<Vec2, 8> vertices{};
    std::array<Vec2, 8> normals{};
    Vec2 center;          /// circle
    float radius = 0.0f;  /// circle

    /// World-space bounds.
    void bounds(Vec2& lo, Vec2& hi) const;
};

/// The fixture's shape where its body stands now.
Outline outlineOf(const b2Fixture& fixture);
/// A fixture's shape placed by its body's transform.
Outline outlineOf(const b2Shape& shape, const b2Transform& body);
/// A shape given in world space (queries).
Outline outlineOf(const ColliderShape& shape);

/// True when the two outlines share area; shapes that only touch do not overlap.
bool overlaps(const Outline& a, const Outline& b);

}  // namespace tenacts::detail
