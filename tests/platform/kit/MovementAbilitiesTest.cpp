// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/KitScene.h"

namespace tenacts::testing {
namespace {

// Drives a spawned character with simulated input and checks how walking and jumping respond. Both
// fixtures lay a floor, spawn the character and run two frames, so that it has settled before a
// test begins. A test then changes the input, advances the engine by frames or seconds, and reads
// speed, facing, state and jump count back from the character's parts. A held action stays in
// force until it is released, while a tap is checked straight after the call.
constexpr float kFrameTime = 1.0f / 60.0f;

class WalkingTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        tiledFloor(-20, 20);
        k = spawnCharacter({0.0f, 0.0f});
        frames(2);
    }
    KitCharacter k;
};

TEST_F(WalkingTest, ReachesRunSpeedWithinTheTunedAccelerationTime) {
    hold(Action::Right);
    int framesToFull = 0;
    // The cap of 60 frames turns a character that fails to speed up into a wrong count, not an
    // endless loop. At 90 units/s² a frame adds 1.5, so five frames give 7.5 and the sixth reaches
    // the top speed of 8.
    while (k.motor->speed().x < 8.0f && framesToFull < 60) {
        frames(1);
        ++framesToFull;
    }
    // 8 / 90 s = 5.3 frames.
    EXPECT_EQ(framesToFull, 6);
    release(Action::Right);
    int framesToStop = 0;
    while (k.motor->speed().x > 0.0f && framesToStop < 60) {
        frames(1);
        ++framesToStop;
    }
    EXPECT_EQ(framesToStop, 4);  // 8 / 120 s
    EXPECT_EQ(k.character->movementState(), MovementState::Idle);
}

TEST_F(WalkingTest, TurningFacesTheOtherWayAndTurnsTheModelOnlyWhenTheSwitchIsOn) {
    EXPECT_TRUE(k.character->isFacingRight());
    tap(Action::Left);
    EXPECT_FALSE(k.character->isFacingRight());
    EXPECT_NEAR(k.model->transform().right().x, -1.0f, 1e-4f);  // turned half round about y
    k.character->rotateModelOnDirectionChange = false;
    tap(Action::Right);
    EXPECT_TRUE(k.character->isFacingRight());
    // The model's right axis still points to -x although the character now faces right: with the
    // switch off, facing and model rotation part ways.
    EXPECT_NEAR(k.model->transform().right().x, -1.0f, 1e-4f);
}

TEST_F(WalkingTest, HoldingDownCrouchesAndStandsStill) {
    hold(Action::Right);
    frames(20);
    hold(Action::Down);
    frames(10);
    EXPECT_EQ(k.character->movementState(), MovementState::Crouching);
    EXPECT_TRUE(k.walk->isCrouching());
    EXPECT_EQ(k.motor->speed().x, 0.0f);
    // Right has been held all along, so letting go of Down is enough for walking to resume.
    release(Action::Down);
    frames(10);
    EXPECT_EQ(k.character->movementState(), MovementState::Walking);
}

TEST_F(WalkingTest, ASpeedMultiplierOfZeroStopsWalkingAndTurning) {
    k.walk->abilitySpeedMultiplier = 0.0f;
    hold(Action::Left);
    seconds(0.5);
    EXPECT_EQ(k.motor->speed().x, 0.0f);
    EXPECT_TRUE(k.character->isFacingRight());
    // Left is still held, so restoring the multiplier sets the character moving without a new
    // press. Half of the run speed of 8, leftward, is -4.
    k.walk->abilitySpeedMultiplier = 0.5f;
    seconds(0.5);
    EXPECT_FLOAT_EQ(k.motor->speed().x, -4.0f);
}

TEST_F(WalkingTest, WhilePausedTheCharacterNeitherMovesNorTurns) {
    Time::setTimeScale(0.0f);
    hold(Action::Left);
    tap(Action::Jump);
    frames(5);
    EXPECT_TRUE(k.character->isFacingRight());
    EXPECT_EQ(k.motor->speed(), Vec2(0.0f, 0.0f));
    // The time scale is set through a static call, so it is put back before the last checks. The
    // held Left then takes effect in the first running frame.
    Time::setTimeScale(1.0f);
    frames(1);
    EXPECT_FALSE(k.character->isFacingRight());
    EXPECT_LE(k.motor->speed().y, 0.0f);  // the press made while paused is not kept for later
}

class JumpTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        tiledFloor(-20, 0);  // the ledge is at x = 0
        k = spawnCharacter({-10.0f, 0.0f});
        frames(2);
    }
    /// Frames until the character leaves the ground while walking right, then stops walking.
    void walkOffTheLedge() {
        // Returns on the first airborne frame, so the caller starts with one frame in the air
        // already counted. The loop has no frame limit and needs a ledge to the right of the
        // character.
        hold(Action::Right);
        while (k.motor->isGrounded()) frames(1);
        release(Action::Right);
    }
    KitCharacter k;
};

TEST_F(JumpTest, AHeldJumpReachesTheTunedHeightAndApexTime) {
    // The take-off speed alone does not give the tuned height. At a gravity of 40 it would peak at
    // 15.3623² / 80 = 2.95 after 0.384 s; the hang at the apex brings that to 3.0 and 0.434 s.
    EXPECT_NEAR(k.jump->jumpSpeed(), 15.3623f, 1e-3f);
    hold(Action::Jump);
    float top = 0.0f;
    int apexFrame = 0;
    for (int i = 1; i <= 60; ++i) {
        frames(1);
        // The strict comparison keeps the first frame at the greatest height, so a flat top does
        // not push the apex later.
        if (k.feet().y > top) {
            top = k.feet().y;
            apexFrame = i;
        }
    }
    EXPECT_NEAR(top, 3.0f, 0.005f);
    // 0.434 s is 26.04 frames, and the tolerance of one frame accepts frame 26 or 27.
    EXPECT_NEAR(apexFrame * kFrameTime, 0.434f, kFrameTime);
}

TEST_F(JumpTest, LettingGoEarlyJumpsLower) {
    hold(Action::Jump);
    frames(3);
    release(Action::Jump);
    float top = 0.0f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        top = std::max(top, k.feet().y);
    }
    EXPECT_GT(top, 0.7f);
    EXPECT_LT(top, 1.6f);
}

TEST_F(JumpTest, CoyoteTimeAllowsAGroundJumpJustAfterLeavingALedge) {
    struct Case {
        int airborneFrames;
        bool jumps;
    };
    for (const Case c : {Case{1, true}, Case{5, true}, Case{8, false}}) {
        SCOPED_TRACE(c.airborneFrames);
        k.character->respawnAt({-1.0f, 0.0f, 0.0f}, FacingSide::Right);
        // With a single jump allowed, no air jump remains after the ledge, so a press that works
        // must have come from coyote time. The cases put the end of the window between 5 frames
        // (0.083 s) and 8 frames (0.133 s).
        k.jump->numberOfJumps = 1;
        frames(2);
        walkOffTheLedge();
        // The helper has already spent the first airborne frame, so the one-frame case runs no
        // more here.
        frames(c.airborneFrames - 1);
        EXPECT_EQ(k.jump->isInCoyoteTime(), c.jumps);
        tap(Action::Jump);
        EXPECT_EQ(k.motor->speed().y > 0.0f, c.jumps);
    }
}

TEST_F(JumpTest, TheCoyoteFlagIsSetOnTheGroundAndClearedInTheAir) {
    frames(1);
    EXPECT_TRUE(k.jump->isInCoyoteTime());
    tap(Action::Jump);
    frames(1);
    EXPECT_FALSE(k.jump->isInCoyoteTime());  // launched: no coyote time
}

TEST_F(JumpTest, TwoJumpsBetweenLandingsAndNoMore) {
    tap(Action::Jump);
    EXPECT_EQ(k.jump->numberOfJumpsLeft(), 1);
    frames(15);
    tap(Action::Jump);
    EXPECT_GT(k.motor->speed().y, 14.0f);
    EXPECT_EQ(k.jump->numberOfJumpsLeft(), 0);
    frames(15);
    const float before = k.motor->speed().y;
    tap(Action::Jump);
    EXPECT_LT(k.motor->speed().y, before);  // still falling back: no third jump
    seconds(2.0);
    EXPECT_TRUE(k.motor->isGrounded());
    EXPECT_EQ(k.jump->numberOfJumpsLeft(), 2);
}

TEST_F(JumpTest, WalkingOffALedgeKeepsOnlyTheAirJump) {
    walkOffTheLedge();
    // With the frame spent in the helper this makes 11 in the air, beyond the 8 at which a ground
    // jump is refused.
    frames(10);  // past the coyote time
    EXPECT_EQ(k.jump->numberOfJumpsLeft(), 1);
    tap(Action::Jump);
    EXPECT_GT(k.motor->speed().y, 0.0f);
    frames(5);
    tap(Action::Jump);
    EXPECT_EQ(k.jump->numberOfJumpsLeft(), 0);
}

TEST_F(JumpTest, APressShortlyBeforeLandingIsBufferedUntilTheLanding) {
    // First drop: find the landing frame.
    auto drop = [this] {
        k.character->respawnAt({-10.0f, 3.0f, 0.0f}, FacingSide::Right);
        // No jumps are left during the fall, so a press cannot turn into an air jump. An upward
        // speed afterwards has to come from the buffered press.
        k.jump->setNumberOfJumpsLeft(0);
    };
    drop();
    int landing = 0;
    // The fall is measured, not calculated, so the presses below can be placed by counting back
    // from the landing. A press 6 frames early (0.1 s) is still kept, one 9 frames early (0.15 s)
    // is not.
    while (!k.motor->isGrounded()) {
        frames(1);
        ++landing;
    }
    struct Case {
        int framesEarly;
        bool jumps;
    };
    for (const Case c : {Case{3, true}, Case{6, true}, Case{9, false}}) {
        SCOPED_TRACE(c.framesEarly);
        drop();
        frames(landing - c.framesEarly);
        tap(Action::Jump);
        frames(c.framesEarly + 1);
        EXPECT_EQ(k.motor->speed().y > 0.0f, c.jumps);
        seconds(1.5);
    }
}

TEST_F(JumpTest, ALaunchWithOneJumpAllowedLeavesOneAirJump) {
    // As a trampoline does it: speed replaced, one jump allowed and left.
    k.motor->setForce({0.0f, 12.0f});
    k.jump->numberOfJumps = 1;
    k.jump->setNumberOfJumpsLeft(1);
    frames(10);
    // Unlike walking off a ledge, leaving the ground by a launch does not use up a jump.
    EXPECT_EQ(k.jump->numberOfJumpsLeft(), 1);
    tap(Action::Jump);
    EXPECT_GT(k.motor->speed().y, 14.0f);
    EXPECT_EQ(k.jump->numberOfJumpsLeft(), 0);
    seconds(2.0);
    // Landing refills the count to the current numberOfJumps, which is now 1, not the 2 it started
    // with.
    EXPECT_EQ(k.jump->numberOfJumpsLeft(), 1);
}

TEST_F(JumpTest, AForcedPressJumpsOnceAndIsNotCutForWantOfAHeldButton) {
    k.input->forceJumpButtonDown();  // between frames, as a late step would
    EXPECT_TRUE(k.input->jumpButtonDown());
    float top = 0.0f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        top = std::max(top, k.feet().y);
    }
    EXPECT_NEAR(top, 2.95f, 0.03f);  // v0² / 2g: full take-off speed, no apex hang

    // A forced press in the frame of a real one adds nothing.
    seconds(1.0);
    hold(Action::Jump);
    frames(1);
    k.input->forceJumpButtonDown();
    frames(2);
    // One of the two jumps is spent. Had the forced press counted as well, none would be left.
    EXPECT_EQ(k.jump->numberOfJumpsLeft(), 1);
}

}  // namespace
}  // namespace tenacts::testing
