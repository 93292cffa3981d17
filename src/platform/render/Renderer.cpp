// SPDX-License-Identifier: MIT
#include "platform/render/Renderer.h"

#include <cmath>

namespace tenacts {

Placement Renderer::worldPlacement(Vec2 offset) const {
    const Transform& t = transform();
    const std::uint64_t stamp = t.changeStamp();
    if (placementKept_ && placementStamp_ == stamp && placementOffset_ == offset) return placement_;
    // Three mapped points give the full 2D picture of the transform chain: rotation about z, scale,
    // and the mirror of a model turned half about y, which a plain angle would lose.
    const Vec3 o = t.transformPoint(Vec3{offset.x, offset.y, 0.0f});
    const Vec3 ex = t.transformPoint(Vec3{offset.x + 1.0f, offset.y, 0.0f}) - o;
    const Vec3 ey = t.transformPoint(Vec3{offset.x, offset.y + 1.0f, 0.0f}) - o;
    placement_ = {o.xy(), ex.xy(), ey.xy(), o.z};
    placementStamp_ = stamp;
    placementOffset_ = offset;
    placementKept_ = true;
    return placement_;
}

float Renderer::worldZ() const {
    const Transform& t = transform();
    const std::uint64_t stamp = t.changeStamp();
    if (zKept_ && zStamp_ == stamp) return z_;
    z_ = t.position().z;
    zStamp_ = stamp;
    zKept_ = true;
    return z_;
}

Rect Renderer::boundsAround(const Placement& p, Vec2 halfSize, float margin) {
    const float hx = std::abs(halfSize.x);
    const float hy = std::abs(halfSize.y);
    const Vec2 reach{std::abs(p.axisX.x) * hx + std::abs(p.axisY.x) * hy + margin,
                     std::abs(p.axisX.y) * hx + std::abs(p.axisY.y) * hy + margin};
    return {p.origin - reach, reach * 2.0f};
}

}  // namespace tenacts
