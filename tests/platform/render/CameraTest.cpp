// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/ParallaxLayer.h"
#include "support/GameFixture.h"

namespace tenacts {
namespace {

// Drives Camera and ParallaxLayer through the fixture's simulated frames and compares the
// resulting positions with values worked out by hand. The follow tests place or move a target, run
// frames and then measure the gap between camera and target. The parallax test uses the same path,
// with layers placed from where the camera ended up. The projection tests need no target: they
// convert points directly and ask which camera is the main one as cameras are switched, hidden,
// destroyed or belong to another engine.
class CameraFollow : public testing::GameFixture {
protected:
    // The camera starts at x and y zero with snapping off, so a test sees it ease towards the
    // target. With snapping on, the first frame would already place it there and leave no curve to
    // measure.
    Camera& makeCamera(GameObject& target) {
        auto& cam = object("Camera").addComponent<Camera>();
        cam.transform().setPosition({0.0f, 0.0f, -10.0f});
        cam.target = Ref<Transform>(&target.transform());
        cam.snapOnStart = false;
        return cam;
    }
};

TEST_F(CameraFollow, ClosesInOnAStillTargetWithoutOvershooting) {
    GameObject& target = object("Target");
    target.transform().setPosition({10.0f, 5.0f, 0.0f});
    Camera& cam = makeCamera(target);
    cam.damping = 0.2f;
    // Starts larger than any real gap, so the first frame passes the strict comparison below.
    float gap = 1e9f;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        const Vec2 p = cam.transform().position().xy();
        const float now = Vec2::distance(p, {10.0f, 5.0f});
        EXPECT_LT(now, gap) << "frame " << i;
        // A shrinking gap does not rule out an overshoot: going from 1 unit left of the target to
        // half a unit right of it also shrinks the gap.
        EXPECT_LE(p.x, 10.0f);
        gap = now;
    }
    EXPECT_LT(gap, 0.01f);
    EXPECT_FLOAT_EQ(cam.transform().position().z, -10.0f);  // the camera keeps its depth
}

// Both runs cover half a second, 30 steps of 1/60 and 15 steps of 1/30. Moving a fixed fraction of
// the gap per frame would fail here, as the first run would take twice as many of those steps.
TEST_F(CameraFollow, FollowsTheSameCurveAtAnyFrameRate) {
    GameObject& target = object("Target");
    target.transform().setPosition({4.0f, 0.0f, 0.0f});
    Camera& fast = makeCamera(target);
    frames(30, 1.0f / 60.0f);  // half a second at 60 fps
    const float at60 = fast.transform().position().x;

    // Back to the start for the second run. This sets the depth to 0 as well, which does no harm
    // because only x is compared.
    fast.transform().setPosition({});
    frames(15, 1.0f / 30.0f);  // half a second at 30 fps
    EXPECT_NEAR(fast.transform().position().x, at60, 1e-3f);
}

TEST_F(CameraFollow, SnapsOnItsFirstFrameAndStaysInsideBounds) {
    GameObject& target = object("Target");
    target.transform().setPosition({-30.0f, 2.0f, 0.0f});
    auto& cam = object("Camera").addComponent<Camera>();
    cam.target = Ref<Transform>(&target.transform());
    cam.viewHeight = 10.0f;
    cam.viewport = {1600.0f, 900.0f};  // view 17.78 by 10 world units
    cam.useBounds = true;
    cam.boundsMin = {-20.0f, -4.0f};
    cam.boundsMax = {20.0f, 20.0f};
    frames(1);
    // The view is 17.78 wide, so its centre must stay 8.89 inside the left bound: -20 + 8.89 =
    // -11.11, although the target is at -30. Vertically the centre may lie between -4 + 5 = 1 and
    // 20 - 5 = 15, so the target's 2 stands.
    EXPECT_NEAR(cam.transform().position().x, -20.0f + 10.0f * 16.0f / 9.0f / 2.0f, 1e-4f);
    EXPECT_NEAR(cam.transform().position().y, 2.0f, 1e-4f);  // inside: untouched

    cam.boundsMin.y = 0.0f;  // bounds lower than the view is tall: centred on them
    cam.boundsMax.y = 6.0f;
    // Applies the changed bounds at once, without a frame. The bounds are 6 high and the view 10,
    // so no centre satisfies both edges and the middle, 3, is used.
    cam.snapToTarget();
    EXPECT_NEAR(cam.transform().position().y, 3.0f, 1e-4f);
}

TEST_F(CameraFollow, LooksAheadOfATargetInItsDirectionOfTravel) {
    GameObject& target = object("Target");
    Camera& cam = makeCamera(target);
    // Without follow damping the camera sits on the target plus the lead, so the difference
    // measured below is the lead alone.
    cam.damping = 0.0f;
    cam.lookAhead = 2.0f;
    cam.lookAheadDamping = 0.1f;
    for (int i = 0; i < 120; ++i) {  // walking right at 3 units per second
        target.transform().translate({3.0f / 60.0f, 0.0f, 0.0f});
        frames(1);
    }
    EXPECT_NEAR(cam.transform().position().x - target.transform().position().x, 2.0f, 0.01f);
    for (int i = 0; i < 120; ++i) {  // standing still keeps the lead
        frames(1);
    }
    EXPECT_NEAR(cam.transform().position().x - target.transform().position().x, 2.0f, 0.01f);
    for (int i = 0; i < 120; ++i) {  // turning round swings it over
        target.transform().translate({-3.0f / 60.0f, 0.0f, 0.0f});
        frames(1);
    }
    EXPECT_NEAR(cam.transform().position().x - target.transform().position().x, -2.0f, 0.01f);
}

TEST_F(CameraFollow, DoesNotMoveWhileTheGameIsPausedOrWithoutATarget) {
    GameObject& target = object("Target");
    target.transform().setPosition({5.0f, 0.0f, 0.0f});
    Camera& cam = makeCamera(target);
    // The time scale is a global setting. It has to go back to 1 before the second half, or the
    // camera would stand still because of the pause and not because its target is gone.
    Time::setTimeScale(0.0f);
    frames(10);
    EXPECT_FLOAT_EQ(cam.transform().position().x, 0.0f);
    Time::setTimeScale(1.0f);
    destroy(target);
    frames(1);  // the target goes at the end of this frame
    // Taken after the frame in which the target is destroyed, since the camera may still follow it
    // during that frame.
    const float left = cam.transform().position().x;
    frames(10);
    EXPECT_FLOAT_EQ(cam.transform().position().x, left);
}

TEST_F(CameraFollow, DropsBelowAFastFallingTargetAndComesBackAfterLanding) {
    GameObject& target = object("Target");
    Camera& cam = makeCamera(target);
    cam.damping = 0.0f;
    cam.lookDown = 2.5f;
    cam.lookDownSpeed = 6.0f;
    cam.lookDownDamping = 0.1f;
    // Positive when the camera is below the target, so a full look-down reads as +2.5.
    auto drop = [&] { return target.transform().position().y - cam.transform().position().y; };
    for (int i = 0; i < 60; ++i) {  // a slow descent keeps the view level
        // 3 units per second is under the threshold of 6 and must not trigger the look-down; the
        // 10 used further on is over it.
        target.transform().translate({0.0f, -3.0f / 60.0f, 0.0f});
        frames(1);
    }
    EXPECT_NEAR(drop(), 0.0f, 1e-3f);
    for (int i = 0; i < 60; ++i) {  // a fall at 10 units per second shows what is below
        target.transform().translate({0.0f, -10.0f / 60.0f, 0.0f});
        frames(1);
    }
    EXPECT_NEAR(drop(), 2.5f, 0.01f);
    frames(60);  // landed: the view comes back up
    EXPECT_NEAR(drop(), 0.0f, 0.01f);
}

TEST_F(CameraFollow, MovesParallaxLayersByTheirShareOfItsTravel) {
    GameObject& target = object("Target");
    Camera& cam = makeCamera(target);
    cam.damping = 0.0f;
    GameObject& hill = object("Hill");
    hill.transform().setPosition({10.0f, 1.0f, 8.0f});  // authored before the layer is made, as a scene does
    auto& far = hill.addComponent<ParallaxLayer>();
    far.factor = {0.25f, 0.5f};
    // The height of the camera at which the hill stands where it was authored. Sideways the
    // reference is the layer's own authored x: with the camera at x 30 the hill is at 10 + (30 -
    // 10) * 0.25 = 15. With the camera at y 6 it is at 1 + (6 - 2) * 0.5 = 3.
    far.anchorY = 2.0f;
    GameObject& sun = object("Sun");
    sun.transform().setPosition({0.0f, 8.0f, 9.0f});
    auto& fixed = sun.addComponent<ParallaxLayer>();
    // A factor of 1 takes on the camera's whole travel, so the sun keeps its place in the view.
    fixed.factor = {1.0f, 1.0f};
    struct Case {
        Vec2 camera;
        Vec2 hill;
        Vec2 sun;
    };
    const Case cases[] = {
        {{10.0f, 2.0f}, {10.0f, 1.0f}, {10.0f, 10.0f}},  // centred on the hill at its height: as authored
        {{30.0f, 2.0f}, {15.0f, 1.0f}, {30.0f, 10.0f}},  // twenty across moves the hill five
        {{10.0f, 6.0f}, {10.0f, 3.0f}, {10.0f, 14.0f}},  // four up moves it two
    };
    for (const Case& c : cases) {
        target.transform().setPosition({c.camera.x, c.camera.y, 0.0f});
        frames(1);
        EXPECT_NEAR(far.transform().position().x, c.hill.x, 1e-4f);
        EXPECT_NEAR(far.transform().position().y, c.hill.y, 1e-4f);
        EXPECT_NEAR(fixed.transform().position().x, c.sun.x, 1e-4f);
        EXPECT_NEAR(fixed.transform().position().y, c.sun.y, 1e-4f);
        EXPECT_FLOAT_EQ(far.transform().position().z, 8.0f);
    }
    far.setEnabled(false);  // a switched-off layer stays where it is
    target.transform().setPosition({50.0f, 2.0f, 0.0f});
    frames(1);
    EXPECT_NEAR(far.transform().position().x, 10.0f, 1e-4f);
    far.setEnabled(true);  // switched on again under a camera that stands still: placed all the same
    frames(1);
    // 10 + (50 - 10) * 0.25 = 20. The camera did not move in this frame, so a layer that updates
    // only on camera movement would be left at 10.
    EXPECT_NEAR(far.transform().position().x, 20.0f, 1e-4f);
}

class CameraProjection : public testing::GameFixture {};

TEST_F(CameraProjection, MapsWorldToWindowPixelsAndBack) {
    auto& cam = object("Camera").addComponent<Camera>();
    cam.transform().setPosition({3.0f, -2.0f, -10.0f});
    cam.viewHeight = 12.0f;
    struct Case {
        Vec2 window;
        Vec3 world;
        Vec2 pixel;
    };
    const Case cases[] = {
        {{1200.0f, 600.0f}, {3.0f, -2.0f, 0.0f}, {600.0f, 300.0f}},  // the centre
        {{1200.0f, 600.0f}, {3.0f, 4.0f, 0.0f}, {600.0f, 0.0f}},     // top edge: y grows downwards
        {{1200.0f, 600.0f}, {-9.0f, -8.0f, 0.0f}, {0.0f, 600.0f}},   // bottom-left corner
        {{800.0f, 800.0f}, {9.0f, -2.0f, 0.0f}, {800.0f, 400.0f}},   // square window: 12 by 12 units
    };
    // A 600 pixel window showing 12 units gives 50 pixels per unit, so a point 6 above the centre
    // lands at 300 - 6 * 50 = 0. Each pixel is then mapped back to catch an error made in one
    // direction only.
    for (const Case& c : cases) {
        const Vec2 px = cam.worldToScreen(c.world, c.window);
        EXPECT_NEAR(px.x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(px.y, c.pixel.y, 1e-3f);
        const Vec3 back = cam.screenToWorld(px, c.window);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
}

TEST_F(CameraProjection, MainIsTheFirstEnabledCameraOnAShownObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto& first = object("A").addComponent<Camera>();
    auto& second = object("B").addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &first);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);

    // The answer is kept between frames: each change that can make another camera the main one is seen.
    second.gameObject().setActive(true);
    EXPECT_EQ(Camera::main(), &second) << "its object shown again";
    first.setEnabled(true);
    EXPECT_EQ(Camera::main(), &first) << "an earlier camera enabled again";
    GameObject& holder = object("C");
    holder.setActive(false);
    // Added while its object is already hidden, so it must not count until the object is shown.
    auto& third = holder.addComponent<Camera>();
    first.gameObject().setActive(false);
    second.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr) << "the third one is on a hidden object";
    holder.setActive(true);
    EXPECT_EQ(Camera::main(), &third);
    first.gameObject().setActive(true);
    EXPECT_EQ(Camera::main(), &first);
    destroy(first.gameObject());
    // Destruction takes effect at the end of a frame, so one must run before asking again.
    frames(1);
    EXPECT_EQ(Camera::main(), &third) << "the first one destroyed";
    auto& added = object("D").addComponent<Camera>();
    destroy(third);
    frames(1);
    EXPECT_EQ(Camera::main(), &added) << "a camera added, the one before it destroyed";

    // Another scene: the last one's cameras are gone.
    engine.clear();
    EXPECT_EQ(Camera::main(), nullptr);
    auto& next = object("E").addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &next);
    {
        // Constructing an engine makes it the current one, and objects created in this block
        // belong to it. When it goes at the end of the block the first engine is current again,
        // and its kept answer must still hold.
        Engine other;
        EXPECT_EQ(Camera::main(), nullptr) << "another engine";
        auto& own = GameObject::create("F").addComponent<Camera>();
        EXPECT_EQ(Camera::main(), &own);
        other.clear();
    }
    EXPECT_EQ(Camera::main(), &next) << "back to the first engine";
}

}  // namespace
}  // namespace tenacts
