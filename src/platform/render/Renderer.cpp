// SPDX-License-Identifier: MIT
#include "platform/render/Renderer.h"

#include <cmath>

namespace tenacts {

namespace {
std::uint64_t lastCreation = 0;  // main thread only, as every renderer
std::array<std::vector<std::uint32_t>*, kChangeReaders> goneSinks{};
}  // namespace

Renderer::Renderer() : creation_(++lastCreation) {
    slots_.fill(kNoSlot);
}

Renderer::~Renderer() {
    feed().forget(*this);
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        if (slots_[k] != kNoSlot && goneSinks[k]) goneSinks[k]->push_back(slots_[k]);
    }
}

ChangeFeed<Renderer>& Renderer::feed() {
    // Never destroyed, as Transform::feed().
    static auto* shared = new ChangeFeed<Renderer>;
    return *shared;
}

void Renderer::setGoneSink(int reader, std::vector<std::uint32_t>* sink) {
    goneSinks[static_cast<std::size_t>(reader)] = sink;
}

Placement Renderer::worldPlacement(Vec2 offset) const {
    const Transform& t = transform();
    const std::uint64_t stamp = t.changeStamp();
    if (placementKept_ && placementStamp_ == stamp && placementOffset_ == offset) return placement_;
    // Three mapped points give the full 2D picture of the transform chain: rotation about z, scale,
    // and the mirror of a model turned half about y, which a plain angle would lose.
    Vec3 points[3] = {
        {offset.x, offset.y, 0.0f}, {offset.x + 1.0f, offset.y, 0.0f}, {offset.x, offset.y + 1.0f, 0.0f}};
    t.transformPoints(points, 3);
    const Vec3 o = points[0];
    const Vec3 ex = points[1] - o;
    const Vec3 ey = points[2] - o;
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
    // position(), in the one walk that placements use.
    Vec3 at = t.localPosition();
    if (const Transform* parent = t.parent()) parent->transformPoints(&at, 1);
    z_ = at.z;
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
