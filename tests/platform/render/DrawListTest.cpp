// SPDX-License-Identifier: MIT
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/DarknessOverlay.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Guides.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "support/GameFixture.h"
#include "support/UiTestSupport.h"

namespace tenacts {
namespace {

// The window size most tests build for. The tests set up a small scene, let DrawListBuilder turn
// it into a DrawList, and look at the commands: which component each came from, in what order,
// where it is placed and what it carries. Many build again after a change, because builder and
// renderers keep results between frames, and a stale one would show as a wrong command. The later
// tests compare a long-used builder with a new one, through text dumps or by the exact bits of the
// placements.
constexpr Vec2 kWindow{1280.0f, 720.0f};

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// The component behind each command, in drawing order. Comparing the result with a list of
// addresses checks in one go what was drawn, how often and in which order.
std::vector<const Component*> sources(const std::vector<DrawCommand>& commands) {
    std::vector<const Component*> out;
    for (const DrawCommand& c : commands) out.push_back(c.source.get());
    return out;
}

// Draws two guides, a sphere and then a line. The colour is set once and must hold for both.
class MarksLaunchHeight : public Component {
public:
    void onDrawGuides(Guides& guides) override {
        guides.color = Color::red();
        guides.drawSphere(transform().position() + Vec3{0.0f, 2.0f, 0.0f}, 1.0f);
        guides.drawLine({}, {1.0f, 1.0f, 0.0f});
    }
};

class DrawListOfAScene : public testing::GameFixture {
protected:
    // Makes an object at x and y zero, so pieces differ only in sorting order and depth unless a
    // test moves them.
    MeshRenderer& mesh(const char* name, int order = 0, float z = 0.0f) {
        GameObject& go = object(name);
        go.transform().setPosition({0.0f, 0.0f, z});
        auto& r = go.addComponent<MeshRenderer>();
        r.setSortingOrder(order);
        return r;
    }
    // One builder for the whole test, so a second build in the same test runs on what the first
    // one kept.
    DrawListBuilder builder;
};

TEST_F(DrawListOfAScene, LeavesOutHiddenObjectsAndDisabledRenderers) {
    MeshRenderer& shown = mesh("Shown");
    mesh("Hidden").gameObject().setActive(false);
    mesh("Disabled").setEnabled(false);
    GameObject& parent = object("Hidden parent");
    MeshRenderer& child = mesh("Child");
    // The child itself stays active and enabled; it is left out only because its parent is hidden.
    child.transform().setParent(&parent.transform());
    parent.setActive(false);
    object("Empty text").addComponent<TextRenderer>();
    // A line needs two points to show anything, and an empty text has no words, so neither gives a
    // command.
    object("One point").addComponent<LineRenderer>().setPositionCount(1);

    DrawList list = builder.build(kWindow);
    EXPECT_EQ(sources(list.world), std::vector<const Component*>{&shown});

    parent.setActive(true);  // showing it again brings it back
    EXPECT_EQ(builder.build(kWindow).world.size(), 2u);
}

TEST_F(DrawListOfAScene, OrdersBySortingOrderThenFartherFirstThenCreation) {
    MeshRenderer& top = mesh("Top", 1, 0.0f);
    MeshRenderer& near1 = mesh("Near 1", 0, 0.0f);
    MeshRenderer& far = mesh("Far", 0, 5.0f);
    MeshRenderer& near2 = mesh("Near 2", 0, 0.0f);
    MeshRenderer& below = mesh("Below", -3, -1.0f);
    // Below has z -1 and is the nearest of them, yet comes first: sorting order outranks depth.
    // Far has z 5 and precedes the two at 0, and those two keep the order they were created in.
    const std::vector<const Component*> expected{&below, &far, &near1, &near2, &top};
    EXPECT_EQ(sources(builder.build(kWindow).world), expected);
}

TEST_F(DrawListOfAScene, PassesColoursWithAlphaAndTheTextureOffsetThrough) {
    MeshRenderer& r = mesh("Conveyor");
    r.setShape(ShapeKind::RoundedBox);
    r.setSize({4.0f, 1.0f});
    r.setTint({0.2f, 0.4f, 0.6f, 0.8f});
    // A copy that already holds the tint. Taken before setTint, it would put the earlier colour
    // back when the whole material is set below.
    Material m = r.material();
    m.pattern = Pattern::Stripes;
    m.textureOffset = {0.75f, -0.25f};
    r.setMaterial(m);
    r.setOutlineColor(Color::black());
    r.setOutlineWidth(0.05f);
    r.setAlpha(0.5f);

    const DrawList list = builder.build(kWindow);
    ASSERT_EQ(list.world.size(), 1u);
    const auto& s = std::get<ShapeDraw>(list.world[0].item);
    EXPECT_EQ(s.shape, ShapeKind::RoundedBox);
    EXPECT_EQ(s.size, (Vec2{4.0f, 1.0f}));
    EXPECT_FLOAT_EQ(s.material.color.r, 0.2f);
    EXPECT_FLOAT_EQ(s.material.color.a, 0.4f);  // the material's 0.8 times the renderer's 0.5
    // Black has alpha 1, so the outline fades to 1 * 0.5 along with the fill.
    EXPECT_FLOAT_EQ(s.outline.a, 0.5f);
    EXPECT_EQ(s.material.pattern, Pattern::Stripes);
    EXPECT_EQ(s.material.textureOffset, (Vec2{0.75f, -0.25f}));
    EXPECT_FLOAT_EQ(s.outlineWidth, 0.05f);
    EXPECT_FLOAT_EQ(r.material().color.a, 0.8f);  // the renderer's own material is untouched
}

TEST_F(DrawListOfAScene, DarknessIsCentredOnItsObjectAtAnyScaleAndCoversTheWorldNearer) {
    MeshRenderer& ground = mesh("Ground");
    GameObject& holder = object("Holder");
    holder.transform().setPosition({3.0f, 1.0f, 0.0f});
    holder.transform().setLocalScale({4.0f, 4.0f, 1.0f});
    GameObject& veil = object("Darkness");
    veil.transform().setParent(&holder.transform(), false);
    // Sets the world position, so the holder's place and its scale of 4 do not shift it. At z -10
    // the veil is nearer than the ground and is drawn after it.
    veil.transform().setPosition({5.0f, -2.0f, -10.0f});
    veil.transform().setLocalEulerAngles({0.0f, 0.0f, 30.0f});
    auto& dark = veil.addComponent<DarknessOverlay>();
    dark.setRadius(2.5f);
    dark.setSoftness(-1.0f);  // a typing slip draws a hard edge, not an inverted fade

    const DrawList list = builder.build(kWindow);
    EXPECT_EQ(sources(list.world), (std::vector<const Component*>{&ground, &dark}));
    const DrawCommand& c = list.world[1];
    const auto& d = std::get<DarknessDraw>(c.item);
    expectNear(c.placement.origin, {5.0f, -2.0f}, "origin");
    expectNear(c.placement.axisX, {1.0f, 0.0f}, "unturned, unscaled");
    // Still 2.5, not 10: neither the holder's scale nor the veil's 30 degree turn reaches the
    // command.
    EXPECT_FLOAT_EQ(d.radius, 2.5f);
    EXPECT_FLOAT_EQ(d.softness, 0.0f);
    EXPECT_FLOAT_EQ(d.color.a, 0.94f);
}

TEST_F(DrawListOfAScene, PlacesShapesWithTheirWorldTransform) {
    GameObject& parent = object("Parent");
    parent.transform().setPosition({2.0f, 3.0f, 0.0f});
    parent.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
    MeshRenderer& r = mesh("Piece");
    r.transform().setParent(&parent.transform(), false);
    r.transform().setLocalScale({2.0f, 1.0f, 1.0f});
    // Scaled first, the offset of 0.5 becomes 1 along x; the parent's 90 degrees turn that into 1
    // along y, and its position makes it (2, 3 + 1).
    r.setOffset({0.5f, 0.0f});

    const DrawList list = builder.build(kWindow);
    const Placement& p = list.world.at(0).placement;
    expectNear(p.origin, {2.0f, 4.0f}, "origin: the offset is scaled and turned");
    expectNear(p.axisX, {0.0f, 2.0f}, "x axis");
    expectNear(p.axisY, {-1.0f, 0.0f}, "y axis");
    EXPECT_NEAR(p.rotationDegrees(), 90.0f, 1e-3f);
    expectNear(p.scale(), {2.0f, 1.0f}, "scale");
}

// The builder and the renderers keep what they worked out between frames; each change must still show.
TEST_F(DrawListOfAScene, FollowsMovesNewRenderersAndDestroyedOnesFromOneFrameToTheNext) {
    // Created at the origin, so the piece is first at z 0 and the other one at z 1 is the farther
    // of the two.
    GameObject& parent = object("Parent");
    MeshRenderer& r = mesh("Piece");
    r.transform().setParent(&parent.transform(), false);
    MeshRenderer& other = mesh("Other", 0, 1.0f);
    EXPECT_EQ(sources(builder.build(kWindow).world), (std::vector<const Component*>{&other, &r}));

    // Moves the piece to z 3, beyond the other at 1, so both its place and the drawing order have
    // to change.
    parent.transform().setPosition({4.0f, 0.0f, 3.0f});  // the parent moves, not the piece's own transform
    DrawList list = builder.build(kWindow);
    EXPECT_EQ(sources(list.world), (std::vector<const Component*>{&r, &other})) << "now farther";
    expectNear(list.world.at(0).placement.origin, {4.0f, 0.0f}, "the piece moved with its parent");

    r.setOffset({1.0f, 0.0f});
    expectNear(builder.build(kWindow).world.at(0).placement.origin, {5.0f, 0.0f}, "a new offset");

    // Sorting order 1 puts it after the piece, whatever their depths.
    MeshRenderer& added = mesh("Added", 1);
    EXPECT_EQ(builder.build(kWindow).world.size(), 3u);
    destroy(other.gameObject());
    frames(1);
    EXPECT_EQ(sources(builder.build(kWindow).world), (std::vector<const Component*>{&r, &added}));
}

// A 1280 by 720 window on a view 10 units high shows x from -8.89 to 8.89 and y from -5 to 5 about the
// camera; whatever may cover a pixel of that is drawn, the rest is left out.
TEST_F(DrawListOfAScene, LeavesOutOnlyWhatCannotReachTheView) {
    auto& cam = object("Camera").addComponent<Camera>();
    cam.transform().setPosition({0.0f, 0.0f, -10.0f});
    struct Case {
        const char* name;
        Vec2 at;
        Vec2 size;
        float outline;
        float turn;  // degrees about z
        bool drawn;
    };
    // The sideways cases rest on the nearest edge of the piece against 8.89. At 9.3 with width 1
    // it is 8.8, in view; at 9.5 it is 9.0, outside. An outline of 0.1 brings that to 8.9, close
    // enough to the border that the piece must still be drawn. A piece 8 long at 12 starts at 8;
    // turned by 90 degrees it starts at 11.9.
    const std::vector<Case> cases = {
        {"inside", {3.0f, 1.0f}, {1.0f, 1.0f}, 0.0f, 0.0f, true},
        {"over the right edge", {9.3f, 0.0f}, {1.0f, 1.0f}, 0.0f, 0.0f, true},
        {"just past the right edge", {9.5f, 0.0f}, {1.0f, 1.0f}, 0.0f, 0.0f, false},
        {"past the edge but its outline reaches in", {9.5f, 0.0f}, {1.0f, 1.0f}, 0.1f, 0.0f, true},
        {"above the top", {0.0f, 5.6f}, {1.0f, 1.0f}, 0.0f, 0.0f, false},
        {"long piece starting off screen", {12.0f, 0.0f}, {8.0f, 0.2f}, 0.0f, 0.0f, true},
        {"long piece turned away from the view", {12.0f, 0.0f}, {8.0f, 0.2f}, 0.0f, 90.0f, false},
        {"tall piece turned into the view", {12.0f, 0.0f}, {0.2f, 8.0f}, 0.0f, 90.0f, true},
        {"mirrored by a negative size, inside", {-3.0f, 0.0f}, {-2.0f, 1.0f}, 0.0f, 0.0f, true},
    };
    // Filled in creation order, which is also the drawing order here: the pieces share sorting
    // order 0 and z 0.
    std::vector<const Component*> expected;
    MeshRenderer* first = nullptr;
    for (const Case& c : cases) {
        MeshRenderer& r = mesh(c.name);
        // Remembers the piece of the first case, which the end of the test moves and resizes.
        if (!first) first = &r;
        r.transform().setPosition({c.at.x, c.at.y, 0.0f});
        r.transform().setLocalEulerAngles({0.0f, 0.0f, c.turn});
        r.setSize(c.size);
        r.setOutlineColor(Color::white());
        r.setOutlineWidth(c.outline);
        if (c.drawn) expected.push_back(&r);
    }
    // Text, lines and darkness may reach anywhere: they are always drawn.
    GameObject& far = object("Far away");
    far.transform().setPosition({100.0f, 100.0f, 0.0f});
    auto& words = far.addComponent<TextRenderer>();
    words.setText("far");
    auto& veil = far.addComponent<DarknessOverlay>();
    expected.push_back(&words);
    expected.push_back(&veil);
    auto& sign = object("Sign far away").addComponent<SpriteRenderer>();
    sign.setPicture(PictureLibrary::shared().find("key"));
    // Far left of the view and not added to the expected list: unlike text, a sprite has a known
    // extent and can be left out.
    sign.transform().setPosition({-20.0f, 0.0f, 0.0f});

    EXPECT_EQ(sources(builder.build(kWindow).world), expected);

    // What was left out comes back as soon as it may show: the camera goes to it, or it comes in.
    cam.transform().setPosition({-20.0f, 0.0f, -10.0f});
    // Checks only that the sign is there. With the camera at -20 other pieces are left out, and
    // they do not matter for this step.
    const std::vector<const Component*> atSign = sources(builder.build(kWindow).world);
    EXPECT_NE(std::find(atSign.begin(), atSign.end(), &sign), atSign.end()) << "the camera went to it";
    cam.transform().setPosition({0.0f, 0.0f, -10.0f});
    // The centre is barely past the edge at 8.89, so part of the picture reaches in.
    sign.transform().setPosition({8.9f, 0.0f, 0.0f});
    const std::vector<const Component*> signIn = sources(builder.build(kWindow).world);
    EXPECT_NE(std::find(signIn.begin(), signIn.end(), &sign), signIn.end()) << "it came in";
    first->transform().setPosition({0.0f, 14.0f, 0.0f});
    const std::vector<const Component*> gone = sources(builder.build(kWindow).world);
    EXPECT_EQ(std::find(gone.begin(), gone.end(), first), gone.end()) << "moved above the view";
    // With height 1 at y 14 it ended at 13.5, above the view's top at 5. With height 20 it reaches
    // down to 14 - 10 = 4.
    first->setSize({1.0f, 20.0f});  // only a field changes: it now reaches down into the view
    const std::vector<const Component*> grown = sources(builder.build(kWindow).world);
    EXPECT_NE(std::find(grown.begin(), grown.end(), first), grown.end()) << "it grew into the view";
}

// A piece's box is kept between frames: each thing it is made from, changed on its own while the piece
// is left out, must bring the piece into the view on the next frame.
TEST_F(DrawListOfAScene, KeptBoxesFollowEveryChangeTheyAreMadeFrom) {
    auto& cam = object("Camera").addComponent<Camera>();
    cam.transform().setPosition({0.0f, 0.0f, -10.0f});
    GameObject& holder = object("Holder");
    GameObject& elsewhere = object("Elsewhere");
    elsewhere.transform().setPosition({-3.0f, 0.0f, 0.0f});
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture anything and the shared objects
        // are passed in.
        void (*change)(MeshRenderer&, GameObject& holder, GameObject& elsewhere);
    };
    // Each piece starts with its left edge at 9.5 - 0.5 = 9.0, outside 8.89. A width or scale of 3
    // brings the edge to 8.0, an offset or parent move of -2 to 7.0, and the parent at -3 to 6.0.
    // Each case alters a single input, so a kept box that ignores it fails by name.
    const std::vector<Case> cases = {
        {"its size",
         [](MeshRenderer& r, GameObject&, GameObject&) {
             r.setSize({3.0f, 1.0f});
         }},
        {"its offset",
         [](MeshRenderer& r, GameObject&, GameObject&) {
             r.setOffset({-2.0f, 0.0f});
         }},
        {"its outline", [](MeshRenderer& r, GameObject&, GameObject&) { r.setOutlineWidth(0.1f); }},
        {"its transform",
         [](MeshRenderer& r, GameObject&, GameObject&) {
             r.transform().setLocalPosition({7.0f, 0.0f, 0.0f});
         }},
        {"its scale",
         [](MeshRenderer& r, GameObject&, GameObject&) {
             r.transform().setLocalScale({3.0f, 1.0f, 1.0f});
         }},
        {"its parent's move",
         [](MeshRenderer&, GameObject& h, GameObject&) {
             h.transform().setPosition({-2.0f, 0.0f, 0.0f});
         }},
        {"a new parent",
         [](MeshRenderer& r, GameObject&, GameObject& e) { r.transform().setParent(&e.transform(), false); }},
    };
    for (const Case& c : cases) {
        // Undoes the move made by the parent case, so each piece starts from the same place.
        holder.transform().setPosition({});
        MeshRenderer& r = mesh(c.name);
        r.transform().setParent(&holder.transform(), false);
        r.transform().setLocalPosition({9.5f, 0.0f, 0.0f});  // just past the right edge
        r.setOutlineColor(Color::white());
        // This build makes the builder work out and keep the box. Without it the next build would
        // compute the box anew and prove nothing.
        const std::vector<const Component*> before = sources(builder.build(kWindow).world);
        EXPECT_EQ(std::find(before.begin(), before.end(), &r), before.end())
            << c.name << ": starts out of view";
        c.change(r, holder, elsewhere);
        const std::vector<const Component*> after = sources(builder.build(kWindow).world);
        EXPECT_NE(std::find(after.begin(), after.end(), &r), after.end()) << c.name << " brings it in";
        // Hides the piece once its case is done, so it takes no part in the cases that follow.
        r.gameObject().setActive(false);
    }
}

TEST_F(DrawListOfAScene, MirrorsFlippedSpritesAndModelsTurnedAboutY) {
    auto& sprite = object("Sign").addComponent<SpriteRenderer>();
    sprite.setPicture(PictureLibrary::shared().find("key"));
    sprite.setFlipX(true);
    auto& turned = mesh("Turned model");
    // Half a turn about y sends x to -x, which on screen is a mirror image, so the x scale must
    // come out negative as it does for a flipped sprite.
    turned.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});

    const DrawList list = builder.build(kWindow);
    ASSERT_EQ(list.world.size(), 2u);
    const auto& image = std::get<ImageDraw>(list.world[0].item);
    EXPECT_EQ(image.picture.get(), PictureLibrary::shared().find("key"));
    EXPECT_LT(list.world[0].placement.scale().x, 0.0f);
    EXPECT_LT(list.world[1].placement.scale().x, 0.0f);
}

TEST_F(DrawListOfAScene, DrawsLinesInWorldOrLocalSpace) {
    GameObject& holder = object("Fuse");
    holder.transform().setPosition({10.0f, 0.0f, 0.0f});
    auto& fuse = holder.addComponent<LineRenderer>();
    fuse.setPositionCount(3);
    fuse.setPosition(0, {0.0f, 0.0f, 0.0f});
    fuse.setPosition(1, {1.0f, 0.0f, 0.0f});
    fuse.setPosition(2, {1.0f, 1.0f, 0.0f});
    fuse.setPosition(3, {9.0f, 9.0f, 0.0f});  // out of range: ignored
    fuse.setColor(Color::yellow());
    fuse.setWidth(0.2f);

    DrawList list = builder.build(kWindow);
    ASSERT_EQ(list.world.size(), 1u);
    // Refers into the list. Assigning a new list below ends its validity, so the second half takes
    // its own reference.
    const auto& line = std::get<LineDraw>(list.world[0].item);
    ASSERT_EQ(line.points.size(), 3u);
    // Goes through the placement instead of reading the raw point, so the test does not depend on
    // which space the builder stores points in.
    expectNear(list.world[0].placement.apply(line.points[2]), {1.0f, 1.0f},
               "world points stay where they are");
    EXPECT_EQ(line.color, Color::yellow());
    EXPECT_FLOAT_EQ(line.width, 0.2f);

    fuse.setUseWorldSpace(false);
    list = builder.build(kWindow);
    const auto& local = std::get<LineDraw>(list.world[0].item);
    // The holder is at x 10, so the local point (1, 1) lands at (11, 1).
    expectNear(list.world[0].placement.apply(local.points[2]), {11.0f, 1.0f}, "local points move with it");
}

TEST_F(DrawListOfAScene, CarriesTheMainCameraAndMapsCommandsToPixels) {
    auto& cam = object("Camera").addComponent<Camera>();
    cam.transform().setPosition({5.0f, 0.0f, -10.0f});
    cam.viewHeight = 9.0f;
    cam.background = Color::blue();
    MeshRenderer& r = mesh("Block");
    r.transform().setPosition({5.0f, 1.0f, 0.0f});

    const Vec2 window{1600.0f, 900.0f};
    const DrawList list = builder.build(window);
    EXPECT_EQ(list.camera.background, Color::blue());
    // 900 pixels over 9 units gives 100 per unit. The block is one unit above the camera's centre,
    // at pixel (800, 350), and its upper-right corner is half a unit further: (850, 300).
    EXPECT_FLOAT_EQ(list.camera.pixelsPerUnit(), 100.0f);
    // Building writes to the camera, not just to the list.
    EXPECT_EQ(cam.viewport, window);  // the camera learns the window's aspect
    expectNear(list.toScreen(list.world.at(0), {0.5f, 0.5f}), {850.0f, 300.0f},
               "upper-right corner in pixels");
}

TEST_F(DrawListOfAScene, CollectsGuidesOnlyWhenAsked) {
    GameObject& trampoline = object("Trampoline");
    trampoline.transform().setPosition({3.0f, 0.0f, 0.0f});
    auto& guide = trampoline.addComponent<MarksLaunchHeight>();

    EXPECT_TRUE(builder.build(kWindow).guides.empty());
    const DrawList list = builder.build(kWindow, true);
    ASSERT_EQ(list.guides.size(), 2u);
    EXPECT_EQ(list.guides[0].source.get(), &guide);
    const auto& sphere = std::get<ShapeDraw>(list.guides[0].item);
    EXPECT_EQ(sphere.shape, ShapeKind::Circle);
    EXPECT_EQ(sphere.material.color, Color::red());
    // The radius of 1 is passed on as a size, the full 2 by 2. Its centre is the object's (3, 0)
    // plus the 2 units up that the component adds.
    EXPECT_EQ(sphere.size, (Vec2{2.0f, 2.0f}));
    expectNear(list.guides[0].placement.origin, {3.0f, 2.0f}, "sphere centre");
    EXPECT_EQ(std::get<LineDraw>(list.guides[1].item).color, Color::red());
}

TEST_F(DrawListOfAScene, GuidesGoFromAKeptListWhenNoLongerAsked) {
    object("Trampoline").addComponent<MarksLaunchHeight>();
    // Handed to all three builds, so the last one has to remove the guides the second one left in
    // it.
    DrawList list;
    builder.build(list, kWindow);
    builder.build(list, kWindow, true);
    ASSERT_EQ(list.guides.size(), 2u);
    builder.build(list, kWindow);
    EXPECT_TRUE(list.guides.empty());
}

TEST_F(DrawListOfAScene, RecordsDebugLinesOnlyWhileSwitchedOn) {
    // Recorded while the switch is off, so it must be dropped at once and not turn up after the
    // switch goes on.
    Guides::debugLine({}, {1.0f, 0.0f, 0.0f}, Color::red());
    EXPECT_TRUE(builder.build(kWindow, true).guides.empty());
    Guides::setDebugEnabled(true);
    Guides::debugLine({}, {1.0f, 0.0f, 0.0f}, Color::red());
    EXPECT_EQ(builder.build(kWindow, true).guides.size(), 1u);
    EXPECT_TRUE(builder.build(kWindow, true).guides.empty());  // each frame draws its own
    // The switch is static and outlives this test; left on, it would let later tests record lines.
    Guides::setDebugEnabled(false);
}

TEST_F(DrawListOfAScene, DrawsCanvasesBySortOrderAndWidgetsInHierarchyOrder) {
    // Created first but with the higher sort order, so its banner is expected last.
    GameObject& overlay = testing::makeCanvas(5, "Overlay");
    auto& banner = testing::makeRect(overlay, {640.0f, 360.0f}, {200.0f, 50.0f}).addComponent<Image>();
    GameObject& hud = testing::makeCanvas(0, "Hud");
    GameObject& panel = testing::makeRect(hud, {100.0f, 620.0f}, {160.0f, 80.0f}, "Panel");
    auto& face = panel.addComponent<Image>();
    auto& caption =
        testing::makeRect(panel, {80.0f, 40.0f}, {100.0f, 40.0f}, "Caption").addComponent<TextLabel>();
    caption.setText("01:02:05");
    caption.setColor(Color{1.0f, 1.0f, 1.0f, 0.5f});
    auto& second = testing::makeRect(hud, {1200.0f, 40.0f}, {40.0f, 40.0f}).addComponent<Image>();
    testing::makeRect(hud, {600.0f, 40.0f}, {40.0f, 40.0f}).addComponent<Image>().setEnabled(false);

    const Vec2 window{1920.0f, 1080.0f};
    const DrawList list = builder.build(window);
    // Panel before its child caption, then the next sibling, then the canvas with the higher
    // order. The disabled image is missing from the list.
    const std::vector<const Component*> expected{&face, &caption, &second, &banner};
    EXPECT_EQ(sources(list.ui), expected);
    // The panel in pixels: the canvas is scaled 1.5 times, y from the top.
    EXPECT_EQ(list.ui[0].space, DrawSpace::Screen);
    // The panel's centre is at (100, 620) counted from the bottom. Times 1.5 that is (150, 930),
    // and measured from the top 1080 - 930 = 150.
    expectNear(list.ui[0].placement.origin, {150.0f, 1080.0f - 930.0f}, "panel centre");
    expectNear(std::get<ImageDraw>(list.ui[0].item).size, {240.0f, 120.0f}, "panel size");
    const auto& text = std::get<TextDraw>(list.ui[1].item);
    EXPECT_FLOAT_EQ(text.size, 48.0f);  // 32 reference units at 1.5 pixels each
    EXPECT_FLOAT_EQ(text.color.a, 0.5f);
    // Half the panel's size up and to the right of its centre: x is 150 + 120 and y, which grows
    // downwards, is 150 - 60.
    expectNear(list.toScreen(list.ui[0], {120.0f, 60.0f}), {270.0f, 90.0f},
               "local y up lands upwards on screen");
}

// The builder keeps each object's rectangle and widgets between frames; every change must still show.
// Whether a canvas sits inside another is kept between frames: a new parent, or a canvas added to or
// taken from an ancestor, must change which canvases are drawn on their own (by their sort order).
TEST_F(DrawListOfAScene, KeptCanvasNestingFollowsNewParentsAndCanvasesAbove) {
    GameObject& outer = testing::makeCanvas(0, "Outer");
    auto& a = testing::makeRect(outer, {100.0f, 100.0f}, {40.0f, 40.0f}).addComponent<Image>();
    // Sort order -1 draws it before the outer canvas as long as it stands on its own. The whole
    // test rests on that number counting or not counting.
    GameObject& inner = testing::makeCanvas(-1, "Inner");
    auto& b = testing::makeRect(inner, {200.0f, 100.0f}, {40.0f, 40.0f}).addComponent<Image>();
    GameObject& plain = object("Plain");
    const std::vector<const Component*> innerFirst{&b, &a};
    const std::vector<const Component*> outerFirst{&a, &b};
    EXPECT_EQ(sources(builder.build(kWindow).ui), innerFirst) << "two canvases, by sort order";

    // Nested, it takes its place in the outer canvas's hierarchy after the image there, and its
    // own -1 no longer matters.
    inner.transform().setParent(&outer.transform(), false);
    EXPECT_EQ(sources(builder.build(kWindow).ui), outerFirst) << "moved inside the outer canvas";
    inner.transform().setParent(&plain.transform(), false);
    EXPECT_EQ(sources(builder.build(kWindow).ui), innerFirst) << "out again, under a plain object";
    // The inner canvas is now nested in this new one and is drawn with it, after the outer canvas.
    auto& added = plain.addComponent<Canvas>();
    EXPECT_EQ(sources(builder.build(kWindow).ui), outerFirst) << "the plain object became a canvas";
    // Destroys the component and not its object, so the inner canvas keeps its parent and becomes
    // one of its own again once the frame has ended.
    destroy(added);
    frames(1);
    EXPECT_EQ(sources(builder.build(kWindow).ui), innerFirst) << "and stopped being one";
}

TEST_F(DrawListOfAScene, KeptWidgetsFollowAddedDisabledHiddenAndDestroyedOnes) {
    GameObject& hud = testing::makeCanvas();
    GameObject& panel = testing::makeRect(hud, {100.0f, 100.0f}, {100.0f, 100.0f}, "Panel");
    auto& face = panel.addComponent<Image>();
    GameObject& inner = testing::makeRect(panel, {50.0f, 50.0f}, {20.0f, 20.0f}, "Inner");
    auto& icon = inner.addComponent<Image>();
    GameObject& last = testing::makeRect(hud, {600.0f, 100.0f}, {40.0f, 40.0f}, "Last");
    auto& end = last.addComponent<Image>();
    // This first build fills what the builder keeps; every step below changes the scene under it.
    EXPECT_EQ(sources(builder.build(kWindow).ui), (std::vector<const Component*>{&face, &icon, &end}));

    // Added last, yet drawn before the icon: an object's own widgets come before those of its
    // children.
    auto& caption = panel.addComponent<TextLabel>();
    caption.setText("paused");
    EXPECT_EQ(sources(builder.build(kWindow).ui),
              (std::vector<const Component*>{&face, &caption, &icon, &end}))
        << "a widget added to a kept object";
    face.setEnabled(false);
    inner.setActive(false);
    EXPECT_EQ(sources(builder.build(kWindow).ui), (std::vector<const Component*>{&caption, &end}))
        << "a disabled widget and a hidden object";
    face.setEnabled(true);
    inner.setActive(true);
    EXPECT_EQ(sources(builder.build(kWindow).ui),
              (std::vector<const Component*>{&face, &caption, &icon, &end}))
        << "shown again, in place";
    // The panel is 100 wide and centred on (100, 100), so its lower-left corner is (50, 50). An
    // anchored position of (10, 10) from there is (60, 60), with y then counted from the top of
    // the 720 pixel window.
    inner.getComponent<UiRect>()->setAnchoredPosition({10.0f, 10.0f});
    expectNear(builder.build(kWindow).ui.at(2).placement.origin, {60.0f, 720.0f - 60.0f},
               "the kept rectangle's new place");
    // Takes the inner object along as its child, so three widgets disappear at once.
    destroy(panel);
    frames(1);
    EXPECT_EQ(sources(builder.build(kWindow).ui), (std::vector<const Component*>{&end})) << "destroyed";
}

// Given the same list every frame, the builder writes over last frame's commands: nothing a slot held
// before may show through when its command changes kind, source or contents, or when fewer are drawn.
TEST_F(DrawListOfAScene, AListUsedAgainStartsFromAnEmptyBannerAndThisFramesCamera) {
    auto& cam = object("Camera").addComponent<Camera>();
    cam.background = Color::blue();
    DrawList list;
    builder.build(list, kWindow);
    ASSERT_EQ(list.camera.background, Color::blue());

    // Whatever part of the banner the front end set last frame, the next build empties it.
    const std::vector<std::pair<const char*, std::function<void(BannerSlot&)>>> banners = {
        {"shown", [](BannerSlot& b) { b.visible = true; }},
        {"text", [](BannerSlot& b) { b.text = "a banner's words"; }},
        {"picture", [](BannerSlot& b) { b.picture = Ref<Picture>(PictureLibrary::shared().find("key")); }},
        {"height", [](BannerSlot& b) { b.height = 50.0f; }},
        {"background", [](BannerSlot& b) { b.background = Color::red(); }},
    };
    for (const auto& [what, set] : banners) {
        SCOPED_TRACE(what);
        set(list.banner);
        // Set by hand like the banner and likewise belonging to one frame, so the next build must
        // return it to 0.
        list.overlayAlpha = 0.5f;
        builder.build(list, kWindow);
        EXPECT_FALSE(list.banner.visible);
        EXPECT_TRUE(list.banner.text.empty());
        EXPECT_EQ(list.banner.picture.get(), nullptr);
        EXPECT_EQ(list.banner.height, 0.0f);
        EXPECT_EQ(list.banner.background, Color::black());
        EXPECT_EQ(list.overlayAlpha, 0.0f);
    }

    // No camera left: the plain view over this frame's window, not the last camera's.
    cam.setEnabled(false);
    // A different size from before, so a viewport left over from the last camera would be noticed.
    const Vec2 wider{1600.0f, 900.0f};
    builder.build(list, wider);
    EXPECT_EQ(list.camera.background, CameraView{}.background);
    EXPECT_EQ(list.camera.viewport, wider);
    EXPECT_EQ(list.camera.center, Vec2{});
}

TEST_F(DrawListOfAScene, WritesOverLastFramesCommandsLeavingNothingBehind) {
    MeshRenderer& box = mesh("Box");
    auto& sign = object("Sign").addComponent<TextRenderer>();
    sign.setText("a sign long enough to need a buffer of its own");
    auto& icon = object("Icon").addComponent<SpriteRenderer>();
    const Picture* key = PictureLibrary::shared().find("key");
    icon.setPicture(PictureLibrary::shared().find("key"));
    GameObject& hud = testing::makeCanvas();
    // A toggle that is on gives two commands from the same component, one that is off gives a
    // single command. Switching it off therefore moves the label up a slot.
    auto& toggle = testing::makeRect(hud, {100.0f, 100.0f}, {40.0f, 40.0f}).addComponent<Toggle>();
    toggle.setIsOn(true);
    auto& label = testing::makeRect(hud, {300.0f, 100.0f}, {200.0f, 40.0f}).addComponent<TextLabel>();
    label.setText("first words on the screen, long ones");
    // Passed to every build below, so its slots and the buffers in them are used again.
    DrawList list;
    builder.build(list, kWindow);
    ASSERT_EQ(sources(list.world), (std::vector<const Component*>{&box, &sign, &icon}));
    ASSERT_EQ(sources(list.ui), (std::vector<const Component*>{&toggle, &toggle, &label}));

    // Each command moves up a slot: a text where a shape was, a picture where a text was.
    box.setEnabled(false);
    sign.setText("short");
    toggle.setIsOn(false);
    label.setText("new");
    builder.build(list, kWindow);
    // The sign now stands where the box was and the icon where the sign was, so both slots change
    // the kind of item they hold.
    ASSERT_EQ(sources(list.world), (std::vector<const Component*>{&sign, &icon}));
    EXPECT_EQ(std::get<TextDraw>(list.world[0].item).text, "short");
    const auto& image = std::get<ImageDraw>(list.world[1].item);
    EXPECT_EQ(image.picture.get(), key);
    // A fill left over from an earlier use of the slot would cut the picture off, so the plain
    // value has to be written too.
    EXPECT_EQ(image.fillMethod, FillMethod::None);
    ASSERT_EQ(sources(list.ui), (std::vector<const Component*>{&toggle, &label}));
    EXPECT_TRUE(std::holds_alternative<ShapeDraw>(list.ui[0].item));
    const auto& words = std::get<TextDraw>(list.ui[1].item);
    EXPECT_EQ(words.text, "new");
    // The slot held part of the 40 by 40 toggle last frame; the text must carry the label's own
    // 200 by 40.
    expectNear(words.box, {200.0f, 40.0f}, "the label's own box");

    // And back down: a shape over a text, a plain box over a picture.
    box.setEnabled(true);
    // Without a picture the sprite is still drawn, as an image command with a null picture and its
    // colour, so the old picture must not linger in the slot.
    icon.setPicture(nullptr);
    icon.setColor(Color::red());
    builder.build(list, kWindow);
    ASSERT_EQ(sources(list.world), (std::vector<const Component*>{&box, &sign, &icon}));
    EXPECT_TRUE(std::holds_alternative<ShapeDraw>(list.world[0].item));
    EXPECT_EQ(std::get<TextDraw>(list.world[1].item).text, "short");
    EXPECT_EQ(std::get<ImageDraw>(list.world[2].item).picture.get(), nullptr);
    EXPECT_EQ(std::get<ImageDraw>(list.world[2].item).color, Color::red());
}

TEST_F(DrawListOfAScene, DrawsImagesWithTheirFillClampedForDisplay) {
    GameObject& canvas = testing::makeCanvas();
    auto& bar = testing::makeRect(canvas, {640.0f, 360.0f}, {400.0f, 20.0f}).addComponent<Image>();
    bar.setFillMethod(FillMethod::Horizontal);
    bar.setFillAmount(1.1f);  // every level done: shown full
    bar.setColor({0.0f, 0.0f, 0.0f, 0.5f});

    const DrawList list = builder.build(kWindow);
    const auto& image = std::get<ImageDraw>(list.ui.at(0).item);
    EXPECT_FLOAT_EQ(image.fillAmount, 1.0f);
    // The clamp applies to the command alone; the widget keeps the 1.1 it was given.
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.1f);
    EXPECT_EQ(image.fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(image.color, (Color{0.0f, 0.0f, 0.0f, 0.5f}));
}

/// Every command of a list as text: its source, placement and every field of its item, so that two
/// lists compare equal only when they would draw the same.
std::string dump(const std::vector<DrawCommand>& commands) {
    // Sources and pictures are written as addresses, so dumps can be compared only within one run
    // and over the same scene objects.
    std::string out;
    // fmt writes a float with as many digits as it takes to read the same value back, so even a
    // difference in the last bit shows in the text.
    auto v2 = [](Vec2 v) { return fmt::format("({},{})", v.x, v.y); };
    auto col = [](Color c) { return fmt::format("[{},{},{},{}]", c.r, c.g, c.b, c.a); };
    for (const DrawCommand& c : commands) {
        out +=
            fmt::format("{} {} {} {} {} ", static_cast<const void*>(c.source.get()), v2(c.placement.origin),
                        v2(c.placement.axisX), v2(c.placement.axisY), c.placement.z);
        // The item holds one kind at a time, so exactly one branch can match. A new kind of item
        // needs its own branch here, or two commands that differ only in its fields would compare
        // equal.
        if (const auto* s = std::get_if<ShapeDraw>(&c.item)) {
            out += fmt::format("shape {} {} {} {} {} {} {} {} {} {}", static_cast<int>(s->shape), v2(s->size),
                               s->cornerRadius, col(s->material.color), v2(s->material.textureOffset),
                               static_cast<int>(s->material.pattern), col(s->material.patternColor),
                               s->material.patternCell, col(s->outline), s->outlineWidth);
        } else if (const auto* l = std::get_if<LineDraw>(&c.item)) {
            out += fmt::format("line {} {} {}", l->width, col(l->color), l->loop);
            for (Vec2 q : l->points) out += " " + v2(q);
        } else if (const auto* t = std::get_if<TextDraw>(&c.item)) {
            out += fmt::format("text '{}' {} {} {}", t->text, t->size, col(t->color),
                               static_cast<int>(t->anchor));
        } else if (const auto* i = std::get_if<ImageDraw>(&c.item)) {
            out += fmt::format("image {} {} {}", static_cast<const void*>(i->picture.get()), col(i->color),
                               v2(i->size));
        } else if (const auto* d = std::get_if<DarknessDraw>(&c.item)) {
            out += fmt::format("dark {} {} {}", col(d->color), d->radius, d->softness);
        }
        out += "\n";
    }
    return out;
}

/// One of each renderer, in view of a camera at the origin, and two pieces for the camera to pass: the
/// changes below are made to it between frames.
struct Stage {
    // The pointers do not own anything: they belong to the objects under the "Stage" root and end
    // when it is destroyed.
    Camera* camera = nullptr;
    Camera* spare = nullptr;  // the same view further right, off
    GameObject* holder = nullptr;
    GameObject* elsewhere = nullptr;
    MeshRenderer* mesh = nullptr;
    MeshRenderer* child = nullptr;
    SpriteRenderer* sprite = nullptr;
    TextRenderer* text = nullptr;
    LineRenderer* line = nullptr;
    DarknessOverlay* veil = nullptr;
    MeshRenderer* left = nullptr;   // in view at the start, out of it once the camera goes right
    MeshRenderer* right = nullptr;  // the other way round
};

// Builds everything in the current engine under one root, so a test can remove the whole stage by
// destroying that single object.
Stage makeStage() {
    Stage s;
    GameObject& root = GameObject::create("Stage");
    auto add = [&root](const char* name, Vec3 at) -> GameObject& {
        GameObject& go = GameObject::create(name);
        go.transform().setParent(&root.transform(), false);
        // Set after the parent and as a world position, so the places given below are where things
        // stand.
        go.transform().setPosition(at);
        return go;
    };
    s.camera = &add("Camera", {0.0f, 0.0f, -10.0f}).addComponent<Camera>();
    s.spare = &add("Spare camera", {4.0f, 0.0f, -10.0f}).addComponent<Camera>();
    // Off, so that disabling the first camera leaves no camera at all, which one of the changes
    // relies on.
    s.spare->setEnabled(false);
    s.holder = &add("Holder", {1.0f, 1.0f, 0.0f});
    s.elsewhere = &add("Elsewhere", {-4.0f, -2.0f, 1.0f});
    s.mesh = &s.holder->addComponent<MeshRenderer>();
    s.mesh->setShape(ShapeKind::RoundedBox);
    s.mesh->setOutlineColor(Color::white());
    GameObject& child = add("Child", {2.0f, 1.0f, 0.5f});
    // Keeps its world place at (2, 1, 0.5) and from now on follows the holder, so changes to the
    // holder must reach it through the parent chain.
    child.transform().setParent(&s.holder->transform(), true);
    s.child = &child.addComponent<MeshRenderer>();
    s.sprite = &add("Sign", {-2.0f, 2.0f, 0.0f}).addComponent<SpriteRenderer>();
    s.sprite->setPicture(PictureLibrary::shared().find("key"));
    s.text = &add("Words", {0.0f, -3.0f, 0.0f}).addComponent<TextRenderer>();
    s.text->setText("hello");
    s.line = &add("Fuse", {3.0f, -1.0f, 0.0f}).addComponent<LineRenderer>();
    s.line->setPositions({{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}});
    s.veil = &add("Veil", {0.0f, 0.0f, -1.0f}).addComponent<DarknessOverlay>();
    // Spans x from -6.5 to -5.5, inside the first view of -8.89 to 8.89. With the camera at 9 the
    // view begins at 0.11 and the piece is out.
    s.left = &add("Left", {-6.0f, 0.0f, 0.0f}).addComponent<MeshRenderer>();
    // Begins at x 13.5, out of the first view. The camera at 9 sees up to 17.89, and a 3200 pixel
    // window about the origin sees up to 22.2.
    s.right = &add("Right", {14.0f, 0.0f, 0.0f}).addComponent<MeshRenderer>();
    return s;
}

/// The view a list carries and its world commands: what a kept list must get right besides the UI.
std::string dumpView(const DrawList& list) {
    // The view goes first, because the same commands under another camera or window give a
    // different picture.
    const CameraView& v = list.camera;
    return fmt::format("view ({},{}) {} ({},{}) [{},{},{},{}] window ({},{})\n", v.center.x, v.center.y,
                       v.viewHeight, v.viewport.x, v.viewport.y, v.background.r, v.background.g,
                       v.background.b, v.background.a, list.windowSize.x, list.windowSize.y) +
           dump(list.world);
}

// The kept list must be what a builder that never saw the scene before would make, after any change: a
// steady builder, one that skipped the frames in between, and a new one each time all agree.
TEST_F(DrawListOfAScene, KeptCommandsFollowEveryChangeThatShouldRedrawThem) {
    struct Case {
        const char* name;
        std::function<void(Stage&)> change;
        // Turns on the check that the dump really changed, so that a change without effect cannot
        // pass as proof. When false that check is merely skipped.
        bool redraws = true;    // the picture differs afterwards
        Vec2 window = kWindow;  // the window's size from the change on
    };
    const std::vector<Case> cases = {
        {"nothing", [](Stage&) {}, false},
        {"a parent moved",
         [](Stage& s) {
             // Also pushes the holder back to z 3, so the drawing order changes along with the
             // place.
             s.holder->transform().setPosition({2.0f, 0.0f, 3.0f});
         }},
        {"a parent turned and scaled",
         [](Stage& s) {
             s.holder->transform().setLocalEulerAngles({0.0f, 0.0f, 30.0f});
             s.holder->transform().setLocalScale({2.0f, 1.0f, 1.0f});
         }},
        {"a child re-parented",
         [](Stage& s) { s.child->transform().setParent(&s.elsewhere->transform(), false); }},
        {"the elsewhere parent moved after the re-parenting",
         [](Stage& s) {
             // Two changes between two frames: the move comes from a parent that was not above the
             // child when it was last drawn.
             s.child->transform().setParent(&s.elsewhere->transform(), false);
             s.elsewhere->transform().setPosition({-1.0f, 0.0f, 0.0f});
         }},
        {"mesh size",
         [](Stage& s) {
             s.mesh->setSize({3.0f, 0.5f});
         }},
        {"mesh offset",
         [](Stage& s) {
             s.mesh->setOffset({-1.0f, 0.5f});
         }},
        {"mesh shape and corner",
         [](Stage& s) {
             s.mesh->setShape(ShapeKind::Capsule);
             s.child->setCornerRadius(0.4f);
         }},
        {"mesh material",
         [](Stage& s) {
             Material m = s.mesh->material();
             m.pattern = Pattern::Bricks;
             m.textureOffset = {0.25f, 0.0f};
             s.mesh->setMaterial(m);
         }},
        {"mesh outline and alpha",
         [](Stage& s) {
             s.mesh->setOutlineWidth(0.2f);
             s.mesh->setAlpha(0.5f);
         }},
        {"tints of every kind",
         [](Stage& s) {
             // The renderers are reached through their common base, so one loop covers the mesh,
             // sprite, text, line and darkness.
             for (Tintable* t : std::vector<Tintable*>{s.mesh, s.sprite, s.text, s.line, s.veil})
                 t->setTint(Color::red());
         }},
        {"sprite picture, flips and size",
         [](Stage& s) {
             s.sprite->setPicture(nullptr);
             s.sprite->setFlipX(true);
             s.sprite->setFlipY(true);
             s.sprite->setSize({2.0f, 3.0f});
             s.sprite->setColor(Color::yellow());
         }},
        {"text words, size and anchor",
         [](Stage& s) {
             s.text->setText("a longer line of words");
             s.text->setCharacterSize(1.5f);
             s.text->setAnchor(TextAnchor::LowerLeft);
             s.text->setColor(Color::yellow());
         }},
        {"text emptied (one command fewer)", [](Stage& s) { s.text->setText(""); }},
        {"line points, width, loop and space",
         [](Stage& s) {
             s.line->setPositionCount(3);
             s.line->setPosition(2, {2.0f, 0.0f, 0.0f});
             s.line->setWidth(0.3f);
             s.line->setLoop(true);
             s.line->setUseWorldSpace(false);
             s.line->setColor(Color::yellow());
         }},
        {"line down to one point", [](Stage& s) { s.line->setPositionCount(1); }},
        {"darkness fields",
         [](Stage& s) {
             s.veil->setRadius(5.0f);
             s.veil->setSoftness(2.0f);
             s.veil->setColor(Color::black());
         }},
        {"sorting order", [](Stage& s) { s.child->setSortingOrder(1); }},
        {"renderer disabled", [](Stage& s) { s.sprite->setEnabled(false); }},
        {"renderer disabled and enabled again",
         [](Stage& s) {
             // On and off again between two builds: the end state equals the start, and the sprite
             // must be neither lost nor drawn twice.
             s.sprite->setEnabled(false);
             s.sprite->setEnabled(true);
         },
         false},
        {"an ancestor deactivated", [](Stage& s) { s.holder->setActive(false); }},
        {"an ancestor deactivated, moved, reactivated",
         [](Stage& s) {
             s.holder->setActive(false);
             // Moved while hidden, so the move must not be missed once the holder is shown again.
             s.holder->transform().setPosition({-3.0f, 0.0f, 0.0f});
             s.holder->setActive(true);
         }},
        {"a renderer destroyed in the frame it moved",
         [this](Stage& s) {
             // The child's place is out of date at the moment it is destroyed. Anything the
             // builder keeps for pieces waiting to be updated must let go of it.
             s.holder->transform().setPosition({4.0f, 0.0f, 0.0f});
             destroy(*s.child);
             destroy(s.sprite->gameObject());
             frames(1);
         }},
        {"a renderer made",
         [](Stage& s) {
             auto& made = s.elsewhere->addComponent<MeshRenderer>();
             made.setSize({0.5f, 0.5f});
         }},
        {"the camera moved: a still piece comes in, another goes out",
         [](Stage& s) {
             s.camera->transform().setPosition({9.0f, 0.0f, -10.0f});
         }},
        {"the camera zoomed out: the far pieces come in", [](Stage& s) { s.camera->viewHeight = 40.0f; }},
        {"the camera zoomed out and disabled: the view at the origin is the one it had",
         [](Stage& s) {
             // With the spare one off as well there is no main camera, so the plain view is used.
             // It equals the stage's first view, and the zoom set just before must leave no trace.
             s.camera->viewHeight = 40.0f;
             s.camera->setEnabled(false);
         },
         false},
        {"the camera's background", [](Stage& s) { s.camera->background = Color::red(); }},
        {"the whole stage moved, the camera with it",
         [](Stage& s) {
             // The camera's parent is the root, so everything shifts by the same amount. The view
             // looks alike, but each placement in the world is new.
             s.camera->transform().parent()->setPosition({3.0f, 1.0f, 0.0f});
         }},
        {"the spare camera took over, the same but further right",
         [](Stage& s) {
             s.camera->setEnabled(false);
             // The view moves by 4 units although neither camera's transform changed; what is in
             // view must be worked out again.
             s.spare->setEnabled(true);
         }},
        {"the window made wider: a piece at the side comes in", [](Stage&) {}, true, {3200.0f, 720.0f}},
        {"an alpha tween ran",
         [this](Stage& s) {
             auto& tween = s.holder->addComponent<TweenAnimation>();
             TweenTrack fade;
             fade.property = TweenProperty::Alpha;
             fade.duration = 1.0f;
             tween.tracks.push_back(fade);
             tween.restart();
             // Stops the one-second fade part-way, so the alpha was last written by the tween and
             // not by a call from the test.
             frames(10);
         }},
    };
    // Lives through all the cases and builds once before and once after each change, so it sees
    // the scene in jumps, including stages that were destroyed and made anew. The fixture's
    // builder also lives through all of them but sees many more frames.
    DrawListBuilder skipping;
    for (const Case& c : cases) {
        Stage stage = makeStage();
        DrawList steady;
        DrawList skipped;
        skipping.build(skipped, kWindow);
        // Long enough for still pieces to settle into the grid, and for the list to stand as it is.
        for (int i = 0; i < 40; ++i) builder.build(steady, kWindow);
        const std::string before = dumpView(steady);
        // Settles that the kept list was right to begin with, so a difference further down comes
        // from the change.
        ASSERT_EQ(before, dumpView(DrawListBuilder().build(kWindow))) << c.name << ": before";

        c.change(stage);
        // Made by a new builder that has nothing kept, and so stands as the reference for the
        // other two.
        const std::string expected = dumpView(DrawListBuilder().build(c.window));
        // More than one frame, because a list may be right when the change is first seen and fall
        // back to a stale record on the next frame.
        for (int i = 0; i < 3; ++i) {
            builder.build(steady, c.window);
            EXPECT_EQ(dumpView(steady), expected) << c.name << ", frame " << i;
        }
        skipping.build(skipped, c.window);
        EXPECT_EQ(dumpView(skipped), expected) << c.name << ": a builder that skipped frames";
        if (c.redraws) {
            EXPECT_NE(expected, before) << c.name << " changes the picture";
        }

        // Removes the stage before the next case makes another; the frame carries the destruction
        // out.
        destroy(*GameObject::find("Stage"));
        frames(1);
    }
}

// Comparing with == would take 0 and -0 as equal and a NaN as different from itself. The bits tell
// exactly whether the same value was computed.
bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

/// The placement a renderer on `t` at local `offset` must have, walked point by point with
/// transformPoint, as a fresh walk up the parents gives it.
Placement walkedPlacement(const Transform& t, Vec2 offset) {
    // The axes are differences between transformed points, not transformed directions. Rounding in
    // the large coordinates carries over into the small differences, so a shorter way to the same
    // axes could be off in the last bits.
    const Vec3 o = t.transformPoint({offset.x, offset.y, 0.0f});
    const Vec3 ex = t.transformPoint({offset.x + 1.0f, offset.y, 0.0f}) - o;
    const Vec3 ey = t.transformPoint({offset.x, offset.y + 1.0f, 0.0f}) - o;
    return {o.xy(), ex.xy(), ey.xy(), o.z};
}

// Moving pieces keep part of their walk up the parents between frames; whatever moves, at whatever
// level, every command must carry the very bits a walk from scratch gives, and the drawing order the
// very depth.
TEST_F(DrawListOfAScene, PlacesAMovingHierarchyToTheBitAsAFreshWalk) {
    auto& cam = object("Camera").addComponent<Camera>();
    cam.transform().setPosition({0.0f, 0.0f, -10.0f});
    // Zoomed out so that no part is left out of the view; the check below expects to find them
    // all.
    cam.viewHeight = 40.0f;
    Transform& root = object("Root").transform();
    Transform& body = object("Body").transform();
    Transform& pose = object("Pose").transform();
    Transform& other = object("Other").transform();
    body.setParent(&root, false);
    pose.setParent(&body, false);
    // Uneven numbers on purpose. Whole or half values often come out exact on any path, and would
    // hide a calculation done in another order.
    root.setLocalPosition({1.37f, -0.61f, 0.3f});
    root.setLocalEulerAngles({0.0f, 0.0f, 17.3f});
    // A mirror by scale and, in the next line, half a turn about y, so the chain holds negative
    // factors as well as a turn out of the plane.
    body.setLocalScale({-1.3f, 0.7f, 1.0f});
    body.setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    body.setLocalPosition({0.11f, 0.23f, -0.07f});
    pose.setLocalEulerAngles({0.0f, 0.0f, -33.1f});
    pose.setLocalScale({1.1f, 0.9f, 1.0f});
    other.setLocalPosition({-2.3f, 1.9f, 0.2f});
    other.setLocalEulerAngles({0.0f, 0.0f, 71.0f});
    other.setLocalScale({0.8f, -1.6f, 1.0f});
    // Hangs a new object under the given parent and then sets its local place, so the place counts
    // from that parent.
    auto part = [&](const char* name, Transform& parent, Vec3 at) -> Transform& {
        Transform& t = object(name).transform();
        t.setParent(&parent, false);
        t.setLocalPosition(at);
        return t;
    };
    auto& bodyMesh = body.gameObject().addComponent<MeshRenderer>();
    bodyMesh.setOffset({0.3f, -0.15f});
    auto& eye = part("Eye", pose, {0.21f, 0.37f, 0.0f}).gameObject().addComponent<MeshRenderer>();
    eye.setOffset({-0.05f, 0.1f});
    // The transform is kept apart from the renderer because a later step moves the foot by itself.
    Transform& foot = part("Foot", pose, {0.17f, -0.45f, 0.01f});
    auto& footMesh = foot.gameObject().addComponent<MeshRenderer>();
    auto& sign = part("Sign", pose, {-0.4f, 0.6f, 0.0f}).gameObject().addComponent<SpriteRenderer>();
    sign.setFlipX(true);
    auto& words = part("Words", body, {0.0f, 1.2f, 0.0f}).gameObject().addComponent<TextRenderer>();
    words.setText("ok");
    const std::vector<const Renderer*> watched = {&bodyMesh, &eye, &footMesh, &sign, &words};

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    float stride = 0.0f;
    // The steps run in order on the same scene and each starts from what the one before left, so
    // inserting or moving one changes the poses of those after it.
    const std::vector<Step> steps = {
        {"nothing", [] {}},
        {"the root moved",
         [&] {
             root.setLocalPosition(root.localPosition() + Vec3{0.013f, 0.0f, 0.0f});
         }},
        {"the root moved again",
         [&] {
             root.setLocalPosition(root.localPosition() + Vec3{0.017f, 0.001f, 0.0f});
         }},
        {"a foot stepped and the root moved",
         [&] {
             // Adds up outside the lambda, so the foot's new place is reckoned from its resting x
             // of 0.17. It moves together with the root, so a change at the bottom and one at the
             // top of the chain meet in a single frame.
             stride += 0.031f;
             foot.setLocalPosition({0.17f + stride, -0.45f, 0.01f});
             root.setLocalPosition(root.localPosition() + Vec3{0.011f, 0.0f, 0.0f});
         }},
        {"the pose turned",
         [&] {
             pose.setLocalEulerAngles({0.0f, 0.0f, -31.7f});
         }},
        {"the body scaled",
         [&] {
             body.setLocalScale({-1.25f, 0.75f, 1.0f});
         }},
        {"the root turned",
         [&] {
             root.setLocalEulerAngles({0.0f, 0.0f, 19.9f});
         }},
        {"nothing after the turn", [] {}},
        {"the pose moved to another parent", [&] { pose.setParent(&other, false); }},
        {"the new parent moved",
         [&] {
             other.setLocalPosition({-2.1f, 1.7f, 0.25f});
         }},
        {"the old chain moved (no longer above)",
         [&] {
             // The body and the words still hang from the root and must follow. The pose and its
             // parts no longer do and must stay.
             root.setLocalPosition({0.5f, 0.5f, 0.0f});
         }},
        {"back under the body, keeping its world pose", [&] { pose.setParent(&body, true); }},
        {"an offset changed",
         [&] {
             eye.setOffset({0.07f, -0.2f});
         }},
        {"a value set to the bits it had", [&] { pose.setLocalScale(pose.localScale()); }},
        {"the root moved a last time",
         [&] {
             root.setLocalPosition({0.52f, 0.49f, 0.02f});
         }},
    };
    auto check = [&](const DrawList& list, const char* what, const char* builderName) {
        int found = 0;
        for (const DrawCommand& c : list.world) {
            const auto it = std::find(watched.begin(), watched.end(), c.source.get());
            // The command belongs to something that is not under test, so it is passed over
            // without being counted.
            if (it == watched.end()) continue;
            ++found;
            const Renderer& r = **it;
            const auto* mesh = dynamic_cast<const MeshRenderer*>(&r);
            // Meshes are the ones here with an offset of their own; the other renderers are
            // expected at their transform's origin.
            Placement expected = walkedPlacement(r.transform(), mesh ? mesh->offset() : Vec2{});
            // The flipped sign is mirrored by turning its x axis round. Negating a float is exact,
            // so the comparison by bits still holds.
            if (&r == &sign) expected.axisX = -expected.axisX;
            const Placement& got = c.placement;
            EXPECT_TRUE(sameBits(got.origin.x, expected.origin.x) &&
                        sameBits(got.origin.y, expected.origin.y) &&
                        sameBits(got.axisX.x, expected.axisX.x) && sameBits(got.axisX.y, expected.axisX.y) &&
                        sameBits(got.axisY.x, expected.axisY.x) && sameBits(got.axisY.y, expected.axisY.y) &&
                        sameBits(got.z, expected.z))
                << what << ", " << builderName << ": " << r.gameObject().name();
            // The drawing order uses this depth, so it must match the transform's own to the last
            // bit as well.
            EXPECT_TRUE(sameBits(r.worldZ(), r.transform().position().z))
                << what << ": " << r.gameObject().name();
        }
        // Without the count a part missing from the list would go unnoticed, since the loop checks
        // only what it finds.
        EXPECT_EQ(found, static_cast<int>(watched.size())) << what << ", " << builderName;
    };
    DrawList steady;
    DrawListBuilder everyOther;
    DrawList skipped;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].change();
        builder.build(steady, kWindow);
        check(steady, steps[i].what, "every frame");
        // Builds on every second step, so this builder meets two steps' changes at once and cannot
        // count on having seen each of them.
        if (i % 2 == 0) {
            everyOther.build(skipped, kWindow);
            check(skipped, steps[i].what, "every other frame");
        }
        // A new builder may still read what the renderers and transforms keep themselves, so it is
        // checked against the walk too.
        check(DrawListBuilder().build(kWindow), steps[i].what, "a new builder");
    }
}

// Pictures live for the whole run today, but one that goes must take its reach with it: a sprite drawn
// for the picture's large reach alone leaves the view once it falls back to a plain box.
TEST_F(DrawListOfAScene, ASpriteWhosePictureWentIsCulledByItsPlainBox) {
    auto& cam = object("Camera").addComponent<Camera>();
    cam.transform().setPosition({0.0f, 0.0f, -10.0f});
    // Half the view's height is its top edge, since the camera is at y 0.
    const float edge = cam.viewHeight * 0.5f;
    // The test owns the picture and the sprite gets only a Ref to it, so the picture can go
    // without the sprite being told.
    auto wide = std::make_unique<Picture>(
        "wide",
        std::vector<PictureShape>{{PictureShape::Kind::Disc, {}, {}, 6.0f, 0.0f, false, Color::white()}});
    auto& sprite = object("Sign").addComponent<SpriteRenderer>();
    // The centre is 3 units above the edge, so the sprite is in view only if its picture reaches
    // down by more than that.
    sprite.transform().setPosition({0.0f, edge + 3.0f, 0.0f});  // only the picture's disc reaches in
    sprite.setPicture(Ref<Picture>(wide.get()));
    DrawList list;
    // Long enough for the still sprite to settle into the grid.
    for (int i = 0; i < 40; ++i) builder.build(list, kWindow);
    std::vector<const Component*> drawn = sources(list.world);
    // Shows that the picture's reach was used, without which its absence later would mean nothing.
    ASSERT_NE(std::find(drawn.begin(), drawn.end(), &sprite), drawn.end());
    // Nothing is set on the sprite or its transform, so the builder has to notice by itself that
    // the picture is gone and shrink the kept reach.
    wide.reset();
    builder.build(list, kWindow);
    drawn = sources(list.world);
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), &sprite), drawn.end());
    // Beyond the sprite's absence, the whole list must match one made without any history.
    EXPECT_EQ(dump(list.world), dump(DrawListBuilder().build(kWindow).world));
}

}  // namespace
}  // namespace tenacts
