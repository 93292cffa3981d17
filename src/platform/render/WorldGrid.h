// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Rect.h"

namespace tenacts {

/// Still things by world box, for finding those that may overlap a view: a uniform grid of world cells
/// over the part of the world used so far, each thing listed in the one cell that holds its box's lower
/// left corner (so a thing is in one list, and moving it in or out costs no search). A query looks at the
/// cells whose things can reach the view. Things are numbered by the caller (0 up, dense). Nothing is taken
/// from the heap while the things stay among the cells and numbers already seen. Main thread only.
class WorldGrid {
public:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    /// World units: the side of a cell.
    static constexpr float kCellSize = 4.0f;
    /// A box wider or taller than this many cells is not taken.
    static constexpr int kMaxReachCells = 8;

    /// Lists thing `id` by `box`; false (and not listed) when the box is too large, not a number, or too far
    /// out for the grid to grow to. The thing must not be listed already.
    bool insert(std::uint32_t id, const Rect& box);
    /// Takes a listed thing out.
    void remove(std::uint32_t id);
    bool contains(std::uint32_t id) const { return id < nodes_.size() && nodes_[id].cell != kNone; }
    /// Grows whenever a thing is listed or taken out.
    std::uint64_t revision() const { return revision_; }
    void clear();
    /// Room for things numbered below `things`, so that listing them takes nothing from the heap.
    void reserve(std::size_t things) { nodes_.reserve(things); }

    /// Calls `each(id)` for every listed thing whose box may overlap `view` (a few more are offered: the
    /// caller tests the boxes). False, calling nothing, when the view covers too many cells to be worth
    /// it: the caller looks at its things itself then.
    template <class F>
    bool query(const Rect& view, F&& each) const {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!cellRange(view, x0, y0, x1, y1)) return false;
        // A box reaches at most kMaxReachCells beyond the cell of its corner.
        x0 = x0 - kMaxReachCells < originX_ ? originX_ : x0 - kMaxReachCells;
        y0 = y0 - kMaxReachCells < originY_ ? originY_ : y0 - kMaxReachCells;
        x1 = x1 >= originX_ + width_ ? originX_ + width_ - 1 : x1;
        y1 = y1 >= originY_ + height_ ? originY_ + height_ - 1 : y1;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const auto cell = static_cast<std::size_t>((y - originY_) * width_ + (x - originX_));
                for (std::uint32_t id = heads_[cell]; id != kNone; id = nodes_[id].next) each(id);
            }
        }
        return true;
    }

private:
    struct Node {
        std::uint32_t cell = kNone;  // kNone: not listed
        std::uint32_t next = kNone;
        std::uint32_t prev = kNone;
    };

    /// The cells from the box's lower left to its upper right corner; false when they are too many or
    /// too far out.
    static bool cellRange(const Rect& box, int& x0, int& y0, int& x1, int& y1);
    /// Makes the grid cover cell (x, y), moving every listed thing into the new cells; false when it
    /// would grow past its limit.
    bool cover(int x, int y);
    void link(std::uint32_t id, std::uint32_t cell);

    std::vector<std::uint32_t> heads_;
    std::vector<Node> nodes_;
    int originX_ = 0;
    int originY_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t revision_ = 0;
};

}  // namespace tenacts
