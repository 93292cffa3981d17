// SPDX-License-Identifier: MIT
#include "platform/render/sdl/PatternFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/Tessellate.h"

namespace tenacts::PatternFill {
namespace {

/// A dot's radius, in cells.
constexpr float kDotRadius = 0.3f;
// Each dot is a polygon with this many corners, clipped and filled once per grid cell, so raising
// it adds work in proportion to the cells.
constexpr int kDotSegments = 12;

/// Keeps the part of a convex polygon where normal . p >= offset.
void keepAbove(std::vector<Vec2>& poly, Vec2 normal, float offset, std::vector<Vec2>& scratch) {
    scratch.clear();
    // Walks the edges a to b, the last one wrapping round to the first point. Corner order is
    // kept, so the result stays convex with the same winding; it may end with fewer than three
    // points, which callers have to check.
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i];
        const Vec2 b = poly[(i + 1) % poly.size()];
        const float da = normal.dot(a) - offset;
        const float db = normal.dot(b) - offset;
        if (da >= 0.0f) scratch.push_back(a);
        // The edge crosses the line, so the crossing point is added. With da = 1 and db = -3 it
        // lies 1 / 4 of the way from a to b; the divisor cannot be zero because the two signs
        // differ.
        if ((da >= 0.0f) != (db >= 0.0f)) scratch.push_back(a + (b - a) * (da / (da - db)));
    }
    poly.swap(scratch);
}

/// The fractional part, computed in double so that offsets that have grown large still scroll smoothly.
double fraction(double v) {
    // floor rather than truncation: -0.25 gives 0.75, so scrolling backwards passes zero without a
    // jump.
    return v - std::floor(v);
}

struct Range {
    float lo;
    float hi;
};

// Finds the extent of the polygon along an axis. It reads the first point, so the polygon must not
// be empty; marks lets only shapes of three or more points through.
Range project(const std::vector<Vec2>& poly, Vec2 axis) {
    Range r{axis.dot(poly.front()), axis.dot(poly.front())};
    for (Vec2 p : poly) {
        r.lo = std::min(r.lo, axis.dot(p));
        r.hi = std::max(r.hi, axis.dot(p));
    }
    return r;
}

void stripes(const std::vector<Vec2>& shape, float cell, Vec2 offset, std::vector<Vec2>& out, int maxCells) {
    // A stripe covers the first half of every unit of u + v, so shifting u or v by a cell moves it by
    // exactly one period and offsets in either axis scroll it.
    const float o =
        static_cast<float>(fraction(static_cast<double>(offset.x) + static_cast<double>(offset.y)));
    // Dividing the axis by the cell measures u + v in cells, so the floors below give stripe
    // numbers directly.
    const Range s = project(shape, {1.0f / cell, 1.0f / cell});
    const long first = static_cast<long>(std::floor(s.lo + o));
    const long last = static_cast<long>(std::floor(s.hi + o));
    // Gives up before any clipping, leaving out untouched, so a tiny cell cannot cause a huge
    // loop.
    if (last - first + 1 > maxCells) return;
    std::vector<Vec2> poly;
    std::vector<Vec2> scratch;
    for (long k = first; k <= last; ++k) {
        poly = shape;
        // Stripe k is the band of x + y between lo and hi. With cell 2, o 0.25 and k 1 it runs
        // from 1.5 to 2.5, and a growing offset moves it towards smaller x + y.
        const float lo = (static_cast<float>(k) - o) * cell;
        const float hi = (static_cast<float>(k) + 0.5f - o) * cell;
        keepAbove(poly, {1.0f, 1.0f}, lo, scratch);
        // The upper limit x + y <= hi is written as -x - y >= -hi, because keepAbove only keeps
        // the side above an offset.
        if (poly.size() >= 3) keepAbove(poly, {-1.0f, -1.0f}, -hi, scratch);
        Tessellate::fillConvex(poly, out);
    }
}

/// Calls `visit(i, j, column)` for every cell of the grid over the shape, `column` being the shape cut to
/// column i; returns false (having visited none) when there are too many.
template <class Visit>
bool eachCell(const std::vector<Vec2>& shape, float cell, float fx, float fy, int maxCells, Visit visit) {
    const Range xs = project(shape, {1.0f, 0.0f});
    const Range ys = project(shape, {0.0f, 1.0f});
    // Cell i spans x from (i - fx) * cell to (i + 1 - fx) * cell. With cell 10, fx 0.5 and a shape
    // from 0 to 20, the columns are 0 to 2.
    const long i0 = static_cast<long>(std::floor(xs.lo / cell + fx));
    const long i1 = static_cast<long>(std::floor(xs.hi / cell + fx));
    const long j0 = static_cast<long>(std::floor(ys.lo / cell + fy));
    const long j1 = static_cast<long>(std::floor(ys.hi / cell + fy));
    // The count is for the bounding box, so a slanted or round shape can be refused for cells it
    // does not touch.
    if ((i1 - i0 + 1) * (j1 - j0 + 1) > maxCells) return false;
    std::vector<Vec2> column;
    std::vector<Vec2> scratch;
    for (long i = i0; i <= i1; ++i) {
        column = shape;
        keepAbove(column, {1.0f, 0.0f}, (static_cast<float>(i) - fx) * cell, scratch);
        if (column.size() >= 3)
            keepAbove(column, {-1.0f, 0.0f}, -(static_cast<float>(i + 1) - fx) * cell, scratch);
        // A bounding column may only touch the shape at a corner or an edge. Cutting the column
        // once here saves repeating that work for each row.
        if (column.size() < 3) continue;
        for (long j = j0; j <= j1; ++j) visit(i, j, column);
    }
    return true;
}

void checker(const std::vector<Vec2>& shape, float cell, Vec2 offset, std::vector<Vec2>& out, int maxCells) {
    const float fx = static_cast<float>(fraction(offset.x));
    const float fy = static_cast<float>(fraction(offset.y));
    // Whole cells of offset flip the colouring, so the parity carries them.
    const long base = static_cast<long>(std::floor(static_cast<double>(offset.x))) +
                      static_cast<long>(std::floor(static_cast<double>(offset.y)));
    std::vector<Vec2> square;
    std::vector<Vec2> scratch;
    eachCell(shape, cell, fx, fy, maxCells, [&](long i, long j, const std::vector<Vec2>& column) {
        // The remainder takes the sign of its left operand in C++: a sum of -3 gives -1, and
        // adding 2 before the second remainder makes it 1, so odd cells are skipped on both sides
        // of zero.
        if (((i + j + base) % 2 + 2) % 2 != 0) return;
        // Works on a copy, since the same column is handed to the visitor again for the next row.
        square = column;
        keepAbove(square, {0.0f, 1.0f}, (static_cast<float>(j) - fy) * cell, scratch);
        if (square.size() >= 3)
            keepAbove(square, {0.0f, -1.0f}, -(static_cast<float>(j + 1) - fy) * cell, scratch);
        Tessellate::fillConvex(square, out);
    });
}

void dots(const std::vector<Vec2>& shape, float cell, Vec2 offset, std::vector<Vec2>& out, int maxCells) {
    const float fx = static_cast<float>(fraction(offset.x));
    const float fy = static_cast<float>(fraction(offset.y));
    std::vector<Vec2> disc;
    eachCell(shape, cell, fx, fy, maxCells, [&](long i, long j, const std::vector<Vec2>&) {
        // With a radius of 0.3 cells around the middle, a dot stays inside its own cell and cannot
        // overlap its neighbours.
        const Vec2 center{(static_cast<float>(i) + 0.5f - fx) * cell,
                          (static_cast<float>(j) + 0.5f - fy) * cell};
        disc.clear();
        for (int k = 0; k < kDotSegments; ++k) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / kDotSegments;
            disc.push_back(center + Vec2{std::cos(a), std::sin(a)} * (kDotRadius * cell));
        }
        // Cut against the full shape, not the column, because cells of the bounding box may lie
        // partly or wholly outside it.
        clipConvex(disc, shape);
        Tessellate::fillConvex(disc, out);
    });
}

/// A cell's share taken by the mortar between bricks.
constexpr float kMortar = 0.14f;

void bricks(const std::vector<Vec2>& shape, float cell, Vec2 offset, std::vector<Vec2>& out, int maxCells) {
    const float fx = static_cast<float>(fraction(offset.x * 0.5));  // a brick is two cells wide
    const float fy = static_cast<float>(fraction(offset.y));
    // The whole rows scrolled so far, so the half-brick shift travels with its row. When offset.y
    // goes from 0.9 to 1.1, row 1 becomes row 0 while rowParity goes from 0 to 1, and the sum
    // stays odd.
    const long rowParity = static_cast<long>(std::floor(static_cast<double>(offset.y)));
    const float brick = 2.0f * cell;
    const float mortar = kMortar * cell;
    const Range xs = project(shape, {1.0f, 0.0f});
    const Range ys = project(shape, {0.0f, 1.0f});
    const long j0 = static_cast<long>(std::floor(ys.lo / cell + fy));
    const long j1 = static_cast<long>(std::floor(ys.hi / cell + fy));
    // One spare brick on each side covers the rows shifted by half a brick; joints that miss the
    // shape are clipped away.
    const long k0 = static_cast<long>(std::floor(xs.lo / brick + fx)) - 1;
    const long k1 = static_cast<long>(std::floor(xs.hi / brick + fx)) + 1;
    if ((j1 - j0 + 1) * (k1 - k0 + 1) > maxCells) return;
    std::vector<Vec2> row;
    std::vector<Vec2> piece;
    std::vector<Vec2> scratch;
    for (long j = j0; j <= j1; ++j) {
        const float bottom = (static_cast<float>(j) - fy) * cell;
        row = shape;
        keepAbove(row, {0.0f, 1.0f}, bottom, scratch);
        if (row.size() >= 3) keepAbove(row, {0.0f, -1.0f}, -(bottom + cell), scratch);
        if (row.size() < 3) continue;
        // The bed joint along the bottom of the row.
        piece = row;
        keepAbove(piece, {0.0f, -1.0f}, -(bottom + mortar), scratch);
        if (piece.size() >= 3) Tessellate::fillConvex(piece, out);
        // Head joints, shifted by half a brick on every other row.
        const float shift = ((j + rowParity) % 2 + 2) % 2 != 0 ? cell : 0.0f;
        for (long k = k0; k <= k1; ++k) {
            const float left = (static_cast<float>(k) - fx) * brick + shift;
            piece = row;
            // A vertical strip of mortar width at the brick's left edge, cut out of the row so it
            // follows a slanted or curved side.
            keepAbove(piece, {1.0f, 0.0f}, left, scratch);
            if (piece.size() >= 3) keepAbove(piece, {-1.0f, 0.0f}, -(left + mortar), scratch);
            if (piece.size() >= 3) Tessellate::fillConvex(piece, out);
        }
    }
}

}  // namespace

void clipConvex(std::vector<Vec2>& polygon, const std::vector<Vec2>& clip) {
    if (clip.size() < 3) {
        polygon.clear();
        return;
    }
    // A clockwise clip has negative area; flipping the normals then makes them point inwards for
    // both windings.
    const float winding = Tessellate::signedArea(clip) < 0.0f ? -1.0f : 1.0f;
    std::vector<Vec2> scratch;
    // Each clip edge removes what lies outside its line, and the loop ends early once nothing with
    // an area is left.
    for (size_t i = 0; i < clip.size() && polygon.size() >= 3; ++i) {
        const Vec2 a = clip[i];
        const Vec2 edge = clip[(i + 1) % clip.size()] - a;
        // Inside is to the left of a counter-clockwise edge.
        const Vec2 normal = Vec2{-edge.y, edge.x} * winding;
        // The normal need not have unit length: keepAbove uses only the signs and the ratio of the
        // distances.
        keepAbove(polygon, normal, normal.dot(a), scratch);
    }
    if (polygon.size() < 3) polygon.clear();
}

void marks(const std::vector<Vec2>& shape, const Material& material, std::vector<Vec2>& out, int maxCells) {
    const float cell = material.patternCell;
    // Written as !(cell > 0) so that NaN is refused too, before it is used as a divisor.
    if (shape.size() < 3 || !(cell > 0.0f) || !std::isfinite(cell)) return;
    const Vec2 offset = material.textureOffset;
    // Floors of the offset are converted to long further on, which is undefined for infinity and
    // NaN.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
    switch (material.pattern) {
        case Pattern::Solid:
            return;
        case Pattern::Stripes:
            stripes(shape, cell, offset, out, maxCells);
            return;
        case Pattern::Checker:
            checker(shape, cell, offset, out, maxCells);
            return;
        case Pattern::Dots:
            dots(shape, cell, offset, out, maxCells);
            return;
        case Pattern::Bricks:
            bricks(shape, cell, offset, out, maxCells);
            return;
    }
}

}  // namespace tenacts::PatternFill
