// SPDX-License-Identifier: MIT
// The fewest rectangles that tile a cell grid: each inner (concave) corner needs one cut from it, and a
// straight cut that joins two such corners serves both. The most such joining cuts that do not cross
// is a maximum independent set of a bipartite graph (horizontal against vertical cuts), found through
// a maximum matching; every corner left over then gets a cut of its own, run horizontally so floors stay
// whole.
#include "platform/scenes/TileMerge.h"

#include <algorithm>
#include <cstddef>
#include <queue>

namespace tenacts {

namespace {

struct Grid {
    int width = 0;
    int height = 0;
    std::vector<char> cells;
    bool solid(int c, int r) const {
        return c >= 0 && r >= 0 && c < width && r < height && cells[static_cast<std::size_t>(r * width + c)];
    }
    /// Solid cells around grid point (x, y): top-left, top-right, bottom-left, bottom-right.
    int around(int x, int y) const {
        return solid(x - 1, y - 1) + solid(x, y - 1) + solid(x - 1, y) + solid(x, y);
    }
};

struct Corner {
    int x = 0;
    int y = 0;
    int dx = 0;  // horizontal direction into the solid
    int dy = 0;  // vertical direction into the solid
};

struct Chord {
    int fixed = 0;  // y of a horizontal chord, x of a vertical one
    int from = 0;
    int to = 0;  // from < to, in grid points
    int cornerA = -1;
    int cornerB = -1;
};

/// Cut edges: horizontal cuts lie on grid line y under column c; vertical ones on line x beside row r.
struct Cuts {
    int width = 0;
    int height = 0;
    std::vector<char> h;  // (height + 1) * width
    std::vector<char> v;  // (width + 1) * height
    bool hCut(int y, int c) const {
        return c >= 0 && c < width && y >= 0 && y <= height && h[static_cast<std::size_t>(y * width + c)];
    }
    bool vCut(int x, int r) const {
        return r >= 0 && r < height && x >= 0 && x <= width && v[static_cast<std::size_t>(x * height + r)];
    }
    void setH(int y, int c) { h[static_cast<std::size_t>(y * width + c)] = 1; }
    void setV(int x, int r) { v[static_cast<std::size_t>(x * height + r)] = 1; }
};

/// Walks from a corner along one axis through solid interior; the corner it ends on, or -1.
int walkToCorner(const Grid& g, const std::vector<int>& cornerAt, int x, int y, int dx, int dy) {
    for (;;) {
        x += dx;
        y += dy;
        const int n = g.around(x, y);
        if (n == 4) continue;
        if (n == 3) return cornerAt[static_cast<std::size_t>(y * (g.width + 1) + x)];
        return -1;
    }
}

bool augment(int h, const std::vector<std::vector<int>>& edges, std::vector<int>& matchV,
             std::vector<char>& seen, std::vector<int>& matchH) {
    for (int v : edges[static_cast<std::size_t>(h)]) {
        if (seen[static_cast<std::size_t>(v)]) continue;
        seen[static_cast<std::size_t>(v)] = 1;
        const int other = matchV[static_cast<std::size_t>(v)];
        if (other < 0 || augment(other, edges, matchV, seen, matchH)) {
            matchV[static_cast<std::size_t>(v)] = h;
            matchH[static_cast<std::size_t>(h)] = v;
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<CellRect> mergeSolidCells(const std::vector<std::vector<bool>>& solid) {
    Grid g;
    g.height = static_cast<int>(solid.size());
    for (const auto& row : solid) g.width = std::max(g.width, static_cast<int>(row.size()));
    if (g.width == 0 || g.height == 0) return {};
    g.cells.assign(static_cast<std::size_t>(g.width * g.height), 0);
    for (int r = 0; r < g.height; ++r) {
        const auto& row = solid[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c)
            g.cells[static_cast<std::size_t>(r * g.width + c)] = row[static_cast<std::size_t>(c)];
    }

    // Inner corners: three solid cells around a grid point; the cuts from it run away from the gap.
    std::vector<Corner> corners;
    std::vector<int> cornerAt(static_cast<std::size_t>((g.width + 1) * (g.height + 1)), -1);
    for (int y = 0; y <= g.height; ++y) {
        for (int x = 0; x <= g.width; ++x) {
            if (g.around(x, y) != 3) continue;
            const int gapX = (!g.solid(x - 1, y - 1) || !g.solid(x - 1, y)) ? -1 : 1;
            const int gapY = (!g.solid(x - 1, y - 1) || !g.solid(x, y - 1)) ? -1 : 1;
            cornerAt[static_cast<std::size_t>(y * (g.width + 1) + x)] = static_cast<int>(corners.size());
            corners.push_back({x, y, -gapX, -gapY});
        }
    }

    // Cuts that join two corners, each found from its left or top end.
    std::vector<Chord> hChords;
    std::vector<Chord> vChords;
    for (int i = 0; i < static_cast<int>(corners.size()); ++i) {
        const Corner& k = corners[static_cast<std::size_t>(i)];
        if (k.dx > 0) {
            const int j = walkToCorner(g, cornerAt, k.x, k.y, 1, 0);
            if (j >= 0) hChords.push_back({k.y, k.x, corners[static_cast<std::size_t>(j)].x, i, j});
        }
        if (k.dy > 0) {
            const int j = walkToCorner(g, cornerAt, k.x, k.y, 0, 1);
            if (j >= 0) vChords.push_back({k.x, k.y, corners[static_cast<std::size_t>(j)].y, i, j});
        }
    }

    // Crossing (or touching) chords cannot both be kept.
    std::vector<std::vector<int>> edges(hChords.size());
    for (std::size_t a = 0; a < hChords.size(); ++a) {
        const Chord& hc = hChords[a];
        for (std::size_t b = 0; b < vChords.size(); ++b) {
            const Chord& vc = vChords[b];
            if (hc.from <= vc.fixed && vc.fixed <= hc.to && vc.from <= hc.fixed && hc.fixed <= vc.to) {
                edges[a].push_back(static_cast<int>(b));
            }
        }
    }
    std::vector<int> matchH(hChords.size(), -1);
    std::vector<int> matchV(vChords.size(), -1);
    for (std::size_t h = 0; h < hChords.size(); ++h) {
        std::vector<char> seen(vChords.size(), 0);
        augment(static_cast<int>(h), edges, matchV, seen, matchH);
    }
    // Koenig: from the unmatched horizontal chords, alternate along free and matched edges; the reached
    // horizontal chords and the unreached vertical ones are the largest set that never cross.
    std::vector<char> reachedH(hChords.size(), 0);
    std::vector<char> reachedV(vChords.size(), 0);
    std::queue<int> frontier;
    for (std::size_t h = 0; h < hChords.size(); ++h) {
        if (matchH[h] < 0) {
            reachedH[h] = 1;
            frontier.push(static_cast<int>(h));
        }
    }
    while (!frontier.empty()) {
        const int h = frontier.front();
        frontier.pop();
        for (int v : edges[static_cast<std::size_t>(h)]) {
            if (reachedV[static_cast<std::size_t>(v)]) continue;
            reachedV[static_cast<std::size_t>(v)] = 1;
            const int next = matchV[static_cast<std::size_t>(v)];
            if (next >= 0 && !reachedH[static_cast<std::size_t>(next)]) {
                reachedH[static_cast<std::size_t>(next)] = 1;
                frontier.push(next);
            }
        }
    }

    Cuts cuts;
    cuts.width = g.width;
    cuts.height = g.height;
    cuts.h.assign(static_cast<std::size_t>((g.height + 1) * g.width), 0);
    cuts.v.assign(static_cast<std::size_t>((g.width + 1) * g.height), 0);
    for (std::size_t h = 0; h < hChords.size(); ++h) {
        if (!reachedH[h]) continue;
        for (int c = hChords[h].from; c < hChords[h].to; ++c) cuts.setH(hChords[h].fixed, c);
    }
    for (std::size_t v = 0; v < vChords.size(); ++v) {
        if (reachedV[v]) continue;
        for (int r = vChords[v].from; r < vChords[v].to; ++r) cuts.setV(vChords[v].fixed, r);
    }

    // Every corner still without a cut gets one, run sideways until it meets the edge or another cut.
    for (const Corner& k : corners) {
        const int hEdge = k.dx > 0 ? k.x : k.x - 1;
        const int vEdge = k.dy > 0 ? k.y : k.y - 1;
        if (cuts.hCut(k.y, hEdge) || cuts.vCut(k.x, vEdge)) continue;
        int x = k.x;
        for (;;) {
            const int column = k.dx > 0 ? x : x - 1;
            if (cuts.hCut(k.y, column)) break;
            cuts.setH(k.y, column);
            x += k.dx;
            if (g.around(x, k.y) != 4) break;
            if (cuts.vCut(x, k.y - 1) || cuts.vCut(x, k.y)) break;
        }
    }

    // The pieces between the cuts are the rectangles.
    std::vector<int> region(static_cast<std::size_t>(g.width * g.height), -1);
    std::vector<CellRect> rects;
    std::vector<int> stack;
    for (int r0 = 0; r0 < g.height; ++r0) {
        for (int c0 = 0; c0 < g.width; ++c0) {
            if (!g.solid(c0, r0) || region[static_cast<std::size_t>(r0 * g.width + c0)] >= 0) continue;
            const int id = static_cast<int>(rects.size());
            int minC = c0, maxC = c0, minR = r0, maxR = r0, count = 0;
            std::vector<std::pair<int, int>> members;
            stack.assign(1, r0 * g.width + c0);
            region[static_cast<std::size_t>(r0 * g.width + c0)] = id;
            while (!stack.empty()) {
                const int cell = stack.back();
                stack.pop_back();
                const int c = cell % g.width;
                const int r = cell / g.width;
                ++count;
                members.emplace_back(c, r);
                minC = std::min(minC, c);
                maxC = std::max(maxC, c);
                minR = std::min(minR, r);
                maxR = std::max(maxR, r);
                auto visit = [&](int nc, int nr, bool blocked) {
                    if (blocked || !g.solid(nc, nr)) return;
                    auto& slot = region[static_cast<std::size_t>(nr * g.width + nc)];
                    if (slot >= 0) return;
                    slot = id;
                    stack.push_back(nr * g.width + nc);
                };
                visit(c + 1, r, cuts.vCut(c + 1, r));
                visit(c - 1, r, cuts.vCut(c, r));
                visit(c, r + 1, cuts.hCut(r + 1, c));
                visit(c, r - 1, cuts.hCut(r, c));
            }
            if (count == (maxC - minC + 1) * (maxR - minR + 1)) {
                rects.push_back({minC, minR, maxC - minC + 1, maxR - minR + 1});
                continue;
            }
            // Not a rectangle (cannot happen when every corner has its cut); fall back to row runs so
            // the ground is still covered exactly.
            std::sort(members.begin(), members.end(), [](auto a, auto b) {
                return a.second != b.second ? a.second < b.second : a.first < b.first;
            });
            for (std::size_t i = 0; i < members.size();) {
                std::size_t j = i + 1;
                while (j < members.size() && members[j].second == members[i].second &&
                       members[j].first == members[j - 1].first + 1)
                    ++j;
                rects.push_back({members[i].first, members[i].second, static_cast<int>(j - i), 1});
                i = j;
            }
        }
    }
    return rects;
}

}  // namespace tenacts
