// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "abilities/HightJump_PressedAssist.h"
#include "abilities/ZiplLineAssistScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/kit/ZiplineRig.h"
#include "support/AudioSpy.h"
#include "support/CharacterFeedbackFixture.h"
#include "support/OwnedAssets.h"

namespace tenacts::testing {
namespace {

/// A zipline as levels build it: two poles, the rig, its sliding sound and a trigger that encloses the
/// line and 1.3 units below it.
struct Zipline {
    Ref<ZiplineRig> rig;
    Ref<ZiplLineAssistScript> assist;
    Ref<AudioSource> slide;

    Vec2 grip() const { return rig->gripPoint->position().xy(); }
    bool sliding() const { return slide->isPlaying(); }
};

class ZiplineAssistTest : public CharacterFeedbackFixture {
protected:
    void SetUp() override {
        CharacterFeedbackFixture::SetUp();
        tiledFloor(-10.0f, 30.0f);
    }

    Zipline zipline(Vec2 first, Vec2 second) {
        GameObject& a = object("Pole");
        a.transform().setPosition({first.x, first.y, 0.0f});
        GameObject& b = object("Pole");
        b.transform().setPosition({second.x, second.y, 0.0f});
        const Vec2 lo{std::min(first.x, second.x) - 0.5f, std::min(first.y, second.y) - 1.3f};
        const Vec2 hi{std::max(first.x, second.x) + 0.5f, std::max(first.y, second.y) + 0.3f};
        GameObject& go = trigger("Zipline", (lo + hi) * 0.5f, hi - lo);
        Zipline z;
        ObjectBatch batch;
        z.rig = go.addComponent<ZiplineRig>();
        z.rig->firstPole = a.transform();
        z.rig->secondPole = b.transform();
        z.slide = go.addComponent<AudioSource>();
        z.slide->clip = assets.clip("zipline_slide", 1.0);
        z.slide->loop = true;
        z.slide->channel = AudioChannel::Effects;
        z.assist = go.addComponent<ZiplLineAssistScript>();
        return z;
    }
    /// Steps until `done` holds (at most `limit` seconds); true when it does.
    template <class Done>
    bool until(Done done, double limit = 5.0) {
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            frames(1);
            if (done()) return true;
        }
        return false;
    }

    OwnedAssets assets;
};

TEST_F(ZiplineAssistTest, ARideFollowsTheLineDownWithItsSoundAndThrowsTheRiderOffBeforeTheLowerPole) {
    // High end on the left over a ledge: the ride goes right, down to 3 units over the floor.
    solidEdges("Ledge", -3.0f, 0.0f, 1.5f, 4.0f);
    Zipline z = zipline({0.0f, 6.0f}, {10.0f, 3.0f});
    KitCharacter k = spawnCharacter({-0.3f, 4.0f});
    Ref<HightJump_PressedAssist> fall = k.object->addComponent<HightJump_PressedAssist>();
    fall->MaxYFall = 3.0f;  // less than the jump onto the line and the ride together
    fall->mask = LayerMask::of({"Ground"});
    frames(10);
    EXPECT_EQ(z.grip(), Vec2(0.0f, 6.0f)) << "beyond the pole the grip waits at its end";

    hold(Action::Right);
    ASSERT_TRUE(until([&k] { return k.position().x >= 1.0f; }));
    release(Action::Right);
    frames(1);
    EXPECT_NEAR(z.grip().x, k.position().x, 0.15f) << "the grip waits right above the character";
    EXPECT_NEAR(z.grip().y, 6.0f - 0.3f * z.grip().x, 1e-4f);

    AudioSpy sounds;
    hold(Action::Jump);
    ASSERT_TRUE(until([&k] { return k.grip->isGripping(); }));
    release(Action::Jump);
    frames(1);
    EXPECT_TRUE(z.sliding());
    EXPECT_TRUE(k.grip->isGliding());
    EXPECT_TRUE(k.character->isFacingRight());
    // The slide is an effect: it follows the player's effects volume and mute.
    AudioSource::setChannelSettings({0.4f, 1.0f, false});
    EXPECT_FLOAT_EQ(z.slide->gain(), 0.4f);
    AudioSource::setChannelSettings({0.4f, 1.0f, true});
    EXPECT_FLOAT_EQ(z.slide->gain(), 0.0f);

    float lastX = z.grip().x;
    while (k.grip->isGripping() && until([] { return true; })) {
        ASSERT_GE(z.grip().x, lastX);
        ASSERT_NEAR(z.grip().y, 6.0f - 0.3f * z.grip().x, 1e-4f) << "on the line";
        lastX = z.grip().x;
        if (lastX > 10.0f) break;
    }
    EXPECT_EQ(log.count("detach"), 1);
    EXPECT_GT(lastX, 9.0f);
    EXPECT_LE(lastX, 10.0f);
    EXPECT_FALSE(z.sliding());
    EXPECT_GT(k.motor->speed().x, 8.0f) << "pushed on down the line";

    // The drop after the ride is measured from the throw-off, not from the jump onto the line.
    ASSERT_TRUE(until([&k] { return k.motor->isGrounded(); }));
    frames(30);
    EXPECT_FALSE(k.health->isDead());
    EXPECT_EQ(sounds.count("land"), 1);
    EXPECT_EQ(log.count("detach"), 1);
}

TEST_F(ZiplineAssistTest, LevelAndVerticalLinesThrowTheRiderTowardTheSecondPoleOrDownWithoutFailing) {
    struct Case {
        const char* name;
        Vec2 first;
        Vec2 second;
        /// where the rider hangs on first
        float catchX;
        Vec2 pushDirection;
    };
    for (const Case c : {Case{"level", {0.0f, 5.0f}, {8.0f, 5.0f}, 1.0f, {1.0f, 0.0f}},
                         Case{"vertical", {3.0f, 6.0f}, {3.0f, 2.0f}, 3.0f, {0.0f, -1.0f}}}) {
        SCOPED_TRACE(c.name);
        engine.clear();
        SetUp();
        log.clear();
        Zipline z = zipline(c.first, c.second);
        // Caught just under the first pole's height; this rider has no fall-height check to reset.
        KitCharacter k = spawnCharacter({c.catchX, c.first.y - KitCharacter::kColliderSize.y - 0.05f});
        ASSERT_TRUE(until([this] { return log.contains("detach"); }, 3.0));
        // Pushed at 10 units per second (one frame of the kit's gravity and air drag aside).
        const Vec2 speed = k.motor->speed();
        ASSERT_TRUE(std::isfinite(speed.x) && std::isfinite(speed.y));
        EXPECT_NEAR(speed.length(), 10.0f, 1.5f);
        EXPECT_NEAR(speed.normalized().x, c.pushDirection.x, 0.15f);
        EXPECT_NEAR(speed.normalized().y, c.pushDirection.y, 0.15f);
        seconds(1.0);
        EXPECT_TRUE(std::isfinite(z.grip().x) && std::isfinite(z.grip().y));
        EXPECT_TRUE(std::isfinite(k.position().x) && std::isfinite(k.position().y));
        EXPECT_FALSE(z.sliding());
    }
}

TEST_F(ZiplineAssistTest, WithoutAThrowOffTheRideStopsExactlyAtTheLowerPoleAndItsSoundEndsWithTheGrip) {
    Zipline z = zipline({8.0f, 3.0f}, {0.0f, 6.0f});
    z.assist->detacheDistance = 0.0f;
    KitCharacter k = spawnCharacter({1.0f, 6.0f - 0.375f - KitCharacter::kColliderSize.y - 0.05f});
    ASSERT_TRUE(until([&k] { return k.grip->isGripping(); }));
    seconds(3.0);
    EXPECT_EQ(z.grip(), Vec2(8.0f, 3.0f));
    EXPECT_TRUE(z.sliding()) << "still hanging at the end";
    tap(Action::Down);
    frames(1);
    EXPECT_FALSE(k.grip->isGripping());
    EXPECT_FALSE(z.sliding());
    EXPECT_EQ(log.count("detach"), 0);
}

}  // namespace
}  // namespace tenacts::testing
