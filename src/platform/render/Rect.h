// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Vec2.h"

namespace tenacts {

/// An axis-aligned rectangle: its lowest corner and its size, in the units of whoever made it
/// (canvas units with y up, or window pixels with y down; each user says which).
struct Rect {
    Vec2 min;
    Vec2 size;

    /// The highest corner, and the middle.
    constexpr Vec2 max() const { return min + size; }
    constexpr Vec2 center() const { return min + size * 0.5f; }
    /// Lower edges inclusive, upper edges exclusive, so abutting rectangles never share a point.
    constexpr bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
    /// The rectangle spanning two corners given in any order.
    static constexpr Rect fromCorners(Vec2 a, Vec2 b) {
        const Vec2 lo{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
        const Vec2 hi{a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y};
        return {lo, hi - lo};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace tenacts
