// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "abilities/RoladPointSupport.h"
#include "platform/kit/GripPoint.h"
#include "platform/kit/RespawnPoint.h"
#include "platform/physics/CircleCollider2D.h"
#include "support/AbilityFixture.h"

namespace tenacts::testing {
namespace {

/// Where 150 + 360 cos(angle) is zero: the pivot settles here with the default speed.
const float kSettledAngle = std::acos(-150.0f / 360.0f) * 180.0f / 3.14159265f;

/// A rotating arm with its pivot at (0, 4): a round "RotatGrip" trigger around the pivot (so that turning
/// does not move it) and a grip point 1.5 below the pivot, and the character hanging from that point.
class RotatingGripTest : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        pivot = &object("Pivot");
        pivot->setTag("RotatGrip");
        pivot->setLayer(Layers::nameToLayer("Trigger"));
        pivot->transform().setPosition({0.0f, 4.0f, 0.0f});
        {
            ObjectBatch batch;
            auto& round = pivot->addComponent<CircleCollider2D>();
            round.radius = 3.0f;
            round.isTrigger = true;
        }
        GameObject& point = object("GripPoint");
        point.transform().setParent(&pivot->transform(), false);
        // Local to the unturned pivot at (0, 4), this puts the point at (0, 2.5) in the world; as
        // a child of the pivot it then circles with it.
        point.transform().setLocalPosition({0.0f, -1.5f, 0.0f});
        point.addComponent<GripPoint>();
    }

    /// The character, facing right, with its hands at the grip point (it catches it on the first frame).
    void spawnHanging(float rotatingSpeed = 150.0f) {
        // The character's origin sits kFeetDrop above its feet and its hands 0.8 above the origin.
        // Feet at 2.5 - 0.8 - kFeetDrop give an origin at 1.7 and hands at 2.5, the height of the
        // grip point.
        k = spawnCharacter({0.0f, 2.5f - 0.8f - KitCharacter::kFeetDrop});
        marker = &object("Marker");
        support = k.object->addComponent<RoladPointSupport>();
        support->_Character = *k.character;
        support->Control = *k.motor;
        support->Grip = *k.grip;
        support->RotatingDirectionUI = *marker;
        support->RotatingSpeed = rotatingSpeed;
        frames(3);
        // A failing ASSERT leaves only this helper, not the test that called it; the test then
        // runs on and reports failures of its own.
        ASSERT_TRUE(k.grip->isGripping());
        ASSERT_TRUE(support->RotatGrip);
    }

    float pivotAngle() const { return pivot->transform().localEulerAngles().z; }

    /// Lets go with a jump; the release is handled in that same frame.
    void letGoWithJump() { tap(Action::Jump); }

    /// Puts the character back under a grip point once the regrip delay is over, and lets it catch it.
    void hangFrom(const GameObject& point) {
        seconds(0.4);
        k.motor->resetMotion();
        // The world position is read after the wait, so an arm turned at rest works too: for
        // GripPoint2, at 30 degrees around (8, 4), it is about (8.75, 2.7), which puts the origin
        // at 1.9.
        const Vec3 hands = point.transform().position();
        k.object->transform().setPosition({hands.x, hands.y - 0.8f, 0.0f});
        frames(3);
    }

    GameObject* pivot = nullptr;
    GameObject* marker = nullptr;
    KitCharacter k;
    Ref<RoladPointSupport> support;
};

TEST_F(RotatingGripTest, ThePivotTurnsFastAtFirstThenSettlesWhereTheRateIsZero) {
    spawnHanging();
    EXPECT_EQ(playedCount("pole_swing"), 1);
    EXPECT_TRUE(k.character->animatorBool("RotatingGrip"));
    EXPECT_TRUE(marker->activeSelf());

    seconds(0.1);
    EXPECT_GT(pivotAngle(), 30.0f) << "about 500 degrees per second near the rest angle";
    float previous = pivotAngle();
    // Below the settled angle of about 114.6 degrees the rate is positive and falls to zero on the
    // way there, so the pivot should approach from below without turning back.
    for (int tenth = 2; tenth <= 15; ++tenth) {
        seconds(0.1);
        EXPECT_GE(pivotAngle(), previous - 0.001f) << "at " << tenth << " tenths";
        EXPECT_LE(pivotAngle(), kSettledAngle + 0.5f) << "it never overshoots";
        previous = pivotAngle();
    }
    seconds(1.0);
    EXPECT_NEAR(pivotAngle(), kSettledAngle, 0.2f);
    EXPECT_NEAR(support->Angle, kSettledAngle, 0.2f);
    EXPECT_TRUE(k.grip->isGripping()) << "the hanging character went round with the point";
}

// The rate 500 + 360 cos(angle) stays between 140 and 860 degrees per second, so it has no zero to
// settle at. One turn takes about a second, and the 120 frames cover more than one.
TEST_F(RotatingGripTest, ASpeedAbove360KeepsThePivotGoingRound) {
    spawnHanging(500.0f);
    float turned = 0.0f;
    float previous = pivotAngle();
    for (int i = 0; i < 120; ++i) {
        frames(1);
        float step = pivotAngle() - previous;
        // A step is at most about 14 degrees, so a negative difference can only be the angle
        // wrapping past 360: from 355 to 5 gives -350, and adding 360 gives the true 10.
        if (step < 0.0f) step += 360.0f;
        turned += step;
        previous = pivotAngle();
    }
    EXPECT_GT(turned, 360.0f);
}

TEST_F(RotatingGripTest, ALetGoInsideTheWindowAfterHalfASecondThrowsTheCharacterTheWayItFaces) {
    spawnHanging();
    // A second of hanging passes the half-second minimum and brings the arm to about 114 degrees,
    // where a let-go counts.
    seconds(1.0);
    letGoWithJump();
    EXPECT_TRUE(log.contains("jump now"));
    EXPECT_FLOAT_EQ(k.motor->speed().x, 20.0f) << "50 clamped to the motor's maximum";
    EXPECT_FLOAT_EQ(pivotAngle(), 0.0f) << "snapped back to rest";
    EXPECT_FALSE(k.character->animatorBool("RotatingGrip"));
    EXPECT_FALSE(marker->activeSelf());

    seconds(0.2);
    EXPECT_EQ(log.count("jump now"), 1) << "one push per grip";
}

TEST_F(RotatingGripTest, SteeringLeftWhileSwingingTurnsThePushAround) {
    spawnHanging();
    hold(Action::Left);
    seconds(1.0);
    // Left is let go before the jump, so the push follows the facing that steering left behind,
    // not a direction still held.
    release(Action::Left);
    EXPECT_FALSE(k.character->isFacingRight());
    letGoWithJump();
    EXPECT_FLOAT_EQ(k.motor->speed().x, -20.0f);
}

TEST_F(RotatingGripTest, AShortSwingOrALetGoOutsideTheWindowGivesNoPush) {
    // Held for less than half a second.
    spawnHanging();
    // With the three frames of spawnHanging this makes about 0.35 s of hanging, under the half
    // second a push needs.
    seconds(0.3);
    letGoWithJump();
    EXPECT_FALSE(log.contains("jump now"));
    EXPECT_FLOAT_EQ(k.motor->speed().x, 0.0f);
}

TEST_F(RotatingGripTest, ALetGoPastTheWindowUsesUpTheReleaseOfThatGrip) {
    // With 350 the rate is zero near 166.6°, beyond the window.
    spawnHanging(350.0f);
    // By the rate formula the arm has reached about 163 degrees by now, still creeping towards its
    // zero, so the let-go comes too late for a push.
    seconds(1.5);
    ASSERT_GT(support->Angle, 140.0f);
    letGoWithJump();
    seconds(0.5);
    EXPECT_FALSE(log.contains("jump now"));
    EXPECT_NEAR(k.motor->speed().x, 0.0f, 0.01f);
}

TEST_F(RotatingGripTest, EachNewGripGetsItsOwnPush) {
    spawnHanging();
    seconds(1.0);
    letGoWithJump();
    ASSERT_EQ(log.count("jump now"), 1);

    // The fixture keeps no pointer to the grip point, so it is looked up by name. The release has
    // snapped the arm back, so the point is at (0, 2.5) again.
    hangFrom(*GameObject::find("GripPoint"));
    ASSERT_TRUE(k.grip->isGripping());
    seconds(0.7);
    letGoWithJump();
    EXPECT_EQ(log.count("jump now"), 2);
}

TEST_F(RotatingGripTest, LeavingTheTriggerHidesTheMarkerAndSoundsTheWoosh) {
    spawnHanging();
    k.grip->release();
    frames(1);
    k.motor->resetMotion();
    k.object->transform().setPosition({10.0f, 0.0f, 0.0f});
    frames(3);
    EXPECT_FALSE(support->RotatGrip);
    EXPECT_EQ(playedCount("pole_woosh"), 1);
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(RotatingGripTest, EveryArmTurnsItsOwnPivotAndSnapsBackToItsOwnRest) {
    // A second arm at (8, 4), authored turned by 30°.
    GameObject& second = object("Pivot2");
    second.setTag("RotatGrip");
    second.setLayer(Layers::nameToLayer("Trigger"));
    // With a radius of 3 each, the triggers around x = 0 and x = 8 leave a gap of 2 between them,
    // so hanging from one arm does not touch the other's trigger.
    second.transform().setPosition({8.0f, 4.0f, 0.0f});
    second.transform().setLocalEulerAngles({0.0f, 0.0f, 30.0f});
    {
        ObjectBatch batch;
        auto& round = second.addComponent<CircleCollider2D>();
        round.radius = 3.0f;
        round.isTrigger = true;
    }
    GameObject& point = object("GripPoint2");
    point.transform().setParent(&second.transform(), false);
    point.transform().setLocalPosition({0.0f, -1.5f, 0.0f});
    point.addComponent<GripPoint>();

    spawnHanging();
    seconds(0.5);
    k.grip->release();
    frames(1);
    EXPECT_FLOAT_EQ(pivotAngle(), 0.0f);

    hangFrom(point);
    ASSERT_TRUE(k.grip->isGripping());
    seconds(0.3);
    EXPECT_GT(second.transform().localEulerAngles().z, 60.0f);
    EXPECT_FLOAT_EQ(pivotAngle(), 0.0f) << "the first arm stays at rest";
    k.grip->release();
    frames(1);
    // Back to the authored 30 degrees, not to 0: the rest angle belongs to the arm that was
    // gripped.
    EXPECT_NEAR(second.transform().localEulerAngles().z, 30.0f, 0.01f);
}

TEST_F(RotatingGripTest, ACheckpointChimesOnlyOnItsFirstTouch) {
    spawnHanging();
    k.grip->release();
    GameObject& flag = trigger("Checkpoint", {20.0f, 1.0f}, {1.0f, 2.0f}, "Trigger", "CheckPoint");
    auto& checkpoint = flag.addComponent<RespawnPoint>();
    GameObject& other = trigger("Checkpoint2", {30.0f, 1.0f}, {1.0f, 2.0f}, "Trigger", "CheckPoint");
    other.addComponent<RespawnPoint>().reached = true;  // reached by something else already

    auto visit = [this](float x) {
        k.motor->resetMotion();
        k.object->transform().setPosition({x, 1.0f, 0.0f});
        frames(3);
        k.motor->resetMotion();
        k.object->transform().setPosition({x - 5.0f, 1.0f, 0.0f});
        frames(3);
    };
    visit(20.0f);
    EXPECT_TRUE(checkpoint.reached);
    visit(20.0f);
    // Of the three visits, the second finds the checkpoint reached by the first and the third
    // finds its flag set beforehand, which leaves one chime.
    visit(30.0f);
    EXPECT_EQ(playedCount("ding"), 1);
}

}  // namespace
}  // namespace tenacts::testing
