// SPDX-License-Identifier: MIT
#include "platform/render/Renderer.h"

#include <bit>
#include <cmath>

#include "platform/engine/Transform.h"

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

namespace {
/// Bit for bit: an offset of -0 maps to other bits than one of 0.
bool sameBits(Vec2 a, Vec2 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
}
}  // namespace

std::uint64_t Renderer::chainStamp() const {
    const std::uint64_t latest = Transform::latestStamp();
    if (stampKept_ && stampSeen_ == latest) return chainStamp_;
    chainStamp_ = transform().changeStamp();
    stampSeen_ = latest;
    stampKept_ = true;
    return chainStamp_;
}

Placement Renderer::worldPlacement(Vec2 offset) const {
    if (!(placementKept_ && placementStamp_ == chainStamp() && sameBits(placementOffset_, offset)))
        place(offset);
    return placement_;
}

float Renderer::worldZ() const {
    // The depth comes with every placement, whatever its offset.
    if (!(placementKept_ && placementStamp_ == chainStamp()))
        place(placementKept_ ? placementOffset_ : Vec2{});
    return z_;
}

void Renderer::place(Vec2 offset) const {
    const Transform& own = transform();
    // Three mapped points give the full 2D picture of the transform chain: rotation about z, scale,
    // and the mirror of a model turned half about y, which a plain angle would lose. The fourth is the
    // object's position (its depth), which joins the walk one level up: position() maps the local
    // position through the parents only.
    Transform::Points4 p;
    const Transform* t = &own;
    int level = 0;
    if (walk_.levels > 0 && sameBits(walk_.offset, offset)) {
        const Transform* u = &own;
        int held = 0;
        while (held < walk_.levels && u && u->ownStamp() <= walk_.at) {
            u = u->parent();
            ++held;
        }
        if (held == walk_.levels && u == walk_.next) {
            p = walk_.points;
            t = u;
            level = held;
        }
    }
    if (level == 0) {
        p = {Transform::Lanes{offset.x, offset.x + 1.0f, offset.x, 0.0f},
             Transform::Lanes{offset.y, offset.y, offset.y + 1.0f, 0.0f}, Transform::Lanes{}};
    }
    // Kept again below the lowest level that changed since the last walk: the one likely to change next.
    const std::uint64_t since = walk_.at;
    walk_.levels = -1;
    for (; t; t = t->parent(), ++level) {
        if (walk_.levels < 0 && t->ownStamp() > since) {
            walk_.levels = level;
            walk_.next = t;
            walk_.points = p;
        }
        t->toParent(p);
        if (level == 0) {
            const Vec3 at = t->localPosition();
            p.x[3] = at.x;
            p.y[3] = at.y;
            p.z[3] = at.z;
        }
    }
    if (walk_.levels < 0) {
        walk_.levels = level;
        walk_.next = nullptr;
        walk_.points = p;
    }
    walk_.at = Transform::latestStamp();
    walk_.offset = offset;

    const Vec3 o{p.x[0], p.y[0], p.z[0]};
    const Vec3 ex = Vec3{p.x[1], p.y[1], p.z[1]} - o;
    const Vec3 ey = Vec3{p.x[2], p.y[2], p.z[2]} - o;
    placement_ = {o.xy(), ex.xy(), ey.xy(), o.z};
    z_ = p.z[3];
    placementStamp_ = chainStamp();
    placementOffset_ = offset;
    placementKept_ = true;
}

Rect Renderer::boundsAround(const Placement& p, Vec2 halfSize, float margin) {
    const float hx = std::abs(halfSize.x);
    const float hy = std::abs(halfSize.y);
    const Vec2 reach{std::abs(p.axisX.x) * hx + std::abs(p.axisY.x) * hy + margin,
                     std::abs(p.axisX.y) * hx + std::abs(p.axisY.y) * hy + margin};
    return {p.origin - reach, reach * 2.0f};
}

}  // namespace tenacts
