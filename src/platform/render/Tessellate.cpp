// SPDX-License-Identifier: MIT
#include "platform/render/Tessellate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tenacts::Tessellate {

namespace {

// Builds triangle geometry on the CPU from outlines, polygons and point lists. Curved shapes are
// sampled by arc, and convex outlines go through fillConvex as a fan, while rings and lines go
// through stroke, which widens a path into quads. fillPolygon handles concave input by cutting
// ears and relies on signedArea to settle the winding first. clipFill runs after such a fill: it
// cuts finished triangles against half-planes and replaces the list instead of appending to it. No
// state is kept between calls.
constexpr float kPi = std::numbers::pi_v<float>;

float cross(Vec2 a, Vec2 b) {
    return a.cross(b);
}

// Pushes segments + 1 points, because both ends are included; a full circle therefore repeats its
// first point, which disc and ring pop again.
void arc(Vec2 center, float radius, float fromRad, float toRad, int segments, std::vector<Vec2>& out) {
    for (int i = 0; i <= segments; ++i) {
        const float a = fromRad + (toRad - fromRad) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({center.x + std::cos(a) * radius, center.y + std::sin(a) * radius});
    }
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, p - a) >= 0.0f && cross(c - b, p - b) >= 0.0f && cross(a - c, p - c) >= 0.0f;
}

/// Keeps the part of a convex polygon where normal . p >= offset.
void clipHalfPlane(std::vector<Vec2>& poly, Vec2 normal, float offset) {
    if (poly.empty()) return;
    std::vector<Vec2> kept;
    kept.reserve(poly.size() + 2);
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i];
        const Vec2 b = poly[(i + 1) % poly.size()];
        const float da = normal.dot(a) - offset;
        const float db = normal.dot(b) - offset;
        if (da >= 0.0f) kept.push_back(a);
        // The edge crosses the line, so the cut point is added. With da = 3 and db = -1 it lies
        // 3/4 of the way from a to b; the signs differ, so the divisor is not zero.
        if ((da >= 0.0f) != (db >= 0.0f)) kept.push_back(a + (b - a) * (da / (da - db)));
    }
    poly = std::move(kept);
}

/// Clockwise from twelve o'clock.
Vec2 clockDirection(float rad) {
    return {std::sin(rad), std::cos(rad)};
}

}  // namespace

std::vector<Vec2> shapeOutline(ShapeKind shape, Vec2 size, float cornerRadius, int segments) {
    const float w = std::abs(size.x) * 0.5f;
    const float h = std::abs(size.y) * 0.5f;
    std::vector<Vec2> out;
    if (w <= 0.0f || h <= 0.0f) return out;
    // The floor of 8 also keeps each capsule end at four steps or more.
    segments = std::max(segments, 8);
    switch (shape) {
        case ShapeKind::Box:
            out = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
            break;
        case ShapeKind::Triangle:
            out = {{-w, -h}, {w, -h}, {0.0f, h}};
            break;
        case ShapeKind::Circle:
            for (int i = 0; i < segments; ++i) {
                const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
                out.push_back({std::cos(a) * w, std::sin(a) * h});
            }
            break;
        case ShapeKind::Capsule: {
            const int half = segments / 2;
            // A 4 by 2 capsule has w = 2 and h = 1, so its arcs of radius 1 are centred at x = 1
            // and x = -1. The straight sides are simply the joins between one arc's end and the
            // next arc's start.
            if (w >= h) {  // lying: round ends left and right
                arc({w - h, 0.0f}, h, -kPi / 2, kPi / 2, half, out);
                arc({-(w - h), 0.0f}, h, kPi / 2, 3 * kPi / 2, half, out);
            } else {  // standing: round ends top and bottom
                arc({0.0f, h - w}, w, 0.0f, kPi, half, out);
                arc({0.0f, -(h - w)}, w, kPi, 2 * kPi, half, out);
            }
            break;
        }
        case ShapeKind::RoundedBox: {
            // The radius is held to the shorter half side, so that opposite corners never overlap:
            // a 4 by 2 box asked for radius 5 gets 1.
            const float r = std::clamp(cornerRadius, 0.0f, std::min(w, h));
            if (r <= 0.0f) return shapeOutline(ShapeKind::Box, size);
            const int quarter = std::max(segments / 4, 2);
            arc({w - r, -h + r}, r, -kPi / 2, 0.0f, quarter, out);
            arc({w - r, h - r}, r, 0.0f, kPi / 2, quarter, out);
            arc({-w + r, h - r}, r, kPi / 2, kPi, quarter, out);
            arc({-w + r, -h + r}, r, kPi, 3 * kPi / 2, quarter, out);
            break;
        }
    }
    return out;
}

void fillConvex(const std::vector<Vec2>& polygon, std::vector<Vec2>& out) {
    // Four points give triangles 0-1-2 and 0-2-3. Writing i + 1 < size, not i < size - 1, keeps an
    // empty polygon from wrapping the unsigned size.
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        out.push_back(polygon[0]);
        out.push_back(polygon[i]);
        out.push_back(polygon[i + 1]);
    }
}

void fillPolygon(const std::vector<Vec2>& polygon, std::vector<Vec2>& out) {
    if (polygon.size() < 3) return;
    std::vector<Vec2> p = polygon;
    // The ear tests below assume counter-clockwise order, so a clockwise copy is turned round.
    if (signedArea(p) < 0.0f) std::reverse(p.begin(), p.end());
    std::vector<size_t> left(p.size());
    for (size_t i = 0; i < left.size(); ++i) left[i] = i;
    // Each pass removes exactly one index from `left`, by cutting an ear or by the fallback, until
    // three remain.
    while (left.size() > 3) {
        const size_t n = left.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const Vec2 a = p[left[(i + n - 1) % n]];
            const Vec2 b = p[left[i]];
            const Vec2 c = p[left[(i + 1) % n]];
            if (cross(b - a, c - b) <= 0.0f) continue;  // reflex or flat: not an ear
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                const size_t k = left[j];
                // The ear's own corners lie on its edges and would always count as inside, so they
                // are skipped by index.
                if (k == left[(i + n - 1) % n] || k == left[i] || k == left[(i + 1) % n]) continue;
                empty = !insideTriangle(p[k], a, b, c);
            }
            if (!empty) continue;
            out.insert(out.end(), {a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // A degenerate outline (touching or collinear edges) may have no clean ear left: drop a
        // vertex anyway so the loop always ends.
        if (!clipped) left.erase(left.begin());
    }
    if (left.size() == 3) out.insert(out.end(), {p[left[0]], p[left[1]], p[left[2]]});
}

void stroke(const std::vector<Vec2>& points, float width, bool closed, std::vector<Vec2>& out) {
    std::vector<Vec2> p;
    for (Vec2 q : points) {
        // Points closer than about 1e-6 are merged, since a segment without length has no
        // direction to take a normal from.
        if (p.empty() || (q - p.back()).lengthSquared() > 1e-12f) p.push_back(q);
    }
    if (closed && p.size() > 2 && (p.front() - p.back()).lengthSquared() <= 1e-12f) p.pop_back();
    const size_t n = p.size();
    if (n < 2 || width <= 0.0f) return;
    const float hw = width * 0.5f;
    auto normalOf = [&](size_t from, size_t to) {
        const Vec2 d = (p[to] - p[from]).normalized();
        // The normal points left of travel: heading along +x gives (0, 1).
        return Vec2{-d.y, d.x};
    };
    std::vector<Vec2> leftSide(n);
    std::vector<Vec2> rightSide(n);
    for (size_t i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0;
        const bool hasNext = closed || i + 1 < n;
        // An open line's end points borrow the normal of their only segment, which makes the ends
        // flat.
        const Vec2 nPrev = hasPrev ? normalOf((i + n - 1) % n, i) : normalOf(i, i + 1);
        const Vec2 nNext = hasNext ? normalOf(i, (i + 1) % n) : nPrev;
        // The joint lies along the mean of both normals, lengthened by 1 / cos of half the turn: a
        // right angle gives about 1.41 half widths, and the cap allows at most 4.
        Vec2 miter = (nPrev + nNext).normalized();
        if (miter.lengthSquared() == 0.0f) miter = nNext;  // a full turn back
        // Longer miters at sharper turns, capped so a spike never shoots far past the stroke.
        const float len = hw / std::max(miter.dot(nNext), 0.25f);
        leftSide[i] = p[i] + miter * len;
        rightSide[i] = p[i] - miter * len;
    }
    const size_t segmentCount = closed ? n : n - 1;
    for (size_t i = 0; i < segmentCount; ++i) {
        const size_t j = (i + 1) % n;
        // Neighbouring quads share their corner points at each joint, so the strip has no gaps.
        out.insert(out.end(),
                   {leftSide[i], rightSide[i], rightSide[j], leftSide[i], rightSide[j], leftSide[j]});
    }
}

void disc(Vec2 center, float radius, std::vector<Vec2>& out, int segments) {
    if (radius <= 0.0f) return;
    std::vector<Vec2> outline;
    arc(center, radius, 0.0f, 2 * kPi, std::max(segments, 8), outline);
    outline.pop_back();  // the arc ends where it began
    fillConvex(outline, out);
}

// The radius runs along the middle of the band, which reaches width / 2 to either side.
void ring(Vec2 center, float radius, float width, std::vector<Vec2>& out, int segments) {
    if (radius <= 0.0f) return;
    std::vector<Vec2> outline;
    arc(center, radius, 0.0f, 2 * kPi, std::max(segments, 8), outline);
    // Rounding can leave the repeated point slightly off the first, beyond what stroke merges at
    // larger radii, so it is removed here.
    outline.pop_back();
    stroke(outline, width, true, out);
}

void clipFill(std::vector<Vec2>& triangles, FillMethod method, float amount, Vec2 size) {
    if (method == FillMethod::None || amount >= 1.0f) return;
    // NaN fails both comparisons, so it needs its own test to count as empty.
    if (amount <= 0.0f || std::isnan(amount)) {
        triangles.clear();
        return;
    }
    // Each kept region is an intersection of half-planes (normal, offset); radial fills past half a
    // turn are the union of two such wedges.
    struct HalfPlane {
        Vec2 normal;
        float offset;
    };
    std::vector<std::vector<HalfPlane>> regions;
    switch (method) {
        case FillMethod::None:
            return;
        case FillMethod::Horizontal:
            // For width 4 and amount 0.25 the cut is at x = -2 + 1 = -1, stored as -x >= 1.
            regions.push_back({{{-1.0f, 0.0f}, -(-std::abs(size.x) * 0.5f + amount * std::abs(size.x))}});
            break;
        case FillMethod::Vertical:
            regions.push_back({{{0.0f, -1.0f}, -(-std::abs(size.y) * 0.5f + amount * std::abs(size.y))}});
            break;
        case FillMethod::Radial: {
            const float sweep = amount * 2.0f * kPi;
            auto wedge = [](float from, float to) {
                const Vec2 a = clockDirection(from);
                const Vec2 b = clockDirection(to);
                // Clockwise of the ray at `from`, and not yet past the ray at `to`.
                return std::vector<HalfPlane>{{{a.y, -a.x}, 0.0f}, {{-b.y, b.x}, 0.0f}};
            };
            // Two half-planes through the origin can bound at most half a turn. Amount 0.75 sweeps
            // 1.5 pi, giving the right half first and then a wedge from pi to 1.5 pi.
            regions.push_back(wedge(0.0f, std::min(sweep, kPi)));
            if (sweep > kPi) regions.push_back(wedge(kPi, sweep));
            break;
        }
    }
    std::vector<Vec2> kept;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        for (const auto& region : regions) {
            std::vector<Vec2> poly{triangles[t], triangles[t + 1], triangles[t + 2]};
            // Clipping can leave a triangle with more corners or none; the result is still convex,
            // so a fan is enough.
            for (const HalfPlane& h : region) clipHalfPlane(poly, h.normal, h.offset);
            fillConvex(poly, kept);
        }
    }
    triangles = std::move(kept);
}

float area(const std::vector<Vec2>& triangles) {
    float sum = 0.0f;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        sum += std::abs(cross(triangles[t + 1] - triangles[t], triangles[t + 2] - triangles[t])) * 0.5f;
    }
    return sum;
}

// Sums cross products of successive points: a unit square gives 1 counter-clockwise and -1
// clockwise.
float signedArea(const std::vector<Vec2>& p) {
    float sum = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) sum += p[i].cross(p[(i + 1) % p.size()]);
    return sum * 0.5f;
}

}  // namespace tenacts::Tessellate
