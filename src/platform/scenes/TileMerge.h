// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

namespace tenacts {

/// A block of grid cells: columns from `column`, rows from `row` (row 0 is the top row of the grid).
struct CellRect {
    int column = 0;
    int row = 0;
    int columns = 1;
    int rows = 1;
    bool operator==(const CellRect&) const = default;
};

/// Splits the solid cells (solid[row][column], rows top first; rows may differ in length) into the fewest
/// rectangles that cover them exactly, without overlap. A floor is only ever split where a wall meets it,
/// so bodies and rays sliding along tiled ground meet no seams. Cost grows with the number of corners.
std::vector<CellRect> mergeSolidCells(const std::vector<std::vector<bool>>& solid);

}  // namespace tenacts
