// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "support/KitScene.h"

namespace tenacts {
namespace {

class JumpBufferAtLanding : public testing::KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        tiledFloor(-20, 20);
        k = spawnCharacter({0.0f, 0.0f});
        frames(2);
    }
    /// Frames from now until the character is on the ground again.
    int framesToLanding() {
        int n = 0;
        while (!k.motor->isGrounded() && n < 600) {
            frames(1);
            ++n;
        }
        return n;
    }
    testing::KitCharacter k;
};

// After both jumps are spent, a press a few frames before touching down is the next jump, taken on the
// landing frame, as a player who presses early expects.
TEST_F(JumpBufferAtLanding, APressJustBeforeLandingAfterADoubleJumpJumpsOnLanding) {
    auto doubleJump = [this] {
        tap(Action::Jump);
        frames(20);
        tap(Action::Jump);
        while (k.motor->speed().y > 0.0f) frames(1);  // falling again, no jump left
        ASSERT_EQ(k.jump->numberOfJumpsLeft(), 0);
    };
    doubleJump();
    const int fall = framesToLanding();
    frames(60);
    for (const int early : {1, 3, 5}) {
        SCOPED_TRACE(early);
        doubleJump();
        frames(fall - early);
        tap(Action::Jump);
        frames(early);
        EXPECT_GT(k.motor->speed().y, 5.0f);  // a full jump, started at the landing
        EXPECT_EQ(k.jump->numberOfJumpsLeft(), 1);
        framesToLanding();
        frames(60);
    }
}

// With an air jump left, a press in the air is that air jump, however close to the ground.
TEST_F(JumpBufferAtLanding, APressJustBeforeLandingWithAnAirJumpLeftIsTheAirJump) {
    tap(Action::Jump);
    while (k.motor->speed().y > 0.0f) frames(1);
    const int fall = framesToLanding();
    frames(60);
    tap(Action::Jump);
    while (k.motor->speed().y > 0.0f) frames(1);
    frames(fall - 3);
    tap(Action::Jump);
    EXPECT_GT(k.motor->speed().y, 5.0f);  // jumped in the air at once
    EXPECT_EQ(k.jump->numberOfJumpsLeft(), 0);
}

}  // namespace
}  // namespace tenacts
