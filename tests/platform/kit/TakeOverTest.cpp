// SPDX-License-Identifier: MIT
// Something takes the character over (a launcher disables it) and hands it back.
#include <gtest/gtest.h>

#include "support/KitScene.h"

namespace tenacts::testing {
namespace {

/// A launcher as the game builds one: made after the character, so it runs after it in each frame.
/// While holding the character (character and motor disabled) it keeps it at its seat; the jump button
/// fires it upward.
class Launcher : public Component {
public:
    Ref<PlatformerCharacter> character;
    Vec3 seat;
    float launchSpeed = 6.0f;
    bool holding = false;

    void take() {
        holding = true;
        character->setEnabled(false);
        character->motor()->setEnabled(false);
    }
    void onUpdate() override {
        if (!holding) return;
        character->transform().setPosition(seat);
        if (!character->linkedInput()->jumpButtonDown()) return;
        holding = false;
        character->motor()->setEnabled(true);
        character->setEnabled(true);
        character->motor()->setForce({0.0f, launchSpeed});
    }
};

class TakeOver : public KitFixture {
protected:
    Launcher& launcherFor(KitCharacter& k, Vec3 seat) {
        auto& l = object("Cannon").addComponent<Launcher>();
        l.character = k.character;
        l.seat = seat;
        return l;
    }
};

TEST_F(TakeOver, TheJumpPressThatFiresALauncherDoesNotAlsoJump) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "button held after the press" : "a tap");
        engine.clear();
        tiledFloor(-4, 4);
        KitCharacter k = spawnCharacter({0.0f, 0.0f});
        frames(3);
        Launcher& cannon = launcherFor(k, {0.0f, 4.0f, 0.0f});
        frames(1);
        cannon.take();
        frames(10);
        hold(Action::Jump);
        frames(1);  // fired at the end of this frame
        ASSERT_FALSE(cannon.holding);
        if (!held) release(Action::Jump);
        frames(1);
        // Only the launch and one frame of gravity: no air jump on top.
        EXPECT_NEAR(k.motor->speed().y, 6.0f - 40.0f * kFrame, 0.05f);
        frames(5);
        EXPECT_LT(k.motor->speed().y, 6.0f);
        release(Action::Jump);
    }
}

TEST_F(TakeOver, TheAnimatorReadsThePresentOnTheFirstFrameAfterwards) {
    tiledFloor(-4, 4);
    KitCharacter k = spawnCharacter({0.0f, 0.0f});
    frames(3);
    ASSERT_TRUE(k.character->animatorBool("Grounded"));
    Launcher& cannon = launcherFor(k, {0.0f, 4.0f, 0.0f});
    frames(1);
    cannon.take();
    frames(10);  // held up in the air, the values of the moment it was taken stay
    EXPECT_TRUE(k.character->animatorBool("Grounded"));
    hold(Action::Jump);
    frames(1);
    release(Action::Jump);
    // Read at once, before the character's next frame (an end-of-frame check of the launcher's).
    EXPECT_FALSE(k.character->animatorBool("Grounded"));
    EXPECT_FALSE(k.character->animatorBool("Idle"));
    EXPECT_FALSE(k.motor->isGrounded());

    // And back on the ground: a take-over that ends standing reads standing at once.
    seconds(1.5);
    ASSERT_TRUE(k.motor->isGrounded());
    cannon.seat = k.object->transform().position();
    cannon.take();
    k.character->setAnimatorBool("Grounded", false);  // as any stale value
    frames(3);
    tap(Action::Jump);
    EXPECT_FALSE(cannon.holding);
    EXPECT_TRUE(k.motor->isGrounded());
    EXPECT_TRUE(k.character->animatorBool("Grounded")) << "launched, but still on the ground this frame";
}

}  // namespace
}  // namespace tenacts::testing
