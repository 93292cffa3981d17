// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/FallingBricks.h"
#include "objects/FallingSpikes.h"
#include "objects/MovingObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenAnimation.h"
#include "support/TimedObjectsFixture.h"

namespace tenacts::testing {
namespace {

// ---------------------------------------------------------------------------------------------------- brick

struct Brick {
    Ref<FallingBricks> brick;
    Ref<BoxCollider2D> solid;
    Ref<Transform> body;
    Ref<MeshRenderer> render;
    Ref<GameObject> player;

    float alpha() const { return render->material().color.a; }
};

class BrickTest : public TimedObjectsFixture {
protected:
    static constexpr Color kStone{0.6f, 0.5f, 0.4f, 1.0f};

    /// A 2 × 0.5 brick whose top is at y = 0, its trigger reaching 0.1 above, and the player standing on it.
    Brick brick() {
        Brick b;
        level([&b] {
            GameObject& go = box("Brick", {0.0f, -0.2f}, {2.0f, 0.7f}, true, "Untagged", "Trigger");
            GameObject& body = child(go, "Body");
            body.transform().setLocalPosition({0.0f, -0.05f, 0.0f});
            body.setLayer(Layers::nameToLayer("Ground"));
            auto& solid = body.addComponent<BoxCollider2D>();
            solid.size = {2.0f, 0.5f};
            auto& render = body.addComponent<MeshRenderer>();
            render.setTint(kStone);
            auto& anim = body.addComponent<TweenAnimation>();
            anim.playOnEnable = false;
            TweenTrack drop;
            drop.duration = 1.0f;
            drop.to = {0.0f, -6.0f, 0.0f};
            drop.relative = true;
            anim.tracks.push_back(drop);

            auto& brick = go.addComponent<FallingBricks>();
            brick.Collider = solid;
            brick.BrickAnim = anim;
            brick.MaxTime = 1.0f;
            brick.Renderer = render;
            b = Brick{brick, solid, body.transform(), render, player({0.0f, 0.5f})};
        });
        return b;
    }
    /// Adds the sound the bricks play to the scene's sound table.
    void withBrickSound() {
        scene.sounds->Audios.push_back(audio{"balling_block", clip("balling_block"), 1.0f, 1.0f});
    }
};

TEST_F(BrickTest, FallsMaxTimeAfterTheFirstContactEvenIfThePlayerLeavesAndComesBackToFadeInToOpaque) {
    Brick b = brick();
    withBrickSound();
    ticksUntil([&b] { return b.brick->isFalling(); });
    ASSERT_TRUE(b.brick->isFalling());
    place(*b.player, {10.0f, 0.5f});  // stepping off does not cancel the fall

    ticks(kPerSecond - 1);
    EXPECT_TRUE(b.solid->enabled());
    EXPECT_EQ(playedCount("balling_block"), 0);
    ticks(1);
    EXPECT_FALSE(b.solid->enabled());
    EXPECT_EQ(playedCount("balling_block"), 1);
    ticks(kPerSecond / 2);
    EXPECT_LT(b.body->localPosition().y, -2.0f);
    EXPECT_EQ(Physics2D::overlapPoint({0.0f, -0.25f}), nullptr);

    // Fallen for the default 2 s, then back at its place, transparent, and fading in for 5 s of frames.
    ticks(2 * kPerSecond - kPerSecond / 2 - 1);
    EXPECT_FALSE(b.solid->enabled());
    ticks(1);
    EXPECT_TRUE(b.solid->enabled());
    EXPECT_FALSE(b.brick->isFalling());
    EXPECT_EQ(b.body->localPosition(), Vec3::zero());
    float previous = b.alpha();
    EXPECT_LT(previous, 0.01f);
    const int fade = ticksUntil([&] {
        EXPECT_GE(b.alpha(), previous);
        previous = b.alpha();
        return b.brick->runningRoutineCount() == 0;
    });
    // Each frame blends what is left toward opaque by the fraction reached, so it looks solid well before
    // the end; the last step lands on exactly 1.
    EXPECT_NEAR(fade, 5 * kPerSecond, 1);
    EXPECT_EQ(b.alpha(), 1.0f);
    EXPECT_EQ(b.render->material().color, kStone);
    EXPECT_EQ(playedCount("balling_block"), 1);
}

TEST_F(BrickTest, IgnoresContactsUntilItsResetAndThenCountsAgainWhileStillFadingIn) {
    Brick b = brick();
    const int first = ticksUntil([&b] { return b.brick->isFalling(); });
    // The player stays in the trigger all along (the test's player is not moved by the fall).
    const int reset = ticksUntil([&b] { return !b.brick->isFalling(); });
    EXPECT_EQ(reset, 3 * kPerSecond);
    ticks(1);
    EXPECT_TRUE(b.brick->isFalling());
    EXPECT_LT(b.alpha(), 0.1f);
    const int refall = ticksUntil([&b] { return !b.solid->enabled(); });
    EXPECT_EQ(refall, kPerSecond);
    EXPECT_LT(b.alpha(), 1.0f);
    EXPECT_GT(first, 0);
}

// ---------------------------------------------------------------------------------------------------- spike

struct SpikeRig {
    Ref<FallingSpikes> spike;
    Ref<MeshRenderer> render;
    Ref<BoxCollider2D> colider;
    Ref<GameObject> damage;
    Ref<GameObject> player;

    bool armed() const { return render->enabled() && colider->enabled() && damage->activeSelf(); }
    bool spent() const { return !render->enabled() && !colider->enabled() && !damage->activeSelf(); }
};

class SpikeTest : public TimedObjectsFixture {
protected:
    static constexpr Vec2 kUnder{0.0f, -3.0f};
    static constexpr Vec2 kAway{12.0f, -3.0f};

    /// A spike hanging at (0, 0) over a 2 × 6 trigger below it, pointing its drop straight down.
    SpikeRig spike() {
        SpikeRig s;
        level([&s] {
            GameObject& go = box("SpikeZone", {0.0f, -3.0f}, {2.0f, 6.0f}, true, "Untagged", "Trigger");
            GameObject& rest = child(go, "Resting");
            rest.transform().setLocalPosition({0.0f, 3.0f, 0.0f});
            s.render = rest.addComponent<MeshRenderer>();
            s.colider = rest.addComponent<BoxCollider2D>();
            s.colider->size = {0.4f, 0.6f};
            s.damage = child(rest, "Damage");
            GameObject& direction = child(go, "Direction");
            direction.transform().setLocalPosition({0.0f, 2.8f, 0.0f});
            direction.transform().setLocalEulerAngles({0.0f, 0.0f, 180.0f});

            GameObject& falling = GameObject::create("Falling");
            falling.addComponent<MovingObject>();
            falling.setActive(false);

            auto& spike = go.addComponent<FallingSpikes>();
            spike.Render = s.render;
            spike.Spike = TemplateRef{"falling", falling};
            spike.SpikeDirection = direction.transform();
            spike.Speed = 8.0f;
            spike.Delay = 1.5f;
            spike.Colider = s.colider;
            spike.DamageObject = s.damage;
            s.spike = spike;
            s.player = player(kAway);
        });
        ticks(1);
        return s;
    }
    /// Falling copies in the level.
    int falling() const { return countActive("Falling"); }
};

TEST_F(SpikeTest, DropsAMovingCopyHalfASecondAfterThePlayerEntersAndIsSpentUntilItReArms) {
    SpikeRig s = spike();
    place(*s.player, kUnder);
    ticks(1);  // the entry
    EXPECT_TRUE(s.spike->isSpent());
    ticks(kPerSecond / 2 - 1);
    EXPECT_TRUE(s.armed());
    EXPECT_EQ(falling(), 0);
    ticks(1);
    EXPECT_TRUE(s.spent());
    ASSERT_EQ(falling(), 1);

    const GameObject* copy = nullptr;
    for (const auto& o : engine.objects()) {
        if (o->name() == "Falling" && o->activeSelf()) copy = o.get();
    }
    ASSERT_NE(copy, nullptr);
    const MovingObject& flight = *copy->getComponent<MovingObject>();
    EXPECT_FLOAT_EQ(flight.Speed, 8.0f);
    EXPECT_FLOAT_EQ(flight.Delay, 1.5f);
    EXPECT_NEAR(copy->transform().position().y, -0.2f, 1e-4f);
    EXPECT_NEAR(copy->transform().up().y, -1.0f, 1e-4f);
    ticks(kPerSecond / 2);
    EXPECT_LT(copy->transform().position().y, -3.0f);

    // The copy's lifetime ends it; the player still under the spike keeps it spent.
    ticks(3 * kPerSecond);
    EXPECT_EQ(falling(), 0);
    EXPECT_TRUE(s.spent());
}

TEST_F(SpikeTest, ReArmsThreeSecondsAfterThePlayerLeavesWhetherBeforeOrAfterTheShot) {
    for (const int leaveAfter : {kPerSecond / 5, 2 * kPerSecond}) {
        SCOPED_TRACE("left after " + std::to_string(leaveAfter) + " frames");
        SpikeRig s = spike();
        place(*s.player, kUnder);
        ticks(leaveAfter);
        place(*s.player, kAway);
        ticks(1);  // the exit
        bool shot = s.spent();
        const int rearm = ticksUntil([&s, &shot] {
            shot = shot || s.spent();
            return !s.spike->isSpent();
        });
        EXPECT_EQ(rearm, 3 * kPerSecond);
        EXPECT_TRUE(shot);  // leaving during the aim does not stop the drop
        EXPECT_TRUE(s.armed());
    }
}

TEST_F(SpikeTest, ANewTouchOrExitBeforeTheReArmChangesNothingAndTheReArmedSpikeFiresAgain) {
    SpikeRig s = spike();
    place(*s.player, kUnder);
    ticks(kPerSecond);
    ASSERT_TRUE(s.spent());
    place(*s.player, kAway);
    ticks(1);  // exit: the re-arm is due 3 s from here

    ticks(kPerSecond);
    place(*s.player, kUnder);  // back in: nothing, the spike is spent
    ticks(kPerSecond / 2);
    place(*s.player, kAway);  // out again: no second wait
    ticks(kPerSecond / 2);
    EXPECT_TRUE(s.spent());
    ticks(kPerSecond - 1);
    EXPECT_TRUE(s.spent());
    ticks(1);
    EXPECT_TRUE(s.armed());

    place(*s.player, kUnder);
    ticks(1 + kPerSecond / 2);
    EXPECT_TRUE(s.spent());
    EXPECT_EQ(falling(), 1);
}

}  // namespace
}  // namespace tenacts::testing
