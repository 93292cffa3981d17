// SPDX-License-Identifier: MIT
#include "platform/physics/ShapeOverlap.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tenacts::detail {
namespace {

// Tells whether two collider outlines overlap, in any mix of circles and convex polygons. The
// outlineOf functions first bring Box2D shapes and query shapes into one world-space form;
// overlaps then picks a test by kind: distance for two circles, nearest feature for a circle and a
// polygon, separating axes for two polygons. The polygon tests rely on normal i belonging to the
// edge from vertex i to the next.
constexpr float kMinHalf = 1e-4f;  // world units; keeps zero-sized query boxes from having no normals

Vec2 toVec(const b2Vec2& v) {
    return {v.x, v.y};
}

Vec2 perpendicular(Vec2 v) {
    return {-v.y, v.x};
}

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Turns each edge a quarter clockwise, which is outward only for counter-clockwise vertices: a
// bottom edge (2, 0) gives (0, -1).
void finishPolygon(Outline& o) {
    for (int i = 0; i < o.count; ++i) {
        const Vec2 edge =
            o.vertices[static_cast<std::size_t>((i + 1) % o.count)] - o.vertices[static_cast<std::size_t>(i)];
        o.normals[static_cast<std::size_t>(i)] = Vec2{edge.y, -edge.x}.normalized();
    }
}

/// The largest gap between `a` and `b` along a's edge normals; below 0 when no normal separates them.
float separation(const Outline& a, const Outline& b) {
    float best = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < a.count; ++i) {
        const Vec2 n = a.normals[static_cast<std::size_t>(i)];
        const Vec2 v = a.vertices[static_cast<std::size_t>(i)];
        float nearest = std::numeric_limits<float>::infinity();
        for (int j = 0; j < b.count; ++j)
            nearest = std::min(nearest, n.dot(b.vertices[static_cast<std::size_t>(j)] - v));
        best = std::max(best, nearest);
        // One separating normal settles it, so a result of 0 or more need not be the largest gap;
        // overlaps reads only the sign.
        if (best >= 0.0f) return best;
    }
    return best;
}

bool circleOverlapsPolygon(const Outline& circle, const Outline& poly) {
    const Vec2 c = circle.center;
    const float r = circle.radius;
    float best = -std::numeric_limits<float>::infinity();
    int edge = 0;
    for (int i = 0; i < poly.count; ++i) {
        const float s =
            poly.normals[static_cast<std::size_t>(i)].dot(c - poly.vertices[static_cast<std::size_t>(i)]);
        if (s >= r) return false;
        if (s > best) {
            best = s;
            edge = i;
        }
    }
    if (best <= 0.0f) return r > 0.0f;  // the centre is inside
    // The nearest feature is the edge of largest separation or one of its ends.
    const Vec2 v1 = poly.vertices[static_cast<std::size_t>(edge)];
    const Vec2 v2 = poly.vertices[static_cast<std::size_t>((edge + 1) % poly.count)];
    // Past either end of the edge the corner is nearest, and the edge distance would be too short:
    // for a square with corner (1, 1), a centre at (1.8, 1.8) and radius 1, best is 0.8, but the
    // squared corner distance 1.28 exceeds 1, so there is no overlap.
    if ((c - v1).dot(v2 - v1) <= 0.0f) return (c - v1).lengthSquared() < r * r;
    if ((c - v2).dot(v1 - v2) <= 0.0f) return (c - v2).lengthSquared() < r * r;
    return best < r;
}

}  // namespace

void Outline::bounds(Vec2& lo, Vec2& hi) const {
    if (circle) {
        lo = center - Vec2{radius, radius};
        hi = center + Vec2{radius, radius};
        return;
    }
    lo = hi = vertices[0];
    for (int i = 1; i < count; ++i) {
        const Vec2 v = vertices[static_cast<std::size_t>(i)];
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
}

Outline outlineOf(const b2Fixture& fixture) {
    return outlineOf(*fixture.GetShape(), fixture.GetBody()->GetTransform());
}

Outline outlineOf(const b2Shape& fixtureShape, const b2Transform& xf) {
    const b2Shape* shape = &fixtureShape;
    Outline o;
    if (shape->GetType() == b2Shape::e_circle) {
        const auto* c = static_cast<const b2CircleShape*>(shape);
        o.circle = true;
        o.center = toVec(b2Mul(xf, c->m_p));
        o.radius = c->m_radius;
        return o;
    }
    // The cast is unchecked: a shape that is not a circle must be a polygon.
    const auto* p = static_cast<const b2PolygonShape*>(shape);
    o.count = p->m_count;
    for (int i = 0; i < p->m_count; ++i) {
        o.vertices[static_cast<std::size_t>(i)] = toVec(b2Mul(xf, p->m_vertices[i]));
        // Directions take the rotation alone; the body's position must not shift them.
        o.normals[static_cast<std::size_t>(i)] = toVec(b2Mul(xf.q, p->m_normals[i]));
    }
    return o;
}

Outline outlineOf(const ColliderShape& shape) {
    Outline o;
    if (shape.circle) {
        o.circle = true;
        o.center = shape.center;
        o.radius = shape.radius;
        return o;
    }
    Vec2 u = shape.halfU;
    Vec2 v = shape.halfV;
    // A flat box becomes a thin sliver along its other half: halfU (0, 0) with halfV (0, 2) gives
    // u = (0.0001, 0).
    if (u.length() < kMinHalf)
        u = v.length() < kMinHalf ? Vec2{kMinHalf, 0.0f} : -perpendicular(v).normalized() * kMinHalf;
    // The cross product also catches parallel halves, which span no area however long they are.
    if (v.length() < kMinHalf || std::abs(cross(u, v)) < kMinHalf * kMinHalf)
        v = perpendicular(u).normalized() * kMinHalf;
    if (cross(u, v) < 0.0f) v = -v;  // a mirrored box: same outline, counter-clockwise order
    const Vec2 c = shape.center;
    o.count = 4;
    o.vertices = {c - u - v, c + u - v, c + u + v, c - u + v};
    finishPolygon(o);
    return o;
}

bool overlaps(const Outline& a, const Outline& b) {
    if (a.circle && b.circle) {
        const float r = a.radius + b.radius;
        return (a.center - b.center).lengthSquared() < r * r;
    }
    if (a.circle) return circleOverlapsPolygon(a, b);
    if (b.circle) return circleOverlapsPolygon(b, a);
    // Both calls are needed: the only separating normal may belong to either polygon.
    return separation(a, b) < 0.0f && separation(b, a) < 0.0f;
}

}  // namespace tenacts::detail
