// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/render/Tintable.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenAnimation.h"
#include "support/GameFixture.h"

namespace tenacts {
namespace {

// The tests build a TweenAnimation on a fixture object, advance game time with seconds() or
// frames(), and read the transform or tint back. Most go through tween(), which sets the start
// position and tracks but leaves the animation stopped, so a test must call restart() or
// restartFromCurrent() before time moves anything. Expected positions are worked out by hand from
// the track's ends, delay and easing. TintSpy gives alpha tracks a colour to drive that a test can
// read directly.
class TintSpy : public Component, public Tintable {
public:
    Color tint() const override { return colour; }
    void setTint(Color c) override { colour = c; }
    Color colour = Color::red();
};

::testing::AssertionResult near(Vec3 actual, Vec3 expected) {
    // Compares by distance, so the error on all three axes together must stay under 1e-4. A NaN
    // coordinate makes the comparison false and is reported as a mismatch.
    if ((actual - expected).length() < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

TweenTrack move(Vec3 from, Vec3 to, float duration = 1.0f, float delay = 0.0f,
                Easing easing = Easing::Linear) {
    TweenTrack t;
    t.from = from;
    t.to = to;
    t.duration = duration;
    t.delay = delay;
    t.easing = easing;
    return t;
}

class TweenAnimationTest : public testing::GameFixture {
protected:
    // Made with playOnEnable off so that each test starts it when it means to.
    TweenAnimation& tween(std::vector<TweenTrack> tracks, Vec3 at = {}) {
        GameObject& go = object("Piece");
        // The object is inactive while the component is added, so playOnEnable is already off and
        // the tracks are in place by the time it is enabled.
        go.setActive(false);
        go.transform().setLocalPosition(at);
        auto& t = go.addComponent<TweenAnimation>();
        t.playOnEnable = false;
        t.tracks = std::move(tracks);
        go.setActive(true);
        return t;
    }
    Vec3 position(const TweenAnimation& t) const { return t.transform().localPosition(); }
};

TEST(Easing, EveryEasingStartsAtZeroAndEndsExactlyAtOne) {
    // Walks the enum by number, so OutElastic has to stay the last easing and the values have to
    // run from 0 without gaps. An easing added after it would go untested.
    for (int e = 0; e <= static_cast<int>(Easing::OutElastic); ++e) {
        SCOPED_TRACE(e);
        // Compared exactly rather than within a tolerance, because a finished tween is expected to
        // land on its end value with no residue.
        EXPECT_EQ(ease(static_cast<Easing>(e), 0.0f), 0.0f);
        EXPECT_EQ(ease(static_cast<Easing>(e), 1.0f), 1.0f);
        EXPECT_EQ(ease(static_cast<Easing>(e), 7.0f), 1.0f) << "clamped";
    }
    EXPECT_FLOAT_EQ(ease(Easing::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(ease(Easing::OutQuad, 0.5f), 0.75f);
    // The first half of the curve is 4t³, so 4 * 0.25³ = 0.0625.
    EXPECT_FLOAT_EQ(ease(Easing::InOutCubic, 0.25f), 0.0625f);
    EXPECT_GT(ease(Easing::OutBack, 0.7f), 1.0f) << "overshoots before settling";
    EXPECT_FLOAT_EQ(ease(Easing::OutBounce, 1.0f / 2.75f), 1.0f) << "first bounce touches down";
}

TEST_F(TweenAnimationTest, HoldsItsFromValueThroughTheDelayThenEasesToExactlyItsEnd) {
    // The object starts at (9, 9, 0), away from the track, so the first check proves that the from
    // value is applied at once and not after the delay.
    TweenAnimation& t = tween({move({0, 0, 0}, {4, 2, 0}, 1.0f, 0.5f, Easing::OutQuad)}, {9, 9, 0});
    t.restart();
    EXPECT_TRUE(near(position(t), {0, 0, 0}));
    seconds(0.5);
    EXPECT_TRUE(near(position(t), {0, 0, 0}));
    seconds(0.5);
    // One second has passed and half of it was delay, so the track is at 0.5. OutQuad gives 0.75
    // there, which puts the object at (3, 1.5, 0).
    EXPECT_TRUE(near(position(t), Vec3{4, 2, 0} * ease(Easing::OutQuad, 0.5f)));
    // Brings the total to 1.6 seconds, past the end at 0.5 + 1.0.
    seconds(0.6);
    EXPECT_EQ(position(t), (Vec3{4, 2, 0}));
    EXPECT_FALSE(t.isPlaying());
}

TEST_F(TweenAnimationTest, RestartGoesBackToTheFromValuesAndRestartFromCurrentStartsWhereTheObjectIs) {
    TweenAnimation& t = tween({move({0, 0, 0}, {2, 0, 0})});
    t.restart();
    seconds(2.0);
    // Moved by hand after the tween has finished, to show that restart() ignores the current
    // position.
    t.transform().setLocalPosition({5, 5, 0});
    t.restart();
    EXPECT_TRUE(near(position(t), {0, 0, 0}));
    seconds(0.5);
    EXPECT_TRUE(near(position(t), {1, 0, 0}));

    t.transform().setLocalPosition({4, 4, 0});
    t.restartFromCurrent();
    EXPECT_TRUE(near(position(t), {4, 4, 0}));
    seconds(0.5);
    // The run goes from (4, 4, 0) to the track's end (2, 0, 0), so its midpoint is (3, 2, 0).
    EXPECT_TRUE(near(position(t), {3, 2, 0})) << "halfway from where it was to the authored end";
}

TEST_F(TweenAnimationTest, RelativeTracksKeepTheirStartUntilRestartedFromCurrent) {
    // A falling piece: down by 3 from wherever it starts; put back and dropped again later.
    TweenTrack fall = move({0, 0, 0}, {0, -3, 0});
    // With relative set, from and to are offsets on the recorded start: (1, 10, 0) plus (0, -3, 0)
    // ends at (1, 7, 0).
    fall.relative = true;
    TweenAnimation& t = tween({fall}, {1, 10, 0});
    t.restart();
    seconds(1.1);
    EXPECT_TRUE(near(position(t), {1, 7, 0}));

    t.restart();
    EXPECT_TRUE(near(position(t), {1, 10, 0})) << "restart keeps the start state it took first";

    t.transform().setLocalPosition({1, 7, 0});
    t.restartFromCurrent();
    seconds(1.1);
    EXPECT_TRUE(near(position(t), {1, 4, 0})) << "from current: the start is taken afresh";

    t.transform().setLocalPosition({0, 0, 0});
    // Drops the recorded start so that the next restart() takes the current position. Without it,
    // restart() would return to the start recorded earlier and the fall would not end at (0, -3,
    // 0).
    t.rebase();
    t.restart();
    seconds(1.1);
    EXPECT_TRUE(near(position(t), {0, -3, 0}));
}

TEST_F(TweenAnimationTest, RelativeScaleMultipliesAndRotationAndAlphaAdd) {
    TweenTrack grow;
    grow.property = TweenProperty::Scale;
    grow.from = {1, 1, 1};
    grow.to = {2, 0.5f, 1};
    grow.relative = true;
    TweenTrack spin;
    spin.property = TweenProperty::Rotation;
    spin.to = {0, 0, 90};
    spin.relative = true;
    TweenTrack fade;
    fade.property = TweenProperty::Alpha;
    fade.fromAlpha = 0.0f;
    fade.toAlpha = -0.5f;
    fade.relative = true;
    TweenAnimation& t = tween({grow, spin, fade});
    auto& tint = t.gameObject().addComponent<TintSpy>();
    tint.colour = Color(1, 0, 0, 0.8f);
    // Scale, rotation and colour are set before restart() because relative tracks take their start
    // values from the object when it first runs.
    t.transform().setLocalScale({2, 2, 2});
    t.transform().setLocalEulerAngles({0, 0, 30});
    t.restart();
    seconds(1.1);
    // Scale multiplies per axis: 2 * 2, 2 * 0.5 and 2 * 1. The two checks below add instead: 30 +
    // 90 = 120 degrees, and 0.8 - 0.5 = 0.3 alpha.
    EXPECT_TRUE(near(t.transform().localScale(), {4, 1, 2}));
    EXPECT_NEAR(t.transform().localEulerAngles().z, 120.0f, 1e-3f);
    EXPECT_NEAR(tint.colour.a, 0.3f, 1e-5f);
    EXPECT_EQ(tint.colour.r, 1.0f) << "only the alpha is animated";
}

TEST_F(TweenAnimationTest, RaisesOnCompleteOnceAndNeverWhileATrackLoops) {
    TweenAnimation& t = tween({move({0, 0, 0}, {1, 0, 0}, 0.5f)});
    int completions = 0;
    t.onComplete.calls.push_back(
        {Ref<Object>(&t), "count", {}, false, [&](Object&, const AuthoredValue&) { ++completions; }});
    t.restart();
    seconds(0.4);
    EXPECT_EQ(completions, 0);
    // Runs well past the 0.5 second end, so a completion raised again on later frames would be
    // counted.
    seconds(1.0);
    EXPECT_EQ(completions, 1);

    TweenTrack bob = move({0, 0, 0}, {0, 1, 0}, 0.5f);
    bob.loop = TweenLoop::PingPong;
    t.tracks.push_back(bob);
    t.restart();
    seconds(0.75);
    // Each leg takes 0.5 seconds, so 0.75 seconds is halfway down the second leg. The object moves
    // 2 units a second, so the 0.02 tolerance allows about 0.01 seconds of timing error.
    EXPECT_NEAR(position(t).y, 0.5f, 0.02f) << "on its way back";
    seconds(0.25);
    EXPECT_NEAR(position(t).y, 0.0f, 0.02f);
    seconds(3.0);
    EXPECT_TRUE(t.isPlaying());
    // Still 1 from the first run: the first track has ended again, but the looping one keeps the
    // whole animation playing.
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenAnimationTest, TheTrackThatStartedLastMovesTheProperty) {
    // Both tracks drive position, the second after a delay of 1 second. At 1.5 seconds it is
    // halfway from (1, 0, 0) to (1, 2, 0).
    TweenAnimation& t = tween({move({0, 0, 0}, {1, 0, 0}, 1.0f), move({1, 0, 0}, {1, 2, 0}, 1.0f, 1.0f)});
    t.restart();
    EXPECT_TRUE(near(position(t), {0, 0, 0})) << "the first track's from value, not the later one's";
    seconds(1.5);
    EXPECT_TRUE(near(position(t), {1, 1, 0}));
    seconds(1.0);
    EXPECT_TRUE(near(position(t), {1, 2, 0}));

    t.transform().setLocalPosition({5, 0, 0});
    t.restartFromCurrent();
    seconds(0.5);
    // Halfway from (5, 0, 0) to the first track's end at (1, 0, 0).
    EXPECT_TRUE(near(position(t), {3, 0, 0})) << "only the first track starts from the current position";
}

TEST_F(TweenAnimationTest, RunsOnScaledGameTimeAndPlaysWhenEnabled) {
    GameObject& go = object("Badge");
    auto& t = go.addComponent<TweenAnimation>();
    t.tracks = {move({0, 0, 0}, {1, 0, 0})};  // filled in after it woke, as code-built tweens are
    // One frame passes first, since the tracks were assigned after the component was added to an
    // active object.
    frames(1);
    EXPECT_TRUE(t.isPlaying());
    go.setActive(false);
    go.setActive(true);
    EXPECT_EQ(t.elapsed(), 0.0f) << "enabling again restarts it";
    Time::setTimeScale(0.0f);
    seconds(1.0);
    EXPECT_TRUE(near(t.transform().localPosition(), {0, 0, 0}));
    Time::setTimeScale(0.5f);
    // seconds() counts unscaled time: one second at half scale advances the tween by 0.5, and the
    // second spent at scale zero added nothing.
    seconds(1.0);
    EXPECT_TRUE(near(t.transform().localPosition(), {0.5f, 0, 0}));
}

TEST_F(TweenAnimationTest, WithoutPlayOnEnableNothingMovesUntilRestarted) {
    // Placed at (3, 3, 0), off the track, so applying even the from value would show.
    TweenAnimation& t = tween({move({0, 0, 0}, {1, 0, 0})}, {3, 3, 0});
    seconds(0.5);
    EXPECT_FALSE(t.isPlaying());
    EXPECT_TRUE(near(position(t), {3, 3, 0}));
}

}  // namespace
}  // namespace tenacts
