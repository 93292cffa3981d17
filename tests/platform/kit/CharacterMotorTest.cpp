// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/kit/MovingPlatform.h"
#include "platform/kit/SurfaceForceZone.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/KitScene.h"

namespace tenacts::testing {
namespace {

// Runs the character motor in small scenes made of solid blocks, stepping frames while actions are
// held or tapped and then reading position, speed and collision state. The tests that build one
// scene per case clear the engine first, so that no block or character of the previous case
// remains. Positions against fixed ground are held to 1e-4, and many checks sit inside the frame
// loop because a fault lasting one frame would be gone at the end. The final test compares two
// complete runs, each in its own engine.
class CharacterMotorTest : public KitFixture {};

TEST_F(CharacterMotorTest, ForceOperationsClampEachComponentToTheMaximumVelocity) {
    struct Case {
        const char* what;
        std::function<void(CharacterMotor&)> apply;
        Vec2 speed;
        Vec2 external;
    };
    // maxVelocity (20, 25) by default.
    const std::vector<Case> cases = {
        {"add force beyond both limits",
         [](CharacterMotor& m) {
             // Each component is cut on its own, 30 to 20 and -40 to -25, so the direction of the
             // force is not preserved.
             m.addForce({30.0f, -40.0f});
         },
         {20, -25},
         {20, -25}},
        {"add vertical force three times",
         [](CharacterMotor& m) {
             // The running sum goes 10, 20 and then 30, which is cut to 25.
             for (int i = 0; i < 3; ++i) m.addVerticalForce(10.0f);
         },
         {0, 25},
         {0, 25}},
        {"set force replaces speed and external force",
         [](CharacterMotor& m) {
             m.addForce({3.0f, 3.0f});
             // The earlier (3, 3) leaves no trace; only the new force counts, with -50 cut to -20.
             m.setForce({-50.0f, 5.0f});
         },
         {-20, 5},
         {-20, 5}},
        {"add force after set force adds to both",
         [](CharacterMotor& m) {
             m.setForce({10.0f, 10.0f});
             // The sum is limited, not the added part: 10 + 15 = 25 is cut to 20, while y stays at
             // 10.
             m.addForce({15.0f, 0.0f});
         },
         {20, 10},
         {20, 10}},
        {"a lowered limit applies to the next operation",
         [](CharacterMotor& m) {
             m.setForce({10.0f, 10.0f});
             m.defaultParameters.maxVelocity = {4.0f, 6.0f};
             // Adding nothing is still an operation, so it applies the lowered limit and brings
             // (10, 10) down to (4, 6).
             m.addForce({0.0f, 0.0f});
         },
         {4, 6},
         {4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh motor for each case, since speed and external force would otherwise carry over.
        auto& motor = object("Mover").addComponent<CharacterMotor>();
        c.apply(motor);
        EXPECT_EQ(motor.speed(), c.speed);
        EXPECT_EQ(motor.externalForce(), c.external);
    }
}

TEST_F(CharacterMotorTest, TheCharactersBodyIsAlwaysKinematic) {
    GameObject& bare = object("Bare");
    bare.addComponent<CharacterMotor>();
    // Nobody added a body here; it came along with the motor.
    ASSERT_NE(bare.getComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(bare.getComponent<Rigidbody2D>()->bodyType, BodyType::Kinematic);
    GameObject& heavy = object("Heavy");
    {
        ObjectBatch batch;
        heavy.addComponent<Rigidbody2D>();  // dynamic, as authored by mistake
        heavy.addComponent<CharacterMotor>();
    }
    EXPECT_EQ(heavy.getComponent<Rigidbody2D>()->bodyType, BodyType::Kinematic);
    // The motor takes over the body it finds instead of adding a second one.
    EXPECT_EQ(heavy.getComponents<Rigidbody2D>().size(), 1u);
}

TEST_F(CharacterMotorTest, FallsAndRestsExactlyOnTheGround) {
    tiledFloor(-3, 3);
    KitCharacter k = spawnCharacter({0.0f, 2.0f});
    seconds(1.0);
    EXPECT_NEAR(k.feet().y, 0.0f, 1e-4f);
    EXPECT_TRUE(k.motor->isGrounded());
    EXPECT_TRUE(k.character->animatorBool("Grounded"));
    EXPECT_NE(k.motor->standingOn(), nullptr);
    // Exactly zero: gravity must not build up in the speed while the character rests, or it would
    // already be falling fast on stepping off an edge.
    EXPECT_EQ(k.motor->speed().y, 0.0f);
    EXPECT_EQ(k.character->movementState(), MovementState::Idle);
}

TEST_F(CharacterMotorTest, WalkingAcrossTiledGroundNeverSnags) {
    tiledFloor(-2, 60);
    KitCharacter k = spawnCharacter({0.0f, 0.0f});
    frames(2);
    hold(Action::Right);
    frames(10);  // up to speed
    float lastX = k.position().x;
    // The seams between floor tiles must not act as walls. A snag might last a single frame, so
    // speed, side contact, height and progress are checked on each one.
    for (int i = 0; i < 300; ++i) {
        frames(1);
        ASSERT_FLOAT_EQ(k.motor->speed().x, 8.0f) << "frame " << i;
        ASSERT_FALSE(k.motor->collisionState().isCollidingRight) << "frame " << i;
        ASSERT_NEAR(k.feet().y, 0.0f, 1e-4f) << "frame " << i;
        ASSERT_GT(k.position().x, lastX);
        lastX = k.position().x;
    }
    EXPECT_EQ(k.character->movementState(), MovementState::Walking);
}

TEST_F(CharacterMotorTest, StopsAtAWallAndReportsTheSide) {
    struct Case {
        Action push;
        // Left edge of a wall one unit wide. For the wall on the left, the face the character
        // meets is therefore at wallLeft + 1.
        float wallLeft;
        bool right;
    };
    for (const Case c : {Case{Action::Right, 3.0f, true}, Case{Action::Left, -4.0f, false}}) {
        SCOPED_TRACE(c.right ? "right" : "left");
        engine.clear();
        tiledFloor(-6, 6);
        solidEdges("Wall", c.wallLeft, 0.0f, c.wallLeft + 1.0f, 5.0f);
        KitCharacter k = spawnCharacter({0.0f, 0.0f});
        hold(c.push);
        seconds(1.5);
        // Let go here, so that the next case does not start with the old direction still held.
        release(c.push);
        // The leading side of the bounds must meet the near face of the wall: x = 3 when pushing
        // right, and -4 + 1 = -3 when pushing left.
        const float edge = c.right ? k.motor->boundsMax().x : k.motor->boundsMin().x;
        EXPECT_NEAR(edge, c.right ? c.wallLeft : c.wallLeft + 1.0f, 1e-4f);
        EXPECT_EQ(k.motor->collisionState().isCollidingRight, c.right);
        EXPECT_EQ(k.motor->collisionState().isCollidingLeft, !c.right);
        EXPECT_EQ(k.motor->speed().x, 0.0f);
    }
}

TEST_F(CharacterMotorTest, ACeilingStopsTheRiseAndStaysTheObjectAbove) {
    tiledFloor(-3, 8);
    GameObject& ceiling = solidEdges("Ceiling", -1.0f, 2.0f, 1.0f, 3.0f);
    KitCharacter k = spawnCharacter({0.0f, 0.0f});
    frames(2);
    hold(Action::Jump);
    float highestTop = 0.0f;
    bool touched = false;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        highestTop = std::max(highestTop, k.motor->boundsMax().y);
        // The contact may be over before the loop ends, so the flag is collected over all its
        // frames. The highest point of the head must equal the ceiling's underside at 2, neither
        // short of it nor inside it.
        touched = touched || k.motor->collisionState().isCollidingAbove;
    }
    release(Action::Jump);
    EXPECT_TRUE(touched);
    EXPECT_NEAR(highestTop, 2.0f, 1e-4f);
    EXPECT_EQ(k.motor->lastObjectAbove(), &ceiling);
    // Walking out from under it does not clear it.
    hold(Action::Right);
    seconds(1.0);
    EXPECT_FALSE(k.motor->collisionState().isCollidingAbove);
    EXPECT_EQ(k.motor->lastObjectAbove(), &ceiling);
}

TEST_F(CharacterMotorTest, OnlyBoxesGroundAndMovingPlatformsCountAsObjectsAbove) {
    struct Case {
        const char* tag;
        const char* layer;
        // Whether the block is remembered as the last object above. On the Ground layer that takes
        // the tag Ground or Box, while the MovingPlatform layer is enough without a tag.
        bool counts;
    };
    for (const Case c : {Case{"Ground", "Ground", true}, Case{"Box", "Ground", true},
                         Case{"Untagged", "Ground", false}, Case{"Untagged", "MovingPlatform", true}}) {
        SCOPED_TRACE(std::string(c.tag) + " on " + c.layer);
        engine.clear();
        tiledFloor(-3, 3);
        // Resting on the head: a press from above.
        GameObject& block = solidEdges("Block", -0.5f, 1.25f, 0.5f, 1.75f, c.layer, c.tag);
        KitCharacter k = spawnCharacter({0.0f, 0.0f});
        frames(3);
        // The collision is reported whatever the tag and layer; the choice between blocks concerns
        // only lastObjectAbove.
        EXPECT_TRUE(k.motor->collisionState().isCollidingAbove);
        EXPECT_EQ(k.motor->lastObjectAbove(), c.counts ? &block : nullptr);
    }
}

TEST_F(CharacterMotorTest, OneWayPlatformsHoldFromAboveAndLetDownJumpDropThrough) {
    tiledFloor(-3, 3);
    solidEdges("Ledge", -2.0f, 2.0f, 2.0f, 2.2f, "OneWayPlatform", "Ground");
    KitCharacter k = spawnCharacter({0.0f, 0.0f});
    frames(2);
    hold(Action::Jump);
    seconds(1.5);  // up through it, then down onto it
    release(Action::Jump);
    frames(2);
    // Feet on the top face at 2.2 show that the platform let the character rise through it and
    // then held it on the way down.
    EXPECT_NEAR(k.feet().y, 2.2f, 1e-4f);
    EXPECT_TRUE(k.motor->collisionState().isOnOneWayPlatform);

    // Down has to be held already when jump is pressed. The pair drops the character through the
    // ledge to the floor at 0 instead of starting a jump.
    hold(Action::Down);
    tap(Action::Jump);
    seconds(1.0);
    release(Action::Down);
    EXPECT_NEAR(k.feet().y, 0.0f, 1e-4f);
}

TEST_F(CharacterMotorTest, LandsOnABoxAndStandsOnIt) {
    tiledFloor(-3, 3);
    GameObject& box = solidEdges("Box", -0.5f, 0.0f, 0.5f, 1.0f, "Ground", "Box");
    auto& body = box.addComponent<Rigidbody2D>();
    KitCharacter k = spawnCharacter({0.0f, 3.0f});
    seconds(1.0);
    // The box has a body that is dynamic by default, so it is simulated and may settle a little.
    // That is why the tolerance is 0.02, wider than on fixed ground.
    EXPECT_NEAR(k.feet().y, 1.0f, 0.02f);
    ASSERT_NE(k.motor->standingOn(), nullptr);
    EXPECT_EQ(&k.motor->standingOn()->gameObject(), &box);
    EXPECT_EQ(k.motor->standingOn()->attachedRigidbody(), &body);
}

TEST_F(CharacterMotorTest, MovingPlatformsCarryTheCharacterWithoutLosingTheGround) {
    struct Case {
        const char* what;
        Vec2 travel;
    };
    for (const Case c :
         {Case{"sideways", {4.0f, 0.0f}}, Case{"up", {0.0f, 3.0f}}, Case{"down", {0.0f, -3.0f}}}) {
        SCOPED_TRACE(c.what);
        engine.clear();
        GameObject& platform = solidEdges("Platform", -1.5f, 4.0f, 1.5f, 4.5f, "MovingPlatform", "Untagged");
        auto& mover = platform.addComponent<MovingPlatform>();
        // Way points are offsets from where the platform starts: the first is (0, 0) although the
        // platform sits between y = 4 and 4.5.
        mover.wayPoints = {{0.0f, 0.0f}, c.travel};
        mover.speed = 2.0f;
        mover.waitTime = 0.0f;
        // A single trip ends at the second point, so the platform does not turn back before the
        // distance is measured.
        mover.cycle = PathCycle::OnlyOnce;
        // The platform stays put until the character has landed, so that start is taken at rest.
        mover.moving = false;
        KitCharacter k = spawnCharacter({0.0f, 4.6f});
        seconds(0.5);
        ASSERT_TRUE(k.motor->isGrounded());
        EXPECT_TRUE(k.motor->collisionState().isOnMovingPlatform);
        const Vec2 start = k.feet();
        mover.setMoving(true);
        for (int i = 0; i < 150; ++i) {
            frames(1);
            ASSERT_TRUE(k.motor->isGrounded()) << "frame " << i;
            // The platform is 0.5 high and its position is its centre, so its top is 0.25 above
            // it. The descending case is the hard one: the ground moves away from the feet in each
            // frame, and the character has to follow without being counted as airborne.
            ASSERT_NEAR(k.feet().y, platform.transform().position().y + 0.25f, 1e-3f) << "frame " << i;
        }
        EXPECT_NEAR(k.feet().x - start.x, c.travel.x, 0.05f);
        EXPECT_NEAR(k.feet().y - start.y, c.travel.y, 0.05f);
    }
}

TEST_F(CharacterMotorTest, ADisabledMotorNeitherMovesNorFalls) {
    KitCharacter k = spawnCharacter({0.0f, 5.0f});
    frames(1);
    k.motor->setEnabled(false);
    // Even a force given while the motor is disabled must not move the character, so the position
    // is compared exactly.
    k.motor->setForce({5.0f, 5.0f});
    const Vec2 before = k.position();
    seconds(0.5);
    EXPECT_EQ(k.position(), before);
    k.motor->setEnabled(true);
    frames(1);
    EXPECT_NE(k.position(), before);
}

TEST_F(CharacterMotorTest, DefaultParametersChangedInPlaceApplyFromTheNextMove) {
    KitCharacter k = spawnCharacter({0.0f, 5.0f});
    frames(1);
    k.motor->defaultParameters.gravity = 0.0f;
    // The first frame has already given the character some falling speed, and without gravity it
    // would keep that speed. Clearing it is what lets the position stay exactly the same.
    k.motor->setForce({0.0f, 0.0f});
    const Vec2 before = k.position();
    seconds(0.5);
    EXPECT_EQ(k.position(), before);
    k.motor->defaultParameters.gravity = -40.0f;
    // Gravity is scaled by this factor while falling, so at 0 even a gravity of -40 leaves the
    // speed of -1 alone.
    k.motor->defaultParameters.fallMultiplier = 0.0f;
    k.motor->setVerticalForce(-1.0f);
    seconds(1.0);
    EXPECT_NEAR(k.motor->speed().y, -1.0f, 1e-5f);  // no gravity while falling
}

TEST_F(CharacterMotorTest, ConveyorsCarryWhatStandsOnThemOrIsInsideThem) {
    struct Case {
        const char* what;
        bool trigger;
    };
    for (const Case c :
         {Case{"standing on a solid conveyor", false}, Case{"inside a conveyor trigger", true}}) {
        SCOPED_TRACE(c.what);
        engine.clear();
        tiledFloor(-3, 12);
        // Both belts span x from -3 to 3. Starting at -2 and carried at 3 units a second for about
        // 1.2 seconds, the character gets to about 1.6 and is still on the belt when measured.
        GameObject& belt = c.trigger ? trigger("Belt", {0.0f, 0.5f}, {6.0f, 1.0f})
                                     : solidEdges("Belt", -3.0f, 0.0f, 3.0f, 0.2f);
        belt.addComponent<SurfaceForceZone>().addedForce = {3.0f, 0.0f};
        KitCharacter k = spawnCharacter({-2.0f, c.trigger ? 0.0f : 0.2f});
        // Lets the character settle on the belt before the distance is measured.
        seconds(0.2);
        const float x0 = k.position().x;
        seconds(1.0);
        EXPECT_NEAR(k.position().x - x0, 3.0f, 0.06f);
        EXPECT_EQ(k.motor->speed().x, 0.0f);  // carried, not accelerated
    }
}

// One run of a short input script, in its own engine.
std::vector<Vec2> scriptedRun(const std::function<KitCharacter()>& build) {
    std::vector<Vec2> path;
    Engine run;
    PhysicsWorld::of(run);
    // Input is shared between engines, so a key left held by an earlier run would make the next
    // one differ.
    Input::reset();
    KitCharacter k = build();
    for (int i = 0; i < 240; ++i) {
        Input::setHeld(Action::Right, i > 10 && i < 150);
        // Three presses of different length, on frames 31 to 44, 61 to 63 and 121 to 199. Right is
        // held on frames 11 to 149, so the last press outlasts it.
        Input::setHeld(Action::Jump, (i > 30 && i < 45) || (i > 60 && i < 64) || (i > 120 && i < 200));
        run.step(1.0f / 60.0f);
        path.push_back(k.position());
    }
    run.clear();
    Input::reset();
    return path;
}

TEST_F(CharacterMotorTest, TheSameInputAtAFixedFrameTimeGivesTheSameRunBitForBit) {
    auto build = [this] {
        tiledFloor(-3, 30);
        solidEdges("Wall", 12.0f, 0.0f, 13.0f, 8.0f);
        // The step and the wall lie in the character's way, so the compared path can include
        // collisions as well as free movement.
        solidEdges("Step", 5.0f, 0.0f, 7.0f, 1.5f);
        return spawnCharacter({0.0f, 0.0f});
    };
    const std::vector<Vec2> first = scriptedRun(build);
    const std::vector<Vec2> second = scriptedRun(build);
    ASSERT_EQ(first.size(), second.size());
    // Vec2 equality without a tolerance: the smallest drift between the runs fails, and the
    // message gives the first frame where they part.
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
    EXPECT_GT(first.back().x, 5.0f);  // it did go somewhere
}

}  // namespace
}  // namespace tenacts::testing
