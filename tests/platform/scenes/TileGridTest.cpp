// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/scenes/TileMerge.h"
#include "support/SceneFilesFixture.h"

namespace tenacts::testing {
namespace {

// Checks mergeSolidCells, which covers the solid cells of a grid with few rectangles, and the
// scene loader that turns a tile grid into template copies and merged colliders. Grids are written
// as rows of text: cells() makes '#' solid and any other character empty, and rows may differ in
// length. The merge tests compare rectangle counts with listed answers, with the exhaustive
// fewestByBruteForce on small grids, and with the number of horizontal runs on larger ones. A
// right count can still hide a wrong cover, so two of these tests also pass the result to
// expectSoundCover. The TileGrid tests load scenes from JSON through the shared fixture.
std::vector<std::vector<bool>> cells(const std::vector<std::string>& rows) {
    std::vector<std::vector<bool>> solid;
    for (const std::string& row : rows) {
        solid.emplace_back();
        for (char c : row) solid.back().push_back(c == '#');
    }
    return solid;
}

/// Every solid cell covered exactly once and nothing else; no floor or ceiling split between two cells
/// of one run. Returns the owner of each cell.
void expectSoundCover(const std::vector<std::vector<bool>>& solid, const std::vector<CellRect>& rects,
                      const std::string& what) {
    // owner[r][c] is the index of the rectangle that covers the cell, or -1 while none does. It
    // takes its width from each row in turn, because rows may be of unequal length.
    std::vector<std::vector<int>> owner(solid.size());
    for (std::size_t r = 0; r < solid.size(); ++r) owner[r].assign(solid[r].size(), -1);
    // Anything outside the grid counts as empty, also past the end of a short row, so the
    // neighbour checks below may step over an edge. The test of r has to stay first, since the
    // later ones read solid[r].
    auto isSolid = [&](int c, int r) {
        return r >= 0 && r < static_cast<int>(solid.size()) && c >= 0 &&
               c < static_cast<int>(solid[static_cast<std::size_t>(r)].size()) &&
               solid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    };
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const CellRect& rect = rects[i];
        for (int r = rect.row; r < rect.row + rect.rows; ++r) {
            for (int c = rect.column; c < rect.column + rect.columns; ++c) {
                // This has to come before the owner lookup: a failed ASSERT returns from the
                // helper, so a rectangle that reaches outside the grid never indexes owner out of
                // range.
                ASSERT_TRUE(isSolid(c, r))
                    << what << ": rect " << i << " covers an empty cell " << c << "," << r;
                ASSERT_EQ(owner[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], -1)
                    << what << ": overlap at " << c << "," << r;
                owner[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = static_cast<int>(i);
            }
        }
    }
    for (int r = 0; r < static_cast<int>(solid.size()); ++r) {
        for (int c = 0; c < static_cast<int>(solid[static_cast<std::size_t>(r)].size()); ++c) {
            if (!isSolid(c, r)) continue;
            const int mine = owner[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            ASSERT_GE(mine, 0) << what << ": cell " << c << "," << r << " not covered";
            // Row 0 is the top of the grid, so a cell with nothing at r - 1 is ground to stand on
            // and one with nothing at r + 1 is a ceiling.
            const bool floor = !isSolid(c, r - 1);
            const bool ceiling = !isSolid(c, r + 1);
            // Looking only to the right visits each neighbouring pair once. In the L case below,
            // the three cells of the bottom row share an open underside, so they must belong to
            // one rectangle, and the two cells above them form the other.
            if (isSolid(c + 1, r) &&
                ((floor && !isSolid(c + 1, r - 1)) || (ceiling && !isSolid(c + 1, r + 1)))) {
                EXPECT_EQ(owner[static_cast<std::size_t>(r)][static_cast<std::size_t>(c + 1)], mine)
                    << what << ": a floor or ceiling is split between " << c << " and " << c + 1 << " in row "
                    << r;
            }
        }
    }
}

TEST(TileMerge, CoversSolidCellsWithTheFewestRectangles) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        // The smallest number of rectangles that cover the cells without overlap, so a merely
        // valid cover is not enough. The bulge has rows of 2, 3 and 2 cells, which makes three row
        // runs, but a block 2 wide and 3 high plus one single cell needs two.
        std::size_t fewest;
    };
    const std::vector<Case> cases = {
        {"nothing", {"...", "..."}, 0},
        {"a row", {"#####"}, 1},
        {"a block", {"####", "####", "####"}, 1},
        {"an L", {"#..", "#..", "###"}, 2},
        {"a plus", {".#.", "###", ".#."}, 3},
        {"stairs", {"#..", "##.", "###"}, 3},
        {"a bulge that greedy rows would cut in three", {"##.", "###", "##."}, 2},
        {"a ring", {"###", "#.#", "###"}, 4},
        {"two pieces", {"##..##"}, 2},
        {"corners touching", {"#.", ".#"}, 2},
        {"a comb", {"#####", "#.#.#", "#.#.#"}, 4},
        {"rows of unequal length", {"###", "#####"}, 2},
        {"an H", {"#.#", "###", "#.#"}, 3},
    };
    for (const Case& c : cases) {
        const auto solid = cells(c.rows);
        const auto rects = mergeSolidCells(solid);
        EXPECT_EQ(rects.size(), c.fewest) << c.what;
        expectSoundCover(solid, rects, c.what);
    }
}

/// The fewest rectangles by exhaustive search: the first open cell is always some rectangle's top-left
/// corner.
int fewestByBruteForce(std::vector<std::vector<bool>> open, int used, int best) {
    // A branch that already uses as many rectangles as the best cover cannot improve on it.
    // Without this cut the search would follow each branch to its end.
    if (used >= best) return best;
    for (std::size_t r = 0; r < open.size(); ++r) {
        for (std::size_t c = 0; c < open[r].size(); ++c) {
            if (!open[r][c]) continue;
            std::size_t maxWidth = 0;
            while (c + maxWidth < open[r].size() && open[r][c + maxWidth]) ++maxWidth;
            // maxWidth is the longest run starting at c that rows r to r + h - 1 share, so it can
            // only shrink as h grows. For "###" over "##." the widths tried are 1 to 3 at height 1
            // and 1 to 2 at height 2.
            for (std::size_t h = 1; r + h - 1 < open.size(); ++h) {
                std::size_t width = 0;
                while (width < maxWidth && c + width < open[r + h - 1].size() && open[r + h - 1][c + width])
                    ++width;
                maxWidth = width;
                // Once a row has no open cell at column c, no taller rectangle from this corner
                // can be filled either.
                if (maxWidth == 0) break;
                for (std::size_t w = 1; w <= maxWidth; ++w) {
                    auto next = open;
                    for (std::size_t y = r; y < r + h; ++y) {
                        for (std::size_t x = c; x < c + w; ++x) next[y][x] = false;
                    }
                    best = fewestByBruteForce(std::move(next), used + 1, best);
                }
            }
            // Later open cells need no trial as a corner here. This cell must be covered by one of
            // the rectangles just tried, and the recursion takes care of what each of them leaves
            // over.
            return best;
        }
    }
    return used;
}

TEST(TileMerge, MatchesExhaustiveSearchOnSmallGrids) {
    // The standard fixes the sequence of mt19937, and plain remainders are used instead of a
    // distribution, so the seed gives the same grids on each run and the round number in a failure
    // identifies one.
    std::mt19937 random(11);
    for (int round = 0; round < 150; ++round) {
        // Grids stay within 5 by 4 cells because the cost of the exhaustive search grows steeply
        // with the number of cells.
        const std::size_t width = 1 + random() % 5;
        const std::size_t height = 1 + random() % 4;
        std::vector<std::vector<bool>> solid(height, std::vector<bool>(width));
        for (auto& row : solid) {
            for (std::size_t c = 0; c < width; ++c) row[c] = random() % 4 != 0;
        }
        // The starting bound only has to exceed the 20 rectangles that a full grid of single cells
        // could need.
        const int fewest = fewestByBruteForce(solid, 0, 1000);
        EXPECT_EQ(static_cast<int>(mergeSolidCells(solid).size()), fewest) << "round " << round;
    }
}

TEST(TileMerge, NeverDoesWorseThanRowRunsOnRandomGround) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const int width = 1 + static_cast<int>(random() % 12);
        const int height = 1 + static_cast<int>(random() % 10);
        std::vector<std::vector<bool>> solid(static_cast<std::size_t>(height),
                                             std::vector<bool>(static_cast<std::size_t>(width)));
        // One rectangle per horizontal run is a valid cover, so the fewest can never be more than
        // the runs. A row "##.#" adds two, and previous starts as false in each row so that a run
        // at column 0 is counted.
        std::size_t runs = 0;
        for (auto& row : solid) {
            bool previous = false;
            for (std::size_t c = 0; c < row.size(); ++c) {
                row[c] = random() % 3 != 0;
                if (row[c] && !previous) ++runs;
                previous = row[c];
            }
        }
        const auto rects = mergeSolidCells(solid);
        EXPECT_LE(rects.size(), runs) << "round " << round;
        expectSoundCover(solid, rects, "round " + std::to_string(round));
        // A failed ASSERT in expectSoundCover leaves only that helper, so the loop has to stop
        // itself or one fault could be reported for hundreds of grids.
        if (::testing::Test::HasFailure()) return;
    }
}

class TileGrid : public SceneFilesFixture {};

TEST_F(TileGrid, PlacesTemplateCopiesAndMergedColliders) {
    templateFile("block", R"({"components": [{"type": "Probe", "label": "block"}]})");
    templateFile("spike", R"({"components": [{"type": "Probe", "label": "spike"}]})");
    scene("s", R"({"tiles": {"id": "ground", "origin": [10, 0], "cellSize": 2,
        "rows": ["^..",
                 "###",
                 "#.#"],
        "legend": {"#": {"template": "block", "solid": true}, "^": {"template": "spike", "rotation": 90}},
        "solidLayer": "Ground", "solidTag": "Ground", "collider": {"friction": 0.1}}})");
    ASSERT_TRUE(load("s")) << ::testing::PrintToString(log.lines());
    GameObject& grid = *any("Tiles");
    EXPECT_EQ(grid.transform().position(), Vec3(10, 0, 0));
    int blocks = 0;
    int spikes = 0;
    std::vector<GameObject*> solids;
    // The grid object holds two sorts of children: template copies, known by their Probe, and
    // merged colliders, known by their TestBox.
    for (const Transform* child : grid.transform().children()) {
        GameObject& go = child->gameObject();
        if (const Probe* p = go.getComponent<Probe>()) {
            EXPECT_TRUE(go.activeInHierarchy());
            if (p->label == "block") ++blocks;
            if (p->label == "spike") {
                ++spikes;
                // The spike is in the top one of three rows, two cells of size 2 above the bottom
                // row, hence y = 4. The position is local, so the origin's x of 10 does not show
                // in it.
                EXPECT_EQ(child->localPosition(), Vec3(0, 4, 0));
                EXPECT_NEAR(child->localEulerAngles().z, 90.0f, 1e-3f);
            }
        } else if (go.getComponent<TestBox>()) {
            solids.push_back(&go);
        }
    }
    // Each '#' keeps its own copy of the block, three in the middle row and two below, although
    // their colliders are merged.
    EXPECT_EQ(blocks, 5);
    EXPECT_EQ(spikes, 1);
    ASSERT_EQ(solids.size(), 3u);  // the whole middle row, then the two legs
    GameObject& top = *solids.front();
    EXPECT_EQ(top.layer(), 2);
    EXPECT_EQ(top.tag(), "Ground");
    // Positions are cell centres. The middle row spans columns 0 to 2, so its centre is column 1:
    // x = 10 + 1 * 2 = 12, and one row above the bottom gives y = 2. Its size is 3 * 2 by 1 * 2.
    EXPECT_EQ(top.transform().position(), Vec3(12, 2, 0));
    EXPECT_EQ(top.getComponent<TestBox>()->size, Vec2(6, 2));
    EXPECT_FLOAT_EQ(top.getComponent<TestBox>()->friction, 0.1f);
    EXPECT_EQ(solids[1]->getComponent<TestBox>()->size, Vec2(2, 2));
}

TEST_F(TileGrid, SolidCellsNeedAColliderTypeWithASize) {
    // The collider type comes from the scene, so the loader has to find out whether that type has
    // a field it can fit to the merged rectangle. The problem is reported with the scene file and
    // the place in it.
    const auto lines = problemsOf(
        R"({"tiles": {"rows": ["#"], "legend": {"#": {"solid": true}}, "collider": {"type": "Probe"}}})");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "s.json: tiles: collider: Probe has no 2D vector field \"size\" to fit the solid cells");
}

}  // namespace
}  // namespace tenacts::testing
