// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "abilities/BoxSupport.h"
#include "abilities/ShotTheBox.h"
#include "abilities/WallCliningSupport.h"
#include "objects/MovingBoxAssist.h"
#include "objects/SlideOnMovingPlatform.h"
#include "platform/kit/SurfaceForceZone.h"
#include "support/AbilityFixture.h"

namespace tenacts::testing {
namespace {

/// The levels' boxes: 1 × 1, mass 2 and drag 2 (a half-second kick moves one about two units), turning
/// frozen.
constexpr float kBoxMass = 2.0f;
constexpr float kBoxDrag = 2.0f;

/// A long floor (top at y = 0), boxes on it, and the kit's character with the kick ability.
class BoxesTest : public AbilityFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, then the floor is added. The cases that rebuild the
        // scene in a loop call this directly, so each gets a fresh floor.
        AbilityFixture::SetUp();
        // The numbers are left, bottom, right and top edges, so the floor spans x from -30 to 60.
        solidEdges("Floor", -30.0f, -1.0f, 60.0f, 0.0f);
    }

    /// A box resting with its bottom at `bottom`, with the conveyor rider and the corner freeze's child.
    GameObject& box(Vec2 bottom) {
        GameObject& go = object("Box");
        go.setTag("Box");
        go.setLayer(Layers::nameToLayer("Ground"));
        // The box is 1 high, so its centre sits 0.5 above `bottom`.
        go.transform().setPosition({bottom.x, bottom.y + 0.5f, 0.0f});
        GameObject& reach = object("BoxReach");
        reach.setLayer(Layers::nameToLayer("Trigger"));
        reach.transform().setParent(&go.transform(), false);
        {
            ObjectBatch batch;
            go.addComponent<BoxCollider2D>().size = {1.0f, 1.0f};
            auto& body = go.addComponent<Rigidbody2D>();
            body.mass = kBoxMass;
            body.linearDrag = kBoxDrag;
            body.constraints = Constraints2D::FreezeRotation;
            go.addComponent<SlideOnMovingPlatform>();
            auto& around = reach.addComponent<BoxCollider2D>();
            // Centred on the box, the reach extends 0.5 past each side and 0.3 past the top and
            // bottom, so a character standing beside the box is already in it.
            around.size = {2.0f, 1.6f};
            around.isTrigger = true;
            reach.addComponent<BoxSupport>();
        }
        return go;
    }

    /// A conveyor on the floor from `left` to `right`: its "SpeedUp" trigger is half a box high, so a
    /// character riding a box is carried by the box alone.
    SurfaceForceZone& conveyor(float left, float right, Vec2 force = {3.0f, 0.0f}) {
        // Edges become a centre and a size: -2 to 12 gives a centre at x = 5 and a width of 14,
        // covering heights 0 to 0.5.
        GameObject& zone =
            trigger("Conveyor", {(left + right) * 0.5f, 0.25f}, {right - left, 0.5f}, "Trigger", "SpeedUp");
        auto& surface = zone.addComponent<SurfaceForceZone>();
        surface.addedForce = force;
        return surface;
    }

    // Adds both abilities to a new character, then runs 0.3 s so that it has settled before a test
    // reads positions. Boxes and conveyors made earlier are simulated during that time too.
    void spawn(Vec2 feet) {
        k = spawnCharacter(feet);
        kick = k.object->addComponent<ShotTheBox>();
        // box() puts its boxes on "Ground", so the kick's ray finds them.
        kick->Filter = LayerMask::of({"Ground"});
        hang = k.object->addComponent<WallCliningSupport>();
        seconds(0.3);
    }

    static float x(const GameObject& go) { return go.transform().position().x; }
    // Dereferenced unchecked, as in slide(): pass only objects made by box(), which carry both
    // components.
    static Rigidbody2D& body(const GameObject& go) { return *go.getComponent<Rigidbody2D>(); }
    static SlideOnMovingPlatform& slide(const GameObject& go) {
        return *go.getComponent<SlideOnMovingPlatform>();
    }

    // Set by spawn(); tests about boxes alone leave these three empty.
    KitCharacter k;
    Ref<ShotTheBox> kick;
    Ref<WallCliningSupport> hang;
};

TEST_F(BoxesTest, HoldingDownOnABoxDrivesItAwayFromTheSideOfItsCentreTheCharacterStandsOn) {
    struct Case {
        float offset;  // the character's x minus the box's
        float direction;
    };
    for (const Case kase : {Case{0.2f, -1.0f}, Case{-0.2f, 1.0f}, Case{0.0f, 1.0f}}) {
        SCOPED_TRACE(kase.offset);
        // The test framework runs SetUp() once per test, not per case, so the scene is cleared and
        // rebuilt by hand. References from the previous case must not be used after this.
        engine.clear();
        PhysicsWorld::of(engine);
        SetUp();
        GameObject& crate = box({0.0f, 0.0f});
        spawn({kase.offset, 1.0f});
        const float start = x(crate);
        hold(Action::Down);
        // Shorter than the 0.8 s between kick sounds, so exactly one is expected.
        seconds(0.5);
        release(Action::Down);
        // Multiplying by the expected direction makes a correct push positive: a move of -0.9 with
        // direction -1 gives 0.9, while a push the wrong way fails the lower bounds.
        const float during = (x(crate) - start) * kase.direction;
        seconds(2.0);
        const float total = (x(crate) - start) * kase.direction;
        EXPECT_GT(during, 0.8f);
        EXPECT_GT(total, 1.8f);
        EXPECT_LT(total, 3.0f) << "drag and the floor's friction stop it within about a unit";
        EXPECT_NEAR(k.position().x - x(crate), kase.offset, 0.05f) << "the character rode along";
        EXPECT_EQ(playedCount("kick"), 1);
    }
}

TEST_F(BoxesTest, TheKickSoundsAtMostEvery0point8Seconds) {
    box({0.0f, 0.0f});
    spawn({0.2f, 1.0f});
    hold(Action::Down);
    seconds(0.79);
    EXPECT_EQ(playedCount("kick"), 1);
    // Brings the hold to 0.84 s, just past the interval; the next 0.8 s reaches 1.64 s, just past
    // the second one.
    seconds(0.05);
    EXPECT_EQ(playedCount("kick"), 2);
    seconds(0.8);
    EXPECT_EQ(playedCount("kick"), 3);
}

TEST_F(BoxesTest, TheRayDownReachesOneUnitFromTheCharactersPosition) {
    // The character stands on a thin one-way ledge that the ray's filter does not see, above a box.
    struct Case {
        float boxTop;
        bool kicked;
    };
    // With the feet at 2, the ray ends at 1 + kFeetDrop. That height lies between the two box
    // tops, so 1.5 is reached and 1.2 is not.
    for (const Case kase : {Case{1.5f, true}, Case{1.2f, false}}) {
        SCOPED_TRACE(kase.boxTop);
        engine.clear();
        PhysicsWorld::of(engine);
        SetUp();
        solidEdges("Ledge", -1.0f, 1.9f, 1.0f, 2.0f, "OneWayPlatform");
        GameObject& crate = box({0.0f, kase.boxTop - 1.0f});
        // The boxes start 0.5 and 0.2 above the floor; with gravity both would fall to the same
        // height and the cases would no longer differ.
        body(crate).gravityScale = 0.0f;
        spawn({0.2f, 2.0f});
        const float start = x(crate);
        hold(Action::Down);
        seconds(0.3);
        release(Action::Down);
        EXPECT_EQ(playedCount("kick"), kase.kicked ? 1 : 0);
        // The character stands right of the centre, so a kick sends the box left; without one it
        // must not have moved that way.
        EXPECT_EQ(x(crate) < start - 0.1f, kase.kicked);
    }
}

TEST_F(BoxesTest, AConveyorCarriesABoxAndItsRidersAndABoxItSlidesCannotBeKicked) {
    conveyor(-2.0f, 12.0f);
    GameObject& crate = box({0.0f, 0.0f});
    // A rider beside the box, touching it with its trigger without standing on it.
    GameObject& rider = trigger("Rider", {-0.9f, 0.5f}, {0.9f, 0.9f});
    // The rider spans x from -1.35 to -0.45 and the box starts at -0.5, so they overlap by only
    // 0.05.
    rider.addComponent<MovingBoxAssist>();
    spawn({0.2f, 1.0f});

    // Starting points are read after spawn(), because the conveyor is already at work while the
    // character settles.
    const float boxStart = x(crate);
    const float riderStart = x(rider);
    const float characterStart = k.position().x;
    hold(Action::Down);
    seconds(2.0);
    release(Action::Down);
    EXPECT_TRUE(slide(crate).isMoving);
    EXPECT_FLOAT_EQ(slide(crate).Moving.x, 1.5f);
    EXPECT_NEAR(x(crate) - boxStart, 3.0f, 0.1f) << "3 × 0.5 units per second, no kick added";
    EXPECT_NEAR(x(rider) - riderStart, 3.0f, 0.1f);
    EXPECT_NEAR(k.position().x - characterStart, 3.0f, 0.1f) << "carried once, by the box";
    EXPECT_EQ(playedCount("kick"), 0);
}

TEST_F(BoxesTest, ABoxBlockedAtTheEndOfItsConveyorReadsNotMovingAndItsRiderStops) {
    conveyor(-2.0f, 12.0f);
    // The wall stands inside the conveyor, so the box still touches the trigger when it is
    // stopped. Its centre ends half a width before the wall: 3 - 0.5 = 2.5.
    solidEdges("Wall", 3.0f, 0.0f, 4.0f, 3.0f);
    GameObject& crate = box({0.0f, 0.0f});
    GameObject& rider = trigger("Rider", {-0.9f, 0.5f}, {0.9f, 0.9f});
    rider.addComponent<MovingBoxAssist>();
    // At 1.5 units per second the box needs about 1.7 s to reach the wall; the rest lets it come
    // to a standstill.
    seconds(3.0);
    EXPECT_NEAR(x(crate), 2.5f, 0.05f);
    EXPECT_FALSE(slide(crate).isMoving);
    EXPECT_EQ(slide(crate).Moving, Vec2{});
    const float riderAt = x(rider);
    seconds(0.5);
    EXPECT_FLOAT_EQ(x(rider), riderAt);
}

TEST_F(BoxesTest, LeavingTheConveyorStopsTheBoxsPull) {
    conveyor(-2.0f, 2.0f);
    GameObject& crate = box({0.0f, 0.0f});
    seconds(3.0);
    EXPECT_FALSE(slide(crate).isMoving);
    EXPECT_EQ(slide(crate).Moving, Vec2{});
    // The trigger ends at x = 2, and the box's left edge passes that when its centre is at 2.5.
    EXPECT_NEAR(x(crate), 2.5f, 0.1f) << "pulled until it no longer touched the trigger";
}

TEST_F(BoxesTest, TheBoxFreezesWhileTheCharacterInItsReachHangsAtACornerAndIsFreedAfter) {
    GameObject& crate = box({0.0f, 0.0f});
    spawn({-0.8f, 0.0f});
    Rigidbody2D& rb = body(crate);

    // The flag is set by hand to stand for a corner hang, so no corner has to be built.
    hang->CollideWithStopper = true;
    frames(1);
    EXPECT_EQ(rb.constraints, Constraints2D::FreezeAll);
    hang->CollideWithStopper = false;
    frames(1);
    EXPECT_EQ(rb.constraints, Constraints2D::FreezeRotation) << "the hang ended";

    hang->CollideWithStopper = true;
    frames(1);
    // Without a confirmed freeze here, the check after the move would pass even if leaving the
    // reach released nothing.
    ASSERT_EQ(rb.constraints, Constraints2D::FreezeAll);
    // The flag stays true, so only the exit from the reach, whose left edge is at x = -1, can free
    // the box.
    k.object->transform().setPosition({-5.0f, KitCharacter::kFeetDrop, 0.0f});
    seconds(0.1);
    EXPECT_EQ(rb.constraints, Constraints2D::FreezeRotation) << "left the reach while hanging";
    EXPECT_EQ(crate.getComponentInChildren<BoxSupport>()->Player.get(), nullptr);
}

}  // namespace
}  // namespace tenacts::testing
