// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "platform/render/WorldGrid.h"

namespace tenacts {
namespace {

// Compares a grid that finds boxes near a view with a plain test of every box. The caller numbers
// the boxes and remembers which ones insert accepted, since the grid may refuse some; query then
// passes candidate ids to a callback. Candidates may include boxes that miss the view, so they are
// filtered by this overlap test, in which touching edges count as overlapping.
bool overlaps(const Rect& a, const Rect& b) {
    return a.min.x <= b.min.x + b.size.x && b.min.x <= a.min.x + a.size.x && a.min.y <= b.min.y + b.size.y &&
           b.min.y <= a.min.y + a.size.y;
}

/// What the grid offers for `view` and that overlaps it, against every box tested by hand.
void expectFindsWhatOverlaps(const WorldGrid& grid, const std::vector<Rect>& boxes,
                             const std::vector<bool>& in, const Rect& view, const char* what) {
    std::set<std::uint32_t> found;
    // A failed ASSERT leaves only this helper, so the calling test goes on to its next view.
    ASSERT_TRUE(grid.query(view, [&](std::uint32_t id) {
        EXPECT_TRUE(found.insert(id).second) << what << ": offered twice";
        if (!overlaps(boxes[id], view)) found.erase(id);
    })) << what;
    std::set<std::uint32_t> expected;
    for (std::uint32_t id = 0; id < boxes.size(); ++id) {
        if (in[id] && overlaps(boxes[id], view)) expected.insert(id);
    }
    EXPECT_EQ(found, expected) << what;
}

TEST(WorldGrid, OffersEveryListedBoxThatMayOverlapAView) {
    // Boxes across a level-sized world, some far apart so that the grid grows, some touching cell edges.
    std::mt19937 random(7);
    // The fixed seed repeats the sequence, but distributions may give other values with another
    // standard library, so no check relies on a particular box.
    std::uniform_real_distribution<float> at(-300.0f, 300.0f);
    std::uniform_real_distribution<float> side(0.0f, 30.0f);
    std::vector<Rect> boxes;
    std::vector<bool> in;
    WorldGrid grid;
    for (std::uint32_t id = 0; id < 600; ++id) {
        Rect box{{at(random), at(random)}, {side(random), side(random)}};
        // Twelve ids share this one box. The removal of every third id takes out four of them, and
        // the other eight must still be found.
        if (id % 50 == 0) box = Rect{{8.0f, 4.0f}, {4.0f, 4.0f}};  // corners on cell edges
        boxes.push_back(box);
        in.push_back(grid.insert(id, box));
        // This is checked one way only: a box within the limit must be accepted, while the answer
        // for a larger one is just recorded in `in`.
        const bool fits = box.size.x <= WorldGrid::kCellSize * WorldGrid::kMaxReachCells &&
                          box.size.y <= WorldGrid::kCellSize * WorldGrid::kMaxReachCells;
        if (fits) {
            EXPECT_TRUE(in.back()) << id << " fits";
        }
    }
    for (std::uint32_t id = 0; id < 600; id += 3) {
        if (!in[id]) continue;
        grid.remove(id);
        in[id] = false;
    }
    std::uniform_real_distribution<float> viewSide(1.0f, 40.0f);
    for (int i = 0; i < 300; ++i) {
        const Rect view{{at(random), at(random)}, {viewSide(random), viewSide(random)}};
        expectFindsWhatOverlaps(grid, boxes, in, view, "a random view");
    }
    // The shared box ends at 8 + 4 = 12 and 4 + 4 = 8, so the view meets it in a single point.
    expectFindsWhatOverlaps(grid, boxes, in, Rect{{12.0f, 8.0f}, {5.0f, 5.0f}}, "touching at a corner");
    // A view beyond the grid must still succeed and find nothing.
    expectFindsWhatOverlaps(grid, boxes, in, Rect{{-5000.0f, -5000.0f}, {10.0f, 10.0f}}, "outside the grid");
}

TEST(WorldGrid, RefusesWhatItCannotHoldAndSaysWhenAViewIsTooLarge) {
    WorldGrid grid;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(grid.insert(0, Rect{{nan, 0.0f}, {1.0f, 1.0f}})) << "not a number";
    EXPECT_FALSE(grid.insert(1, Rect{{0.0f, 0.0f}, {100.0f, 1.0f}})) << "too wide";
    EXPECT_TRUE(grid.insert(3, Rect{{0.0f, 0.0f}, {1.0f, 1.0f}}));
    // Box 3 is already held near the origin, so accepting this one would stretch the grid across
    // ten million units.
    EXPECT_FALSE(grid.insert(4, Rect{{1.0e7f, 0.0f}, {1.0f, 1.0f}})) << "too far out for the grid to grow to";
    // False means that the query was declined, which differs from a successful query without
    // matches.
    EXPECT_FALSE(grid.query(Rect{{-1000.0f, -1000.0f}, {2000.0f, 2000.0f}}, [](std::uint32_t) {}));
    const std::uint64_t before = grid.revision();
    grid.remove(3);
    EXPECT_FALSE(grid.contains(3));
    EXPECT_NE(grid.revision(), before);
}

}  // namespace
}  // namespace tenacts
