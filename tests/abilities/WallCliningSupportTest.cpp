// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abilities/WallCliningSupport.h"
#include "platform/kit/GripPoint.h"
#include "support/KitScene.h"

namespace tenacts::testing {
namespace {

/// The character in mid-air (gravity off, nothing below) with the support added after the kit.
class ClingCountTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        k = spawnCharacter({0.0f, 5.0f});
        support = &k.object->addComponent<WallCliningSupport>();
        k.motor->setGravityActive(false);
        frames(2);
    }
    /// A start of a cling as the kit reports it, facing `side` ('R' or 'L').
    void clingOn(char side) {
        k.character->face(side == 'R' ? FacingSide::Right : FacingSide::Left);
        WallClingAbility::clingStartedEvent.raise();
    }
    KitCharacter k;
    WallCliningSupport* support = nullptr;
};

struct ClingSequence {
    int maxOneSideJump;
    std::string sides;
    /// index of the cling that switches clinging off, or -1 for never
    int lockedAt;
};

TEST_F(ClingCountTest, ASameSideClingPastTheLimitSwitchesClingingOffAndAlternatingNeverDoes) {
    const std::vector<ClingSequence> table = {
        {1, "RR", 1},  {1, "LL", 1},    {1, "RLRLRLRL", -1}, {1, "RLL", 2},  {2, "RR", -1},
        {2, "RRR", 2}, {2, "RLRL", -1}, {2, "RLLL", 2},      {2, "RLRR", 3},
    };
    for (const ClingSequence& row : table) {
        SCOPED_TRACE("MaxOneSideJump " + std::to_string(row.maxOneSideJump) + ", " + row.sides);
        support->ResetJumps();
        support->MaxOneSideJump = row.maxOneSideJump;
        int lockedAt = -1;
        for (size_t i = 0; i < row.sides.size(); ++i) {
            clingOn(row.sides[i]);
            if (lockedAt < 0 && !k.cling->abilityPermitted) lockedAt = static_cast<int>(i);
            seconds(0.35);  // past the cool-down
        }
        EXPECT_EQ(lockedAt, row.lockedAt);
        EXPECT_EQ(support->walljumps, static_cast<int>(row.sides.size()));
        EXPECT_EQ(support->LastCliningDirection, row.sides.back() == 'R' ? 1 : -1);
    }
}

TEST_F(ClingCountTest, AClingWithinTheCoolDownIsNotCountedAndCannotLock) {
    clingOn('R');
    seconds(0.25);
    clingOn('R');
    EXPECT_EQ(support->walljumps, 1);
    EXPECT_TRUE(k.cling->abilityPermitted);
    seconds(0.1);
    clingOn('R');
    EXPECT_EQ(support->walljumps, 2);
    EXPECT_FALSE(k.cling->abilityPermitted);
}

TEST_F(ClingCountTest, GrippingClearsTheCountsAndPermitsClingingAgain) {
    clingOn('R');
    seconds(0.35);
    clingOn('R');
    ASSERT_FALSE(k.cling->abilityPermitted);
    GameObject& point = object("Grip");
    point.transform().setPosition(k.object->transform().position() + Vec3{0.0f, 0.6f, 0.0f});
    point.addComponent<GripPoint>();
    for (int i = 0; i < 30 && !k.grip->isGripping(); ++i) frames(1);
    ASSERT_TRUE(k.grip->isGripping());
    frames(1);
    EXPECT_EQ(support->walljumps, 0);
    EXPECT_EQ(support->LastCliningDirection, 0);
    EXPECT_TRUE(k.cling->abilityPermitted);
}

TEST_F(ClingCountTest, ADisabledOrHiddenSupportIgnoresClings) {
    support->setEnabled(false);
    clingOn('R');
    support->setEnabled(true);
    k.object->setActive(false);
    clingOn('R');
    k.object->setActive(true);
    EXPECT_EQ(support->walljumps, 0);
}

TEST_F(ClingCountTest, LandingAfterClingsPushesDownOnceAndClearsTheLock) {
    clingOn('R');
    seconds(0.35);
    clingOn('R');
    ASSERT_FALSE(k.cling->abilityPermitted);
    solidEdges("Floor", -3.0f, -1.0f, 3.0f, k.feet().y);
    k.motor->setGravityActive(true);
    for (int i = 0; i < 10 && support->walljumps > 0; ++i) frames(1);
    EXPECT_EQ(support->walljumps, 0);
    EXPECT_TRUE(k.cling->abilityPermitted);
    EXPECT_FLOAT_EQ(k.motor->externalForce().y, -5.0f);
    frames(1);
    EXPECT_FLOAT_EQ(k.motor->externalForce().y, 0.0f) << "the push is given once";
}

/// A tall wall to the right whose top is a "Corner" piece, at the height the character's jump clings.
class CornerHangTest : public KitFixture {
protected:
    // The corner ray, 0.8 above the character and pointing down and forward, meets the piece's top.
    static constexpr float kCornerTop = 4.0f;
    static constexpr float kCornerCentreY = kCornerTop - 0.1f;
    static constexpr float kHangY = kCornerCentreY - 0.8f;

    void SetUp() override {
        KitFixture::SetUp();
        tiledFloor(-10, 10);
        // The piece is narrow and at the wall's edge: the hang holds only within 0.5 of its position.
        solidEdges("Wall", 2.0f, 0.0f, 3.0f, kCornerTop - 0.2f);
        solidEdges("WallTop", 2.4f, kCornerTop - 0.2f, 3.0f, kCornerTop);
        corner = &solidEdges("Corner", 2.0f, kCornerTop - 0.2f, 2.4f, kCornerTop, "Ground", "Corner");
        k = spawnCharacter({0.0f, 0.0f});
        support = &k.object->addComponent<WallCliningSupport>();
        support->CorenersMask = LayerMask::of({"Ground"});
    }
    void start() { frames(2); }
    void jumpToTheCorner() {
        hold(Action::Right);
        hold(Action::Jump);
        for (int i = 0; i < 120 && !support->CollideWithStopper; ++i) frames(1);
        release(Action::Jump);
        ASSERT_TRUE(support->CollideWithStopper);
        seconds(0.5);
        ASSERT_NEAR(k.position().y, kHangY, 1e-4f);
    }
    /// Height gained in the few frames after `letGo` is pressed for one frame at the hang.
    float letGoWith(Action letGo) {
        if (letGo == Action::Left) release(Action::Right);
        hold(letGo);
        frames(1);
        release(letGo);
        frames(4);
        return k.position().y - kHangY;
    }
    KitCharacter k;
    WallCliningSupport* support = nullptr;
    GameObject* corner = nullptr;
};

TEST_F(CornerHangTest, AClingAtACornerHangsTheCharacterUnderItWhileItPushesTowardTheWall) {
    start();
    jumpToTheCorner();
    const float x = k.position().x;
    EXPECT_FLOAT_EQ(k.cling->slowFactor, 0.01f);
    seconds(2.0);
    EXPECT_TRUE(k.cling->isClinging());
    EXPECT_TRUE(support->CollideWithStopper);
    EXPECT_NEAR(k.position().y, kHangY, 1e-4f) << "pinned 0.8 under the corner piece";
    EXPECT_FLOAT_EQ(k.position().x, x);
}

TEST_F(CornerHangTest, PushingDownLetsGoWithAJumpAndRestoresTheSlowFactor) {
    const float slowFactor = k.cling->slowFactor;
    start();
    jumpToTheCorner();
    EXPECT_GT(letGoWith(Action::Down), 0.3f) << "jumped off";
    EXPECT_FALSE(support->CollideWithStopper);
    EXPECT_FLOAT_EQ(k.cling->slowFactor, slowFactor);
    EXPECT_FALSE(k.cling->isClinging());
}

// The kit handles jump and away input itself before the support's update sees them: its wall jump or
// its release ends the cling, and the hang flag is kept until the next clinging frame.
TEST_F(CornerHangTest, JumpAtTheHangIsTheKitsWallJumpAndAwayDropsOff) {
    start();
    jumpToTheCorner();
    EXPECT_GT(letGoWith(Action::Jump), 0.3f) << "jumped off";
    EXPECT_FALSE(k.cling->isClinging());
    EXPECT_TRUE(support->CollideWithStopper);
}

TEST_F(CornerHangTest, PushingAwayEndsTheClingThroughTheKit) {
    start();
    jumpToTheCorner();
    EXPECT_LT(letGoWith(Action::Left), 0.0f) << "dropped";
    EXPECT_FALSE(k.cling->isClinging());
    EXPECT_TRUE(support->CollideWithStopper);
}

TEST_F(CornerHangTest, ACornerPieceDestroyedUnderTheHangLetsGoWithAJump) {
    const float slowFactor = k.cling->slowFactor;
    start();
    jumpToTheCorner();
    destroy(*corner);
    frames(5);
    EXPECT_FALSE(support->CollideWithStopper);
    EXPECT_FLOAT_EQ(k.cling->slowFactor, slowFactor);
    EXPECT_GT(k.position().y, kHangY + 0.3f) << "jumped off";
}

TEST_F(CornerHangTest, ACornerFoundTooFarToTheSideIsLetGoInTheSameFrame) {
    // The piece's edge is at the wall, its position 0.5 or more from the character.
    corner->transform().setPosition({2.5f, kCornerCentreY, 0.0f});
    corner->getComponent<BoxCollider2D>()->size = {1.0f, 0.2f};
    start();
    hold(Action::Right);
    hold(Action::Jump);
    bool clung = false;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        clung = clung || k.cling->isClinging();
        EXPECT_FALSE(support->CollideWithStopper) << "seen hanging at the end of frame " << i;
    }
    EXPECT_TRUE(clung);
}

TEST_F(CornerHangTest, ALevelWhoseSlowFactorIsTheHangsOwnNeverPinsTheHeight) {
    k.cling->slowFactor = 0.01f;
    start();
    hold(Action::Right);
    hold(Action::Jump);
    for (int i = 0; i < 120 && !support->CollideWithStopper; ++i) frames(1);
    ASSERT_TRUE(support->CollideWithStopper);
    seconds(1.0);
    EXPECT_GT(k.position().y, kHangY + 0.1f);
}

}  // namespace
}  // namespace tenacts::testing
