// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/render/Material.h"

/// The procedural patterns of a material as triangles, in the shape's local units: what the desktop
/// lays over a filled shape. Pure geometry, no drawing.
namespace tenacts::PatternFill {

/// Cuts `polygon` (convex, either winding) down to its part inside `clip` (convex, either winding).
void clipConvex(std::vector<Vec2>& polygon, const std::vector<Vec2>& clip);

/// Appends, three vertices per triangle, the marks of `material`'s pattern over the convex `shape`:
/// diagonal stripes (half of each cell), a checker (every other cell) or dots (a disc in each cell).
/// Cells are `material.patternCell` local units; `material.textureOffset` scrolls them in cells, so an
/// offset of 1 looks like 0. Appends nothing for Solid, a cell of zero or less, or more than `maxCells`
/// cells over the shape (too fine to see; callers cut the shape to what is visible first).
void marks(const std::vector<Vec2>& shape, const Material& material, std::vector<Vec2>& out,
           int maxCells = 4096);

}  // namespace tenacts::PatternFill
