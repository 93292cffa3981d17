// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vec3.h"

namespace tenacts {

/// One authoring aid, in world units (z is ignored when drawn).
struct GuideShape {
    enum class Kind { Line, Circle, Box, Text };
    Kind kind = Kind::Line;
    /// Line start, circle or box centre, text anchor.
    Vec3 a;
    /// Line end; box size.
    Vec3 b;
    float radius = 0.0f;
    /// Filled rather than outlined (circles and boxes).
    bool solid = false;
    Color color = Color::white();
    std::string text;
};

/// What onDrawGuides draws: authoring aids (launch heights, projectile ranges) recorded as a list,
/// which the desktop front end shows when guides are switched on. Set `color` before drawing.
class Guides {
public:
    /// The colour of the shapes drawn next.
    Color color = Color::white();

    /// A line between two world points.
    void drawLine(Vec3 from, Vec3 to);
    /// A line from `from` along `direction` (its length is the line's length).
    void drawRay(Vec3 from, Vec3 direction) { drawLine(from, from + direction); }
    /// A filled circle on the play plane; radius in world units.
    void drawSphere(Vec3 center, float radius);
    /// A circle outline on the play plane; radius in world units.
    void drawWireSphere(Vec3 center, float radius);
    /// A box of `size` (world units) centred on `center`.
    void drawCube(Vec3 center, Vec3 size);
    void drawWireCube(Vec3 center, Vec3 size);
    /// A label whose lower-left corner is at `at`.
    void drawText(Vec3 at, std::string text);

    /// What was drawn, in order, each with the colour set at the time.
    const std::vector<GuideShape>& shapes() const { return shapes_; }
    void clear() { shapes_.clear(); }

    /// Debug lines drawn from the frame moments (a turret's line of sight). Recorded only while
    /// switched on (the desktop with guides on), so headless runs never collect them.
    static void setDebugEnabled(bool enabled);
    static bool debugEnabled();
    /// Adds a line to this frame's debug lines; does nothing while debug drawing is off.
    static void debugLine(Vec3 from, Vec3 to, Color color);
    /// Hands over the debug lines drawn since the last call, and forgets them.
    static std::vector<GuideShape> takeDebugShapes();

private:
    void add(GuideShape shape);

    std::vector<GuideShape> shapes_;
};

}  // namespace tenacts
