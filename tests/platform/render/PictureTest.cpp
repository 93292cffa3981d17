// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/PictureLibrary.h"
#include "platform/render/Tessellate.h"

namespace tenacts {
namespace {

// Checks the geometry behind 2D drawing by summing triangle areas, first for the library's named
// pictures and then for shapes that Tessellate fills, strokes and cuts. An outline goes through
// fillConvex or fillPolygon into a list of triangles, clipFill cuts that same list in place, and
// area measures the result. Lists that are used again are cleared between shapes, so that each
// area belongs to one shape.
TEST(PictureLibrary, HasEveryPictureTheGameNamesAndEachFitsItsBox) {
    const std::vector<std::string> names{
        "star",          "star outline", "key",   "lock",   "padlock open", "heart", "trophy", "medal",
        "arrow",         "check",        "cross", "circle", "square",       "skull", "clock",  "speaker",
        "speaker muted", "gear",         "play",  "pause",  "restart",      "home",  "film",   "ad"};
    for (const std::string& name : names) {
        const Picture* p = PictureLibrary::shared().find(name);
        ASSERT_NE(p, nullptr) << name;
        // The areas of all meshes add up, so parts that overlap count more than once. The sum is
        // only a lower bar against a nearly empty picture.
        float covered = 0.0f;
        for (const Picture::Mesh& mesh : p->meshes()) {
            covered += Tessellate::area(mesh.triangles);
            for (Vec2 v : mesh.triangles) {
                EXPECT_LE(std::abs(v.x), 0.5f + 1e-4f) << name;
                EXPECT_LE(std::abs(v.y), 0.5f + 1e-4f) << name;
            }
        }
        EXPECT_GT(covered, 0.03f) << name << " draws next to nothing";
    }
    // Pointers are compared, so both names must lead to one shared picture, not to two that look
    // alike.
    EXPECT_EQ(PictureLibrary::shared().find("ad"), PictureLibrary::shared().find("film"));
    // Names are case-sensitive, and a miss gives null.
    EXPECT_EQ(PictureLibrary::shared().find("Star"), nullptr);
    EXPECT_EQ(PictureLibrary::shared().find("unknown"), nullptr);
}

TEST(Tessellate, FillsShapesWithTheirTrueArea) {
    std::vector<Vec2> tris;
    Tessellate::fillConvex(Tessellate::shapeOutline(ShapeKind::Box, {4.0f, 2.0f}), tris);
    EXPECT_NEAR(Tessellate::area(tris), 8.0f, 1e-4f);

    tris.clear();
    // The size is the full extent, so 2 by 2 means radius 1 and an area of pi. The tolerance is
    // wider than the box's because straight edges only approximate the curve.
    Tessellate::fillConvex(Tessellate::shapeOutline(ShapeKind::Circle, {2.0f, 2.0f}, 0.0f, 256), tris);
    EXPECT_NEAR(Tessellate::area(tris), 3.14159f, 0.01f);

    tris.clear();  // a capsule: a 2 by 1 box plus a whole circle of radius 0.5
    Tessellate::fillConvex(Tessellate::shapeOutline(ShapeKind::Capsule, {3.0f, 1.0f}, 0.0f, 256), tris);
    EXPECT_NEAR(Tessellate::area(tris), 2.0f + 0.785398f, 0.01f);

    tris.clear();  // an L: ear clipping must not fill the notch
    // The 2 by 2 square less its 1 by 1 notch leaves 3, while the convex hull would give 3.5.
    Tessellate::fillPolygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, tris);
    EXPECT_NEAR(Tessellate::area(tris), 3.0f, 1e-4f);

    tris.clear();  // clockwise winding is just as good
    Tessellate::fillPolygon({{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}, tris);
    EXPECT_NEAR(Tessellate::area(tris), 3.0f, 1e-4f);

    tris.clear();  // a stroke is as long as its path and as wide as asked
    // 3 long by 0.5 wide is exactly 1.5, so caps sticking out past the ends would fail this.
    Tessellate::stroke({{0, 0}, {3, 0}}, 0.5f, false, tris);
    EXPECT_NEAR(Tessellate::area(tris), 1.5f, 1e-4f);
}

TEST(Tessellate, CutsFillsByMethodAndAmount) {
    struct Case {
        FillMethod method;
        float amount;
        float area;  // of a 2 by 2 box
    };
    // The whole box has area 4, so a cut leaves 4 times the amount: Radial at 0.125 leaves 0.5.
    // None ignores its amount, so 0.1 still leaves 4.
    const Case cases[] = {
        {FillMethod::Horizontal, 0.25f, 1.0f}, {FillMethod::Vertical, 0.5f, 2.0f},
        {FillMethod::Radial, 0.25f, 1.0f},     {FillMethod::Radial, 0.75f, 3.0f},
        {FillMethod::Radial, 0.125f, 0.5f},    {FillMethod::Horizontal, 0.0f, 0.0f},
        {FillMethod::Vertical, 1.0f, 4.0f},    {FillMethod::None, 0.1f, 4.0f},
    };
    for (const Case& c : cases) {
        std::vector<Vec2> tris;
        Tessellate::fillConvex(Tessellate::shapeOutline(ShapeKind::Box, {2.0f, 2.0f}), tris);
        Tessellate::clipFill(tris, c.method, c.amount, {2.0f, 2.0f});
        EXPECT_NEAR(Tessellate::area(tris), c.area, 1e-4f)
            << "method " << static_cast<int>(c.method) << " amount " << c.amount;
    }
    // A horizontal fill keeps the left part.
    std::vector<Vec2> tris;
    Tessellate::fillConvex(Tessellate::shapeOutline(ShapeKind::Box, {2.0f, 2.0f}), tris);
    Tessellate::clipFill(tris, FillMethod::Horizontal, 0.25f, {2.0f, 2.0f});
    // The box runs from x = -1 to 1, so a quarter of its width ends at -0.5. Area alone could not
    // tell which side was kept.
    for (Vec2 v : tris) EXPECT_LE(v.x, -0.5f + 1e-5f);
}

}  // namespace
}  // namespace tenacts
