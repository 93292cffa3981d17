// SPDX-License-Identifier: MIT
// What presses on the character and what pushes it: the motor never ends a move inside a solid and
// feels every frame of a press from above.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/MovingPlatform.h"
#include "support/KitScene.h"

namespace tenacts::testing {
namespace {

/// Moves an object's transform directly by `perStep` on every physics step, as a wind zone or a carried
/// box does.
class StepPusher : public Component {
public:
    Ref<Transform> target;
    Vec2 perStep;
    void onStart() override { startRoutine(push()); }

private:
    // Moves the transform without going through the motor's speed, so the motor has to notice the
    // displacement by itself. The loop has no end of its own, and a target that is gone just skips
    // the push.
    Routine push() {
        for (;;) {
            co_await NextPhysicsStep{};
            if (Transform* t = target.get()) t->translate({perStep.x, perStep.y, 0.0f}, Space::World);
        }
    }
};

class MotorPushes : public KitFixture {};

TEST_F(MotorPushes, APushOfTheTransformStopsAtTheWallsFace) {
    struct Case {
        const char* what;
        Vec2 perStep;
        double seconds;
    };
    const float half = KitCharacter::kColliderSize.x * 0.5f;
    // The wind moves 0.04 per step. At 0.02 s a step, 3 s give 150 steps and 6 units, well past
    // the wall at 2.5. The other cases move half the collider's width at once, so a single step
    // can carry the character deep into the wall.
    for (const Case c : {Case{"a wind of 2 u/s", {2.0f * 0.02f, 0.0f}, 3.0},
                         Case{"half the width per step, rightward", {half, 0.0f}, 1.0},
                         Case{"half the width per step, leftward", {-half, 0.0f}, 1.0}}) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's floor, wall and character. Pointers from that case are not
        // valid after this.
        engine.clear();
        tiledFloor(-8, 8);
        const bool right = c.perStep.x > 0.0f;
        // A wall two units thick, its face 2.5 units from the character.
        if (right) {
            solidEdges("Wall", 2.5f, 0.0f, 4.5f, 4.0f);
        } else {
            solidEdges("Wall", -4.5f, 0.0f, -2.5f, 4.0f);
        }
        KitCharacter k = spawnCharacter({0.0f, 0.0f});
        frames(2);
        auto& pusher = object("Wind").addComponent<StepPusher>();
        pusher.target = k.object->transform();
        pusher.perStep = c.perStep;
        const int count = static_cast<int>(c.seconds * 60.0);
        for (int i = 0; i < count; ++i) {
            frames(1);
            if (right) {
                // Checked on each frame, because a check at the end would miss a character that
                // enters the wall and is pushed out again.
                ASSERT_LE(k.motor->boundsMax().x, 2.5f + 1e-4f) << "frame " << i;
            } else {
                ASSERT_GE(k.motor->boundsMin().x, -2.5f - 1e-4f) << "frame " << i;
            }
            ASSERT_NEAR(k.feet().y, 0.0f, 1e-4f) << "frame " << i;
        }
        // The checks in the loop would also pass for a character that stopped short. This one
        // requires it to have reached the face.
        EXPECT_NEAR(right ? k.motor->boundsMax().x : k.motor->boundsMin().x, right ? 2.5f : -2.5f, 1e-3f);
        EXPECT_TRUE(right ? k.motor->collisionState().isCollidingRight
                          : k.motor->collisionState().isCollidingLeft);
    }
}

TEST_F(MotorPushes, APushIntoTheGroundOrTheCeilingIsUndoneAtOnce) {
    tiledFloor(-3, 3);
    solidEdges("Ceiling", -3.0f, 1.6f, 3.0f, 2.6f);  // 0.35 above the head
    KitCharacter k = spawnCharacter({0.0f, 0.0f});
    frames(3);
    // Downward, 0.3 would sink the feet into the floor. Upward, 0.5 is more than the gap of 0.35
    // and would put the head 0.15 into the ceiling.
    for (const float push : {-0.3f, 0.5f}) {
        SCOPED_TRACE(push);
        k.object->transform().translate({0.0f, push, 0.0f}, Space::World);
        frames(1);
        EXPECT_GE(k.feet().y, -1e-4f);
        EXPECT_LE(k.motor->boundsMax().y, 1.6f + 1e-4f);
        // Time to fall back to the floor after the upward push.
        frames(30);
        EXPECT_NEAR(k.feet().y, 0.0f, 1e-4f);
    }
}

TEST_F(MotorPushes, WhatPressesOnTheHeadReadsOnEveryFrameAndNeverPushesIntoTheGround) {
    struct Case {
        const char* what;
        bool box;
        float platformBottom;  // where a descending platform stops (the head is at 1.25)
    };
    // In the last case the platform stops 0.2 below the head's normal height. There is no room for
    // both, so overlap with the platform is accepted and overlap with the ground is not.
    for (const Case c : {Case{"a dynamic box resting on the head", true, 0.0f},
                         Case{"a platform coming down onto the head", false, 1.25f},
                         Case{"a platform squeezing the character against the ground", false, 1.05f}}) {
        SCOPED_TRACE(c.what);
        engine.clear();
        tiledFloor(-4, 4);
        KitCharacter k = spawnCharacter({0.0f, 0.0f});
        GameObject* presser = nullptr;
        if (c.box) {
            presser = &solidEdges("Box", -0.5f, 2.0f, 0.5f, 3.0f, "Ground", "Box");
            presser->addComponent<Rigidbody2D>();
        } else {
            presser = &solidEdges("Crusher", -1.5f, 3.0f, 1.5f, 3.5f, "MovingPlatform", "Untagged");
            auto& mover = presser->addComponent<MovingPlatform>();
            // The way points are offsets from the platform's place, whose bottom is at 3. For a
            // stop at 1.25 the second is -1.75, reached in about 0.9 s at 2 units per second,
            // which leaves most of the 240 frames for pressing.
            mover.wayPoints = {{0.0f, 0.0f}, {0.0f, c.platformBottom - 3.0f}};
            mover.speed = 2.0f;
            mover.waitTime = 10.0f;
            mover.cycle = PathCycle::OnlyOnce;
        }
        int pressing = 0;
        int readAbove = 0;
        int readBelow = 0;
        for (int i = 0; i < 240; ++i) {
            frames(1);
            ASSERT_GE(k.feet().y, -1e-4f) << "pushed into the ground on frame " << i;
            const float bottom = presser->getComponent<Collider2D>()->boundsMin().y;
            // Frames before contact are not counted. The 0.02 leaves room for a small gap between
            // two touching colliders.
            if (bottom > k.motor->boundsMax().y + 0.02f) continue;  // not on the head yet
            ++pressing;
            readAbove += k.motor->collisionState().isCollidingAbove ? 1 : 0;
            readBelow += k.motor->collisionState().isCollidingBelow ? 1 : 0;
        }
        // Without this, a presser that did not arrive would pass the two comparisons below as 0
        // equal to 0.
        EXPECT_GT(pressing, 120);
        EXPECT_EQ(readAbove, pressing);
        EXPECT_EQ(readBelow, pressing);
        EXPECT_EQ(k.motor->lastObjectAbove(), presser);
        EXPECT_NEAR(k.feet().y, 0.0f, 1e-4f);
        // Holds just for the platform that stops at head height. The box case carries 0 here and
        // the squeezing platform 1.05, so both are left out.
        if (c.platformBottom >= 1.25f) {
            EXPECT_LE(k.motor->boundsMax().y, presser->getComponent<Collider2D>()->boundsMin().y + 1e-3f)
                << "nor into what presses on it, where there is room";
        }
    }
}

TEST_F(MotorPushes, AJumpThatClipsACeilingCornerSlidesAroundIt) {
    struct Case {
        const char* what;
        float overlap;  // how far the ceiling reaches across the head from the left
        bool slides;
    };
    // The cases bracket the motor's limit for slipping past a corner: an overlap of 0.15 is still
    // avoided, one of 0.2 is a plain hit.
    for (const Case c : {Case{"clipped by 0.1", 0.1f, true}, Case{"clipped by 0.15", 0.15f, true},
                         Case{"under it by 0.2", 0.2f, false}}) {
        SCOPED_TRACE(c.what);
        engine.clear();
        tiledFloor(-4, 4);
        KitCharacter k = spawnCharacter({0.0f, 0.0f});
        const float left = -KitCharacter::kColliderSize.x * 0.5f;
        // The underside is at 2.0 and the head at 1.25, so the head meets the corner after rising
        // 0.75. The ceiling reaches in from the left, so the way out is to the right.
        solidEdges("Ceiling", left - 2.0f, 2.0f, left + c.overlap, 2.5f);
        frames(2);
        const float x0 = k.position().x;
        hold(Action::Jump);
        float highest = 0.0f;
        for (int i = 0; i < 30; ++i) {
            frames(1);
            // The peak is kept because the character may already be falling again by the last
            // frame.
            highest = std::max(highest, k.motor->boundsMax().y);
        }
        release(Action::Jump);
        if (c.slides) {
            EXPECT_GT(highest, 2.5f) << "went up past the ceiling";
            EXPECT_NEAR(k.position().x - x0, c.overlap, 0.01f) << "moved aside just enough";
        } else {
            EXPECT_NEAR(highest, 2.0f, 1e-3f);
            // Exact equality: a blocked jump must not shift the character sideways at all.
            EXPECT_EQ(k.position().x, x0);
        }
    }
}

}  // namespace
}  // namespace tenacts::testing
