// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/TrampolineScript.h"
#include "platform/render/Guides.h"
#include "platform/tween/TweenAnimation.h"
#include "support/AudioSpy.h"
#include "support/CharacterFeedbackFixture.h"

namespace tenacts::testing {
namespace {

/// Ground at y = 0 with a trampoline set into it from x = 4 to 6: a solid tagged "Trampoline" and, on
/// top, the pad's trigger with the script and its squash animation.
class TrampolineTest : public CharacterFeedbackFixture {
protected:
    // Two floor pieces leave a gap from x = 4 to 6 that the solid tagged "Trampoline" fills, so a
    // walker reaches the pad without a step or a hole. The pad itself is left to each test, which
    // calls pad with its own force.
    void SetUp() override {
        CharacterFeedbackFixture::SetUp();
        tiledFloor(-10.0f, 4.0f);
        tiledFloor(6.0f, 20.0f);
        solidEdges("Trampoline", 4.0f, -1.0f, 6.0f, 0.0f, "Ground", "Trampoline");
    }

    // Builds the trigger and fills squash and trampoline for the test to watch. Call it after
    // SetUp, and again after the engine is cleared, since both references point at components of
    // the current scene.
    void pad(float jumpForce, float rotation = 0.0f) {
        GameObject& go = trigger("Pad", {5.0f, 0.25f}, {2.0f, 0.5f});
        go.transform().setLocalEulerAngles({0.0f, 0.0f, rotation});
        // The batch lives until pad returns, so JumpAnim and JumpForce, assigned last, are also in
        // place before anything wakes.
        ObjectBatch batch;  // fields set before the components wake
        squash = go.addComponent<TweenAnimation>();
        // With no start of its own, the squash can only be playing because the script played it,
        // which the tests use as the sign of contact.
        squash->playOnEnable = false;
        TweenTrack track;
        track.property = TweenProperty::Scale;
        track.from = {1.0f, 0.6f, 1.0f};
        track.to = Vec3::one();
        track.duration = 0.5f;
        squash->tracks = {track};
        trampoline = go.addComponent<TrampolineScript>();
        trampoline->JumpAnim = squash;
        trampoline->JumpForce = jumpForce;
    }
    /// Steps until `done` holds (at most `limit` seconds); the frames it took, or -1.
    template <class Done>
    int framesUntil(Done done, double limit = 3.0) {
        // Steps first and asks afterwards, so the smallest answer is 1 and a condition that
        // already holds still costs one frame. Callers check for a result above 0 to tell success
        // from the -1 of a timeout.
        for (int i = 1; i <= static_cast<int>(limit / kFrame); ++i) {
            frames(1);
            if (done()) return i;
        }
        return -1;
    }

    Ref<TweenAnimation> squash;
    Ref<TrampolineScript> trampoline;
};

TEST_F(TrampolineTest, LaunchesStraightUpAfterItsDelayCancellingTheWalkAndLeavingOneJump) {
    struct Case {
        float jumpForce;
        float rotation;
        Vec2 launch;
    };
    // The second case turns the pad by 30 degrees and expects the same launch, so the direction
    // does not follow the pad. A force of 10 gives an upward speed of 12, and a force of 0 gives
    // none, yet the sound and the jump count still behave as in the others.
    for (const Case c : {Case{10.0f, 0.0f, {0.0f, 12.0f}}, Case{10.0f, 30.0f, {0.0f, 12.0f}},
                         Case{0.0f, 0.0f, {0.0f, 0.0f}}}) {
        SCOPED_TRACE(::testing::Message() << "JumpForce " << c.jumpForce << ", turned " << c.rotation);
        // The test framework runs SetUp once per test, so each case clears the scene and builds
        // the ground again before placing its own pad and character.
        engine.clear();
        SetUp();
        pad(c.jumpForce, c.rotation);
        KitCharacter k = spawnCharacter({1.0f, 0.0f});
        AudioSpy sounds;
        hold(Action::Right);
        ASSERT_GT(framesUntil([this] { return squash->isPlaying(); }), 0) << "the squash starts on contact";
        EXPECT_EQ(sounds.count("Bounce"), 0) << "the sound waits for the launch";
        // Counts on from the frame in which the squash was first seen. The tolerance of one and a
        // half frames allows for the delay ending between two steps.
        const int delay = framesUntil([&sounds] { return sounds.count("Bounce") == 1; });
        EXPECT_NEAR(delay * kFrame, 0.2, 1.5 * kFrame);
        // Right is still held here, so a horizontal speed of exactly 0 shows that the launch
        // replaced the walk rather than adding to it.
        EXPECT_EQ(k.motor->speed(), c.launch);
        EXPECT_EQ(k.jump->numberOfJumps, 1);
        EXPECT_EQ(k.jump->numberOfJumpsLeft(), 1);
        release(Action::Right);
    }
}

TEST_F(TrampolineTest, EveryEntryLaunchesOnItsOwnAndTheJumpCountIsNeverRaisedAgain) {
    pad(10.0f);
    KitCharacter k = spawnCharacter({5.0f, 0.0f});
    AudioSpy sounds;
    // A launch at 12 that rises 1.8 units means, under constant gravity, about 0.6 seconds in the
    // air. With the 0.2 second delay a round takes about 0.8 seconds, so three launches fit well
    // within 3 seconds.
    seconds(3.0);
    // Up 1.8 units and back onto the pad, again and again.
    EXPECT_GE(sounds.count("Bounce"), 3);
    // Emptied by hand so that the refill is visible: the respawn must bring it back to 1, the
    // count the launches left behind, and not to a higher earlier one.
    k.jump->setNumberOfJumpsLeft(0);
    k.character->respawnAt({1.0f, 0.0f, 0.0f}, FacingSide::Right);
    EXPECT_EQ(k.jump->numberOfJumps, 1);
    EXPECT_EQ(k.jump->numberOfJumpsLeft(), 1) << "the respawn refills to the single jump";
}

TEST_F(TrampolineTest, LeavingAndComingBackWithinTheDelayGivesTwoLaunchesAndOthersPassUnnoticed) {
    pad(10.0f);
    // Both bodies wait at y = 3, clear of the trigger, and are kinematic so that gravity does not
    // drop them onto the pad before the test moves them.
    GameObject& crate = solid("Crate", {5.0f, 3.0f}, {0.5f, 0.5f}, "Default", "Box");
    crate.addComponent<Rigidbody2D>().bodyType = BodyType::Kinematic;
    // A "Player" without a motor or jumps: the launch has nothing to move but still sounds.
    GameObject& visitor = solid("Visitor", {5.0f, 3.0f}, {0.5f, 0.5f}, "Player", "Player");
    visitor.addComponent<Rigidbody2D>().bodyType = BodyType::Kinematic;
    AudioSpy sounds;

    crate.transform().setPosition({5.0f, 0.25f, 0.0f});
    frames(3);
    EXPECT_FALSE(squash->isPlaying()) << "only the player sets it off";
    destroy(crate);

    // Enters, leaves after three frames and enters again after three more, before the first launch
    // is due. Two sounds then mean that leaving does not cancel a pending launch and that a second
    // entry does not replace it.
    visitor.transform().setPosition({5.0f, 0.25f, 0.0f});
    frames(3);
    visitor.transform().setPosition({5.0f, 3.0f, 0.0f});
    frames(3);
    visitor.transform().setPosition({5.0f, 0.25f, 0.0f});
    seconds(0.5);
    EXPECT_EQ(sounds.count("Bounce"), 2);
}

TEST_F(TrampolineTest, TheGuideMarksTheHeightThatGrowsWithTheSquareOfTheForce) {
    pad(10.0f);
    Guides guides;
    trampoline->onDrawGuides(guides);
    ASSERT_EQ(guides.shapes().size(), 1u);
    const GuideShape& sphere = guides.shapes()[0];
    EXPECT_TRUE(sphere.solid);
    EXPECT_FLOAT_EQ(sphere.radius, 1.0f);
    // 0.25 is the height of the pad's own centre and 2.0 the rise marked for a force of 10.
    EXPECT_NEAR(sphere.a.y, 0.25f + 2.0f, 1e-5f);
    EXPECT_EQ(sphere.color, Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
}

}  // namespace
}  // namespace tenacts::testing
