// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "objects/ActiveOnNear.h"
#include "objects/MovingTexture.h"
#include "objects/TransparentPlatform.h"
#include "objects/WinArea.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/tween/TweenAnimation.h"
#include "support/KitScene.h"
#include "support/TimedObjectsFixture.h"

namespace tenacts::testing {
namespace {

// ---------------------------------------------------------------------------------------------------- signs

struct Sign {
    Ref<ActiveOnNear> near;
    Ref<SpriteRenderer> sprite;
    // Sits on a child and is assigned to no field of the sign, so the sign can reach it only by
    // gathering its children's texts.
    Ref<TextRenderer> line;
    Ref<TextRenderer> extra;
    Ref<MeshRenderer> board;
    Ref<TweenAnimation> anim;
    Ref<GameObject> player;

    // Not the opposite of hidden(): when some parts are on and others off, both return false. That
    // happens in the CantActive test, where the sprite and the extra text end up off while the
    // line stays on.
    bool shown() const { return sprite->enabled() && line->enabled() && extra->enabled(); }
    bool hidden() const { return !sprite->enabled() && !line->enabled() && !extra->enabled(); }
};

class SignTest : public TimedObjectsFixture {
protected:
    // The centre of the trigger, which reaches 1.5 units each way; the other position is far
    // beyond that, so one move between them is a clear entry or exit.
    static constexpr Vec2 kInside{0.0f, 0.0f};
    static constexpr Vec2 kOutside{10.0f, 0.0f};

    /// A sign with a sprite, a text on a child, one more text, a board and a reveal animation, hiding 1 s
    /// after the player leaves its 3 × 3 trigger.
    Sign sign(bool startActive = false, bool cantActive = false) {
        Sign s;
        // The callback fills the local Sign by reference, so the handles are ready when the tick
        // below runs.
        level([&s, startActive, cantActive] {
            GameObject& go = box("Sign", {0.0f, 0.0f}, {3.0f, 3.0f}, true, "Untagged", "Trigger");
            s.sprite = go.addComponent<SpriteRenderer>();
            s.board = go.addComponent<MeshRenderer>();
            // An opaque colour unlike the transparent white that hiding sets, so a test can tell
            // an untouched board from a hidden one.
            s.board->setTint(Color(0.2f, 0.3f, 0.4f, 1.0f));
            s.anim = go.addComponent<TweenAnimation>();
            // Leaves starting the animation to the sign; otherwise elapsed() would say nothing
            // about reveals.
            s.anim->playOnEnable = false;
            TweenTrack grow;
            grow.property = TweenProperty::Scale;
            // Longer than the two to four seconds over which the tests compare elapsed(), so the
            // time is still growing when they read it.
            grow.duration = 5.0f;
            grow.from = {0.5f, 0.5f, 1.0f};
            grow.to = {1.0f, 1.0f, 1.0f};
            s.anim->tracks.push_back(grow);
            s.line = child(go, "Line").addComponent<TextRenderer>();
            s.extra = child(go, "Extra").addComponent<TextRenderer>();
            auto& near = go.addComponent<ActiveOnNear>();
            near.Render = s.sprite;
            near.Anim = s.anim;
            near.txt = s.extra;
            near.Rend = s.board;
            near.Delay = 1.0f;
            near.StartActive = startActive;
            near.CantActive = cantActive;
            s.near = near;
            // The player starts outside, so the state after the first tick comes from StartActive
            // alone.
            s.player = player(kOutside);
        });
        ticks(1);
        return s;
    }
};

TEST_F(SignTest, HidesAtFirstOrShowsWhenAuthoredToAndGathersItsChildrensTexts) {
    for (const bool startActive : {false, true}) {
        SCOPED_TRACE(startActive ? "StartActive" : "hidden at start");
        Sign s = sign(startActive);
        EXPECT_EQ(s.near->isRevealed(), startActive);
        EXPECT_EQ(s.shown(), startActive);
        EXPECT_EQ(s.hidden(), !startActive);
        // Both child texts are gathered, including the one also assigned to txt, and they come in
        // the order in which the children were made.
        ASSERT_EQ(s.near->MoreRendersRender.size(), 2u);
        EXPECT_EQ(s.near->MoreRendersRender[0].get(), s.line.get());
        EXPECT_EQ(s.board->material().color == Color(1.0f, 1.0f, 1.0f, 0.0f), !startActive);
    }
}

TEST_F(SignTest, AReturnDuringTheCoolDownDoesNotRevealAndTheHideComesDelayAfterTheExit) {
    // Frames counted from the entry: out at 0.5 s, back at 0.8 s (inside the 1.2 s cool-down).
    constexpr int kExit = kPerSecond / 2;
    // The multiplication has to come first: in integers 8 / 10 is 0.
    constexpr int kReturn = kPerSecond * 8 / 10;
    constexpr int kHide = kExit + kPerSecond;
    Sign s = sign();
    place(*s.player, kInside);
    ticks(1);
    EXPECT_TRUE(s.shown());
    EXPECT_TRUE(s.anim->isPlaying());
    // One tick has already passed for the entry, so this makes exactly kExit ticks inside.
    ticks(kExit - 1);
    place(*s.player, kOutside);
    ticks(kReturn - kExit);
    place(*s.player, kInside);
    ticks(1);
    const float animAtReturn = s.anim->elapsed();

    const int hiddenAfter = ticksUntil([&s] { return s.hidden(); });
    // The exit placed after tick kExit is noticed on the next one, and the hide follows one second
    // later, on tick kHide + 1. The count starts after tick kReturn + 1, which leaves kHide -
    // kReturn ticks, or 0.7 s.
    EXPECT_EQ(hiddenAfter, kHide - kReturn);  // with the player inside
    EXPECT_FALSE(s.near->isRevealed());
    EXPECT_EQ(s.board->material().color, Color(1.0f, 1.0f, 1.0f, 0.0f));
    // Two more seconds outlast the cool-down with the player still inside, so staying in the
    // trigger reveals nothing; it takes a new entry.
    ticks(2 * kPerSecond);
    EXPECT_TRUE(s.hidden());
    EXPECT_GT(s.anim->elapsed(), animAtReturn);  // never restarted by the blocked return
}

TEST_F(SignTest, TheAnimationRestartsOnlyOnTheFirstRevealAfterEachExit) {
    Sign s = sign();
    GameObject& other = player(kOutside);
    place(*s.player, kInside);
    ticks(2 * kPerSecond);  // past the cool-down
    place(other, kInside);
    ticks(1);  // a second entry without an exit
    // About 2 s have run since the first reveal. A restart by the second player would have put
    // this near zero.
    EXPECT_GT(s.anim->elapsed(), 1.9f);

    place(*s.player, kOutside);
    place(other, kOutside);
    // Long enough for both the 1 s Delay and the cool-down, so the next entry is free to reveal.
    ticks(2 * kPerSecond);
    ASSERT_TRUE(s.hidden());
    place(*s.player, kInside);
    ticks(1);
    EXPECT_TRUE(s.shown());
    // Without a restart the time would be about 4 s by now.
    EXPECT_LT(s.anim->elapsed(), 0.05f);
}

TEST_F(SignTest, ASignThatCannotRevealStaysHiddenButAnExitStillRunsTheHide) {
    Sign s = sign(false, true);
    // Read after the first tick, so it also holds whatever the start did to the board.
    const Color authored = s.board->material().color;
    place(*s.player, kInside);
    ticks(kPerSecond);
    EXPECT_FALSE(s.near->isRevealed());
    EXPECT_EQ(s.board->material().color, authored);
    place(*s.player, kOutside);
    // One tick to notice the exit, then the 1 s Delay.
    ticks(1 + kPerSecond);
    EXPECT_EQ(s.board->material().color, Color(1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_FALSE(s.sprite->enabled());
    EXPECT_FALSE(s.extra->enabled());
    EXPECT_TRUE(s.line->enabled());  // its children's texts were never gathered
}

// ------------------------------------------------------------------------------------------------ platforms

class FadingPlatformTest : public TimedObjectsFixture {
protected:
    static constexpr Color kBlue{0.2f, 0.4f, 0.9f, 1.0f};

    /// A platform at the origin whose trigger reaches `reach` units each way, and the player at `at`.
    Ref<TransparentPlatform> platform(float reach, Vec2 at) {
        Ref<TransparentPlatform> p;
        level([&p, reach, at] {
            // The box takes full sizes, so a reach of 4.6 makes a trigger 9.2 units wide.
            GameObject& go =
                box("Platform", {0.0f, 0.0f}, {2.0f * reach, 2.0f * reach}, true, "Untagged", "Trigger");
            auto& render = go.addComponent<MeshRenderer>();
            render.setTint(kBlue);
            auto& fading = go.addComponent<TransparentPlatform>();
            fading.Render = render;
            p = fading;
            player(at);
        });
        // The player may start inside the trigger. These ticks let the entry register and the
        // first colour be set, as tests read the alpha straight after this call.
        ticks(2);
        return p;
    }
    static float alpha(const TransparentPlatform& p) { return p.Render->material().color.a; }
    // Dereferences the search result, so the level must already hold an object tagged "Player".
    static GameObject& thePlayer() { return *GameObject::findWithTag("Player"); }
};

// The expected values between 3 and 6 units fit (distance - 3) / 6: 4.5 gives 0.25 and 6 gives
// 0.5. Nearer than 3 the alpha stays 0, and just past 6 it jumps to 1.
TEST_F(FadingPlatformTest, FadesByTheDistanceToThePlayerWithAStepToHalfAtSixUnits) {
    struct Case {
        float distance;
        float alpha;
    };
    // Starts within the 15-unit trigger but short of the 10 units at which the player is dropped,
    // so the platform follows them through all the cases.
    Ref<TransparentPlatform> p = platform(15.0f, {9.0f, 0.0f});
    for (const Case c : {Case{7.0f, 1.0f}, Case{6.0f, 0.5f}, Case{4.5f, 0.25f}, Case{3.0f, 0.0f},
                         Case{2.0f, 0.0f}, Case{6.01f, 1.0f}}) {
        SCOPED_TRACE("at " + std::to_string(c.distance));
        // Places the player along y although they started along x, so the distance is not measured
        // on one axis.
        place(thePlayer(), {0.0f, c.distance});
        ticks(1);
        EXPECT_NEAR(alpha(*p), c.alpha, 1e-5f);
        const Color now = p->Render->material().color;
        // With the alpha put back to 1 the colour equals the authored one, so fading leaves red,
        // green and blue alone.
        EXPECT_EQ(now.withAlpha(1.0f), kBlue);
    }
}

TEST_F(FadingPlatformTest, TenUnitsAwayDropsThePlayerAndTheColourStaysUntilTheyEnterAgain) {
    Ref<TransparentPlatform> p = platform(15.0f, {4.5f, 0.0f});
    EXPECT_FLOAT_EQ(alpha(*p), 0.25f);
    // Still inside the trigger, which reaches 15 units, so it is the distance that drops the
    // player here and not an exit.
    place(thePlayer(), {10.0f, 0.0f});
    ticks(1);
    EXPECT_FLOAT_EQ(alpha(*p), 1.0f);  // set on the frame that drops the player
    EXPECT_EQ(p->target(), nullptr);
    place(thePlayer(), {4.5f, 0.0f});  // still inside the trigger: not followed again
    ticks(5);
    EXPECT_FLOAT_EQ(alpha(*p), 1.0f);
}

TEST_F(FadingPlatformTest, LeavingTheTriggerFreezesTheColourUntilTheNextEntry) {
    Ref<TransparentPlatform> p = platform(4.6f, {4.5f, 0.0f});  // the trigger ends just past 4.5 units
    EXPECT_FLOAT_EQ(alpha(*p), 0.25f);
    place(thePlayer(), {5.2f, 0.0f});
    ticks(3);
    // At 5.2 units a followed player would give (5.2 - 3) / 6, about 0.37. The old 0.25 shows that
    // following has stopped.
    EXPECT_FLOAT_EQ(alpha(*p), 0.25f);
    EXPECT_EQ(p->target(), nullptr);
    place(thePlayer(), {4.0f, 0.0f});
    ticks(2);
    // Back at 4 units, (4 - 3) / 6 gives one sixth.
    EXPECT_NEAR(alpha(*p), 1.0f / 6.0f, 1e-5f);
}

// ---------------------------------------------------------------------------------------- scroll and wind

class SurfaceTest : public TimedObjectsFixture {};

TEST_F(SurfaceTest, AScrollingTextureMovesBySpeedTimesTimeWithoutWrapping) {
    Ref<MovingTexture> scroll;
    Ref<MeshRenderer> mesh;
    level([&scroll, &mesh] {
        GameObject& go = GameObject::create("Belt");
        mesh = go.addComponent<MeshRenderer>();
        Material striped;
        striped.pattern = Pattern::Stripes;
        mesh->setMaterial(striped);
        scroll = go.addComponent<MovingTexture>();
        scroll->Speed = {0.5f, -0.25f};
    });
    ticks(kPerSecond);
    EXPECT_FLOAT_EQ(mesh->material().textureOffset.x, 0.5f);
    EXPECT_FLOAT_EQ(mesh->material().textureOffset.y, -0.25f);
    ticks(5 * kPerSecond);
    // Six seconds in all at 0.5 per second. An offset wrapped to the range 0 to 1 would read 0
    // here.
    EXPECT_FLOAT_EQ(mesh->material().textureOffset.x, 3.0f);
    EXPECT_EQ(mesh->material().textureOffset.x, scroll->offset().x);
}

TEST_F(SurfaceTest, WindMovesThePlayerInsideItAndLogsEachPhysicsStep) {
    Ref<GameObject> visitor;
    Ref<GameObject> crate;
    level([&visitor, &crate] {
        // The zone reaches 20 units to each side, so the 2 units the player is blown in a second
        // do not take them out of it.
        box("Wind", {0.0f, 0.0f}, {40.0f, 4.0f}, true, "Untagged", "Trigger")
            .addComponent<WinArea>()
            .WindDirection = {2.0f, 0.5f};
        visitor = player({0.0f, 0.0f});
        // Made by the same helper and standing in the same wind, but tagged "Box", so the tag is
        // what sets it apart from the player.
        crate = player({0.0f, -1.0f}, "Box");
    });
    // The entry has its own tick, so the position and the log are measured from a player already
    // in the wind.
    ticks(1);  // the entry
    const Vec3 start = visitor->transform().position();
    log.clear();
    ticks(kPerSecond);
    const Vec3 moved = visitor->transform().position() - start;
    EXPECT_NEAR(moved.x, 2.0f, 1e-4f);
    EXPECT_NEAR(moved.y, 0.5f, 1e-4f);
    // One line for each tick. The crate adds none, or the count would be higher.
    EXPECT_EQ(log.count("Collide with player"), kPerSecond);
    EXPECT_FLOAT_EQ(crate->transform().position().x, 0.0f);
}

class WindIntoWallTest : public KitFixture {};

TEST_F(WindIntoWallTest, WindPushesTheCharacterUpToAWallAndStopsItAtTheFace) {
    tiledFloor(-5.0f, 10.0f);
    solidEdges("Wall", 3.0f, 0.0f, 4.0f, 4.0f);
    // Spans x from -6 to 6, past the wall's face at 3, so the wind keeps pushing while the
    // character is against the wall.
    GameObject& zone = trigger("Wind", {0.0f, 1.5f}, {12.0f, 3.0f});
    zone.addComponent<WinArea>().WindDirection = {6.0f, 0.0f};
    KitCharacter k = spawnCharacter({0.0f, 0.0f});
    // At 6 units per second the wind would carry the character 9 units in this time, well past the
    // wall if nothing stopped it.
    seconds(1.5);
    // The position is the collider's centre, so it stops half a width short of the wall's face.
    const float face = 3.0f - KitCharacter::kColliderSize.x / 2.0f;
    EXPECT_NEAR(k.position().x, face, 0.03f);
    // Tighter than the check above: stopping slightly short is allowed, while entering the wall is
    // not, beyond rounding.
    EXPECT_LE(k.position().x, face + 1e-4f);
    EXPECT_TRUE(k.motor->collisionState().isCollidingRight);
    // Another second of pushing shows that the character neither creeps into the wall nor is
    // lifted off the floor.
    seconds(1.0);
    EXPECT_NEAR(k.position().x, face, 0.03f);
    EXPECT_NEAR(k.feet().y, 0.0f, 0.03f);
}

}  // namespace
}  // namespace tenacts::testing
