// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/render/FillMethod.h"
#include "platform/render/ShapeKind.h"

/// Turns the draw list's shapes into triangles, so that every back end fills the same outlines and
/// only has to map vertices to the screen (DrawList::toScreen) and rasterise them. Every function
/// appends to `out` a flat list of vertices, three per triangle, in the caller's units.
namespace tenacts::Tessellate {

/// The outline of a shape of `size` centred on the origin, counter-clockwise and convex; `cornerRadius`
/// (same units) only matters for RoundedBox. Empty for a size of zero.
std::vector<Vec2> shapeOutline(ShapeKind shape, Vec2 size, float cornerRadius = 0.0f, int segments = 32);
/// A convex polygon as a fan.
void fillConvex(const std::vector<Vec2>& polygon, std::vector<Vec2>& out);
/// Any simple polygon (no crossing edges, either winding), by ear clipping.
void fillPolygon(const std::vector<Vec2>& polygon, std::vector<Vec2>& out);
/// A stroke of `width` along `points` with mitred joins (limited at sharp turns) and flat ends.
void stroke(const std::vector<Vec2>& points, float width, bool closed, std::vector<Vec2>& out);
void disc(Vec2 center, float radius, std::vector<Vec2>& out, int segments = 32);
void ring(Vec2 center, float radius, float width, std::vector<Vec2>& out, int segments = 32);
/// Cuts triangles made for a box of `size` centred on the origin down to the filled part: amount 0
/// leaves nothing, 1 (or more) everything. Horizontal fills from the left, vertical from the bottom,
/// radial clockwise from twelve o'clock about the origin.
void clipFill(std::vector<Vec2>& triangles, FillMethod method, float amount, Vec2 size);
/// The signed area of a closed polygon; positive when it runs counter-clockwise.
float signedArea(const std::vector<Vec2>& polygon);
/// The area covered by a triangle list (overlaps counted twice).
float area(const std::vector<Vec2>& triangles);

}  // namespace tenacts::Tessellate
