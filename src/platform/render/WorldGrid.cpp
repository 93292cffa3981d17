// SPDX-License-Identifier: MIT
#include "platform/render/WorldGrid.h"

#include <algorithm>
#include <cmath>

namespace tenacts {

namespace {
/// Cells a query may cover before the caller is better off looking at everything, and cells the grid may
/// grow to (a thing stopping far out of the level stays out of it rather than make it huge).
constexpr long kMaxQueryCells = 4096;
constexpr long kMaxGridCells = 1L << 20;
/// Cells added round a new grid and on each side it grows towards, so that it grows seldom.
constexpr int kGrowCells = 16;
}  // namespace

bool WorldGrid::cellRange(const Rect& box, int& x0, int& y0, int& x1, int& y1) {
    const float fx0 = std::floor(box.min.x / kCellSize);
    const float fy0 = std::floor(box.min.y / kCellSize);
    const float fx1 = std::floor((box.min.x + box.size.x) / kCellSize);
    const float fy1 = std::floor((box.min.y + box.size.y) / kCellSize);
    // Not a number, or too far out for an int: no cells.
    constexpr float kFar = 1.0e8f;
    if (!(std::abs(fx0) < kFar && std::abs(fy0) < kFar && std::abs(fx1) < kFar && std::abs(fy1) < kFar))
        return false;
    if (fx1 < fx0 || fy1 < fy0) return false;
    if ((fx1 - fx0 + 1.0f) * (fy1 - fy0 + 1.0f) > static_cast<float>(kMaxQueryCells)) return false;
    x0 = static_cast<int>(fx0);
    y0 = static_cast<int>(fy0);
    x1 = static_cast<int>(fx1);
    y1 = static_cast<int>(fy1);
    return true;
}

bool WorldGrid::insert(std::uint32_t id, const Rect& box) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!cellRange(box, x0, y0, x1, y1)) return false;
    if (x1 - x0 > kMaxReachCells || y1 - y0 > kMaxReachCells) return false;
    if (!cover(x0, y0)) return false;
    if (nodes_.size() <= id) nodes_.resize(id + 1);
    link(id, static_cast<std::uint32_t>((y0 - originY_) * width_ + (x0 - originX_)));
    ++revision_;
    return true;
}

void WorldGrid::link(std::uint32_t id, std::uint32_t cell) {
    Node& n = nodes_[id];
    n.cell = cell;
    n.prev = kNone;
    n.next = heads_[cell];
    if (n.next != kNone) nodes_[n.next].prev = id;
    heads_[cell] = id;
}

void WorldGrid::remove(std::uint32_t id) {
    if (!contains(id)) return;
    Node& n = nodes_[id];
    if (n.prev != kNone) {
        nodes_[n.prev].next = n.next;
    } else {
        heads_[n.cell] = n.next;
    }
    if (n.next != kNone) nodes_[n.next].prev = n.prev;
    n = Node{};
    ++revision_;
}

void WorldGrid::clear() {
    heads_.clear();
    nodes_.clear();
    originX_ = originY_ = width_ = height_ = 0;
    ++revision_;
}

bool WorldGrid::cover(int x, int y) {
    if (width_ > 0 && x >= originX_ && x < originX_ + width_ && y >= originY_ && y < originY_ + height_)
        return true;
    // Round the new cell, reaching as far again as the grid is large, so that it grows seldom.
    const int gx = std::max(kGrowCells, width_);
    const int gy = std::max(kGrowCells, height_);
    int nx0 = x - gx;
    int ny0 = y - gy;
    int nx1 = x + gx;
    int ny1 = y + gy;
    if (width_ > 0) {
        nx0 = std::min(nx0, originX_);
        ny0 = std::min(ny0, originY_);
        nx1 = std::max(nx1, originX_ + width_ - 1);
        ny1 = std::max(ny1, originY_ + height_ - 1);
    }
    const long w = static_cast<long>(nx1) - nx0 + 1;
    const long h = static_cast<long>(ny1) - ny0 + 1;
    if (w * h > kMaxGridCells) return false;
    // Every listed thing moves to its cell in the new grid.
    std::vector<std::uint32_t> listed;
    for (std::uint32_t id = 0; id < nodes_.size(); ++id) {
        if (nodes_[id].cell != kNone) listed.push_back(id);
    }
    std::vector<int> cx(listed.size());
    std::vector<int> cy(listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const auto cell = static_cast<int>(nodes_[listed[i]].cell);
        cx[i] = originX_ + cell % width_;
        cy[i] = originY_ + cell / width_;
    }
    originX_ = nx0;
    originY_ = ny0;
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
    heads_.assign(static_cast<std::size_t>(w * h), kNone);
    for (std::size_t i = 0; i < listed.size(); ++i)
        link(listed[i], static_cast<std::uint32_t>((cy[i] - originY_) * width_ + (cx[i] - originX_)));
    return true;
}

}  // namespace tenacts
