// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/kit/GripPoint.h"
#include "platform/kit/ZiplineRig.h"
#include "platform/render/LineRenderer.h"
#include "support/KitScene.h"

namespace tenacts::testing {
namespace {

/// Counts the raises of a static event while it lives.
class EventCounter : public Component {
public:
    void listenTo(Event<>& e) { e.add(*this, &EventCounter::count); }
    int raised = 0;

private:
    void count() { ++raised; }
};

// Puts a wall to the right of the spawn point and subscribes a counter to the static cling event
// before a test can start a cling. Each test gets a new counter, so its count starts from 0
// although the event itself is shared.
class WallClingTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        tiledFloor(-10, 10);
        solidEdges("Wall", 2.0f, 0.0f, 3.0f, 20.0f);
        k = spawnCharacter({0.0f, 0.0f});
        counter = &object("Counter").addComponent<EventCounter>();
        counter->listenTo(WallClingAbility::clingStartedEvent);
        frames(2);
    }
    /// Jumps at the wall and holds toward it until the character clings.
    void jumpOntoTheWall() {
        hold(Action::Right);
        hold(Action::Jump);
        for (int i = 0; i < 120 && !k.cling->isClinging(); ++i) frames(1);
        // Only the jump button is let go. Right stays held after the return, and the cling depends
        // on it: releasing Right is how a test ends the cling.
        release(Action::Jump);
        ASSERT_TRUE(k.cling->isClinging());
    }
    KitCharacter k;
    EventCounter* counter = nullptr;
};

TEST_F(WallClingTest, ClingingSlowsTheFallToTheTunedSlideSpeed) {
    jumpOntoTheWall();
    EXPECT_EQ(k.character->movementState(), MovementState::WallClinging);
    EXPECT_TRUE(k.character->animatorBool("WallClinging"));
    seconds(0.5);
    // Half a second is enough for the slide to settle, so this reads the steady speed and not the
    // fall being slowed.
    EXPECT_NEAR(k.motor->speed().y, -1.5f, 0.01f);
    // A new slow factor applies from the next clinging frame.
    k.cling->slowFactor = 0.01f;
    frames(2);
    EXPECT_NEAR(k.motor->speed().y, 0.0f, 0.03f);
}

TEST_F(WallClingTest, TheStartedEventIsRaisedOncePerCling) {
    jumpOntoTheWall();
    seconds(0.5);
    // The half second of clinging spans many frames, yet the event counts once: it marks the
    // change into the cling, not each frame of it.
    EXPECT_EQ(counter->raised, 1);
    release(Action::Right);  // the kit ends the cling by itself
    frames(2);
    EXPECT_FALSE(k.cling->isClinging());
    hold(Action::Right);
    frames(2);
    EXPECT_TRUE(k.cling->isClinging());
    EXPECT_EQ(counter->raised, 2);
}

TEST_F(WallClingTest, WithThePermittedSwitchOffThereIsNoClingAndNoEvent) {
    k.cling->abilityPermitted = false;
    hold(Action::Right);
    tap(Action::Jump);
    seconds(1.5);
    EXPECT_FALSE(k.cling->isClinging());
    EXPECT_EQ(counter->raised, 0);
    // Same approach to the wall as in the other tests, but without a cling the character falls
    // back and has landed within the 1.5 s.
    EXPECT_TRUE(k.motor->isGrounded());
}

TEST_F(WallClingTest, AJumpPressWhileClingingJumpsAwayFromTheWall) {
    jumpOntoTheWall();
    frames(5);
    tap(Action::Jump);
    EXPECT_FALSE(k.cling->isClinging());
    // The wall is on the right, so the push away from it is negative and the character turns left,
    // against the input that is still held.
    EXPECT_FLOAT_EQ(k.motor->speed().x, -10.0f);
    EXPECT_GT(k.motor->speed().y, 10.0f);
    EXPECT_FALSE(k.character->isFacingRight());
    // Still holding toward the wall: the push is kept for the input lock.
    frames(5);
    EXPECT_FLOAT_EQ(k.motor->speed().x, -10.0f);
}

class GripTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        tiledFloor(-10, 10);
        point = &object("Grip");
        // The point sits at 2.8, just under the 3.0 that a held jump reaches, so jumping on the
        // spot brings the character to it.
        point->transform().setPosition({0.0f, 2.8f, 0.0f});
        point->addComponent<GripPoint>();
        k = spawnCharacter({0.0f, 0.0f});
        frames(2);
    }
    void jumpToTheGrip() {
        hold(Action::Jump);
        // Jump stays held so that the rise is not cut short. The cap of 60 frames leaves a missed
        // grip to the check below.
        for (int i = 0; i < 60 && !k.grip->isGripping(); ++i) frames(1);
        release(Action::Jump);
        ASSERT_TRUE(k.grip->isGripping());
    }
    // Computed from where the point is at the time of the call, so after a test moves the point
    // this gives the new hanging position.
    Vec2 hangingAt() const { return point->transform().position().xy() + k.grip->hangOffset; }
    GameObject* point = nullptr;
    KitCharacter k;
};

TEST_F(GripTest, JumpingPastAGripPointCatchesItAndHangsBelowIt) {
    jumpToTheGrip();
    frames(30);
    EXPECT_EQ(k.character->movementState(), MovementState::Gripping);
    EXPECT_TRUE(k.character->animatorBool("Gripping"));
    EXPECT_FALSE(k.motor->gravityActive());
    // An exact comparison: the character is placed at the offset, and with gravity off it does not
    // sink away over the 30 frames.
    EXPECT_EQ(k.position(), hangingAt());
    // The hanging character follows the point as it moves.
    point->transform().setPosition({1.5f, 3.0f, 0.0f});
    frames(1);
    EXPECT_EQ(k.position(), hangingAt());
}

TEST_F(GripTest, AJumpLetsGoAndTheSamePointIsNotCaughtAgainAtOnce) {
    jumpToTheGrip();
    frames(5);
    tap(Action::Jump);
    EXPECT_FALSE(k.grip->isGripping());
    EXPECT_GT(k.motor->speed().y, 0.0f);
    EXPECT_TRUE(k.motor->gravityActive());
    frames(10);
    // Ten frames after letting go the character may still be near the point, so a renewed catch
    // has to be held back for a while.
    EXPECT_FALSE(k.grip->isGripping());
}

TEST_F(GripTest, GlidingTurnsTheModelAndStopsTheKitTurningIt) {
    struct Case {
        float modelScaleX;
        int direction;
        float modelRightX;  // +1: the right rotation, −1: the left one
    };
    // The expected rotation is the model scale times the direction. A model mirrored by a scale of
    // -1 already looks left, so gliding left (-1) needs the right rotation: -1 * -1 = 1.
    for (const Case c : {Case{1.0f, -1, -1.0f}, Case{1.0f, 1, 1.0f}, Case{-1.0f, -1, 1.0f}}) {
        SCOPED_TRACE(c.modelScaleX * static_cast<float>(c.direction));
        k.character->respawnAt({0.0f, 0.0f, 0.0f}, FacingSide::Right);
        k.model->transform().setLocalScale({c.modelScaleX, 1.0f, 1.0f});
        frames(2);
        jumpToTheGrip();
        k.grip->startGliding(c.direction);
        EXPECT_TRUE(k.grip->isGliding());
        EXPECT_FALSE(k.character->rotateModelOnDirectionChange);
        // Rotates the axis by the local rotation alone, so the mirroring scale does not enter the
        // result.
        EXPECT_NEAR((k.model->transform().localRotation() * Vec3::right()).x, c.modelRightX, 1e-4f);
        k.grip->forceDetach({0.0f, 0.0f});
        // Gives the character time to drop and settle before the next case catches the same point
        // again.
        seconds(1.0);
    }
}

TEST_F(GripTest, AForcedDetachLetsGoAsIfJumpingWithTheForce) {
    jumpToTheGrip();
    k.grip->startGliding(1);
    point->transform().setPosition({1.0f, 3.0f, 0.0f});  // moved since the last frame
    // No frame runs between moving the point and this call, so the detach itself must bring the
    // character to the point's new position. The checks up to the next frame read what the call
    // did at once.
    k.grip->forceDetach({6.0f, 4.0f});
    EXPECT_FALSE(k.grip->isGripping());
    EXPECT_FALSE(k.character->animatorBool("Gripping"));
    EXPECT_EQ(k.character->movementState(), MovementState::Jumping);
    EXPECT_TRUE(k.motor->gravityActive());
    EXPECT_TRUE(k.character->rotateModelOnDirectionChange);
    EXPECT_EQ(k.position(), hangingAt());
    EXPECT_EQ(k.motor->speed(), Vec2(6.0f, 4.0f));
    frames(1);
    EXPECT_GT(k.position().x, hangingAt().x);
}

TEST_F(GripTest, AZiplineRigWithoutAGripPointMakesOneAtTheMiddleOfItsLine) {
    GameObject& a = object("Pole A");
    a.transform().setPosition({-4.0f, 6.0f, 0.0f});
    GameObject& b = object("Pole B");
    b.transform().setPosition({4.0f, 2.0f, 0.0f});
    GameObject& go = object("Zipline");
    ZiplineRig* rig = nullptr;
    {
        // The line is checked right after this scope with no frame in between, so both poles must
        // be assigned before the batch ends.
        ObjectBatch batch;
        go.addComponent<LineRenderer>();
        rig = &go.addComponent<ZiplineRig>();
        rig->firstPole = a.transform();
        rig->secondPole = b.transform();
    }
    EXPECT_EQ(go.getComponent<LineRenderer>()->points(),
              (std::vector<Vec3>{{-4.0f, 6.0f, 0.0f}, {4.0f, 2.0f, 0.0f}}));
    ASSERT_TRUE(rig->gripPoint);
    EXPECT_NE(rig->gripPoint->gameObject().getComponent<GripPoint>(), nullptr);
    // The middle of (-4, 6) and (4, 2) is (0, 4).
    EXPECT_EQ(rig->gripPoint->position().xy(), Vec2(0.0f, 4.0f));
    // The line drops 4 over a width of 8, so at x = 2, six units from the first pole, the height
    // is 6 - 6 * 0.5 = 3.
    EXPECT_EQ(rig->pointOnLine(2.0f), Vec2(2.0f, 3.0f));
    EXPECT_EQ(rig->pointOnLine(10.0f), Vec2(4.0f, 2.0f));  // clamped to the poles
    // Poles moved to one x (a vertical line) give the first pole, not a division by zero.
    b.transform().setPosition({-4.0f, 2.0f, 0.0f});
    EXPECT_EQ(rig->pointOnLine(-4.0f), Vec2(-4.0f, 6.0f));
    EXPECT_EQ(rig->pointOnLine(3.0f), Vec2(-4.0f, 6.0f));
    // The drawn line follows a moved pole, in the point list it already had.
    const LineRenderer& line = *go.getComponent<LineRenderer>();
    // Remembers the address of the point data, so the last check can tell points rewritten in
    // place from a newly allocated list.
    const Vec3* buffer = line.points().data();
    // The drawn line needs a frame to catch up, whereas pointOnLine above already answered from
    // the moved pole.
    frames(1);
    EXPECT_EQ(line.points(), (std::vector<Vec3>{{-4.0f, 6.0f, 0.0f}, {-4.0f, 2.0f, 0.0f}}));
    EXPECT_EQ(line.points().data(), buffer);
}

}  // namespace
}  // namespace tenacts::testing
