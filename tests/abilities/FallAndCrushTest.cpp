// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "abilities/HightJump_PressedAssist.h"
#include "abilities/LogNumber.h"
#include "platform/kit/GripPoint.h"
#include "platform/kit/MovingPlatform.h"
#include "progress/TrophoiesAndProgressSystem.h"
#include "support/AudioSpy.h"
#include "support/CharacterFeedbackFixture.h"

namespace tenacts::testing {
namespace {

/// The floor's top: high enough that a landing and the reference height above it subtract exactly.
constexpr float kFloor = 10.0f;

/// The kit's character with the fall and crush check, on a floor, with the sound and banner services.
class FallAndCrushTest : public CharacterFeedbackFixture {
protected:
    void SetUp() override {
        CharacterFeedbackFixture::SetUp();
        tiledFloor(-10.0f, 20.0f, kFloor);
    }

    void spawn(Vec2 feet, float maxYFall = 4.0f) {
        k = spawnCharacter(feet);
        check = k.object->addComponent<HightJump_PressedAssist>();
        check->MaxYFall = maxYFall;
        check->mask = LayerMask::of({"Ground"});
        frames(1);
    }
    /// Back to life with the feet exactly at `feet`, whatever the last landing left behind.
    void placeAt(Vec2 feet) {
        k.character->respawnAt({feet.x, feet.y, 0.0f}, FacingSide::Right);
        k.object->transform().setPosition({feet.x, feet.y + KitCharacter::kFeetDrop, 0.0f});
    }
    /// Steps until the character lands, alive or not (at most `limit` seconds); true when it does.
    bool land(double limit = 3.0) {
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            frames(1);
            if (k.motor->isGrounded() || k.character->isDead()) return true;
        }
        return false;
    }
    /// A drop from `height` above the floor; returns the reference height the check took.
    float dropFrom(float height) {
        placeAt({0.0f, kFloor + height});
        frames(1);  // the first frame in the air takes the reference
        const float reference = k.position().y;
        EXPECT_TRUE(land());
        return reference;
    }
    int deadLines() const {
        int n = 0;
        for (const std::string& line : log.lines()) n += line.rfind("dead ", 0) == 0 ? 1 : 0;
        return n;
    }

    KitCharacter k;
    Ref<HightJump_PressedAssist> check;
};

TEST_F(FallAndCrushTest, ALandingDeeperThanMaxYFallBelowTheHighestPointKillsOnceAndAnyOtherPlaysLand) {
    spawn({0.0f, kFloor});
    struct Case {
        float height;
        bool dies;
    };
    for (const Case c : {Case{2.0f, false}, Case{3.9f, false}, Case{4.1f, true}, Case{8.0f, true}}) {
        SCOPED_TRACE(c.height);
        log.clear();
        AudioSpy sounds;
        dropFrom(c.height);
        seconds(1.0);
        EXPECT_EQ(k.health->isDead(), c.dies);
        EXPECT_EQ(deadLines(), c.dies ? 1 : 0);
        EXPECT_EQ(sounds.count("land"), c.dies ? 0 : 1);
    }

    // The exact boundary: a drop of exactly MaxYFall is survived, one a float's width deeper is not.
    check->MaxYFall = 1000.0f;
    const float reference = dropFrom(4.0f);
    const float landedAt = k.position().y;
    const float drop = reference - landedAt;
    for (const bool justAbove : {false, true}) {
        SCOPED_TRACE(justAbove ? "just above MaxYFall" : "exactly MaxYFall");
        log.clear();
        check->MaxYFall = justAbove ? reference - std::nextafter(landedAt, kFloor + 1.0f) : drop;
        EXPECT_EQ(dropFrom(4.0f), reference);
        ASSERT_EQ(k.position().y, landedAt) << "the same drop, frame for frame";
        EXPECT_EQ(k.health->isDead(), justAbove);
        if (justAbove) {
            EXPECT_TRUE(log.contains("dead " + logNumber(landedAt - reference)));
        }
    }
}

TEST_F(FallAndCrushTest, ALandingOnATrampolineIsNeitherJudgedNorSounded) {
    solidEdges("Trampoline", -1.0f, kFloor, 1.0f, kFloor + 0.5f, "Ground", "Trampoline");
    spawn({0.0f, kFloor + 0.5f});
    AudioSpy sounds;
    dropFrom(8.5f);
    seconds(0.5);
    EXPECT_FALSE(k.health->isDead());
    EXPECT_EQ(sounds.count("land"), 0);
    EXPECT_EQ(deadLines(), 0);
}

TEST_F(FallAndCrushTest, AFallAfterAGripOrAClingIsMeasuredFromWhereItEnded) {
    // From 8 units up, far more than MaxYFall, the character catches a grip point or clings to a wall
    // on the way down and lets go 3 units above the floor.
    enum class Hold { Grip, Cling };
    for (const Hold hold : {Hold::Grip, Hold::Cling}) {
        SCOPED_TRACE(hold == Hold::Grip ? "grip" : "cling");
        engine.clear();
        SetUp();
        GameObject* wall = nullptr;
        if (hold == Hold::Grip) {
            GameObject& point = object("Grip");
            point.transform().setPosition({0.0f, kFloor + 3.0f + KitCharacter::kFeetDrop + 0.8f, 0.0f});
            point.addComponent<GripPoint>();
        } else {
            wall = &solidEdges("Wall", 0.25f, kFloor, 1.25f, kFloor + 12.0f);
        }
        spawn({0.0f, kFloor + 8.0f});
        AudioSpy sounds;
        if (hold == Hold::Cling) this->hold(Action::Right);
        for (int i = 0; i < 600 && k.feet().y > kFloor + 3.0f; ++i) frames(1);
        EXPECT_TRUE(hold == Hold::Grip ? k.grip->isGripping() : k.cling->isClinging());
        frames(30);
        // Let go: Down drops from the grip, and the cling ends once the character stops pushing.
        if (hold == Hold::Grip) tap(Action::Down);
        release(Action::Right);
        ASSERT_TRUE(land());
        seconds(0.5);
        EXPECT_FALSE(k.health->isDead());
        EXPECT_EQ(sounds.count("land"), 1);
        if (wall) destroy(*wall);
    }
}

TEST_F(FallAndCrushTest, ARevivalMakesTheRevivalPointTheReferenceHeight) {
    spawn({0.0f, kFloor + 12.0f});
    frames(10);
    k.health->kill();
    frames(5);
    // The kit's respawn at a checkpoint 3 units above the floor, then its revived event.
    placeAt({0.0f, kFloor + 3.0f});
    PlatformerCharacter::revivedEvent.raise();
    ASSERT_TRUE(land());
    seconds(0.5);
    EXPECT_FALSE(k.health->isDead());
    EXPECT_EQ(deadLines(), 0);
}

// ---------------------------------------------------------------------------------------------------- crush

/// With a trophies screen whose "Pressed" mark shows what its last refresh read from the store.
class CrushTest : public FallAndCrushTest {
protected:
    void SetUp() override {
        FallAndCrushTest::SetUp();
        GameObject& screen = object("Trophies");
        GameObject& mark = object("PressedMark");
        mark.transform().setParent(&screen.transform(), false);
        mark.setActive(false);
        screen.addComponent<TrophoiesAndProgressSystem>().Pressed = mark;
        trophy = mark;
    }
    /// A box tagged "Box" resting on the character's head (the character stands at x = 0).
    GameObject& boxOnHead(const std::string& tag = "Box") {
        const float top = k.feet().y + KitCharacter::kColliderSize.y;
        return solidEdges("Crate", -0.5f, top, 0.5f, top + 1.0f, "Ground", tag);
    }
    /// Frames until the health changes (at most `limit` seconds); the seconds it took, or -1.
    double secondsUntilHurt(double limit = 2.0) {
        const int before = k.health->currentHealth();
        for (int i = 1; i <= static_cast<int>(limit / kFrame); ++i) {
            frames(1);
            if (k.health->currentHealth() != before) return i * kFrame;
        }
        return -1.0;
    }

    Ref<GameObject> trophy;
};

TEST_F(CrushTest, ABoxOnTheHeadDamagesAfterFourTenthsOfASecondAndAgainWhileTheCharacterSurvives) {
    spawn({0.0f, kFloor});
    k.health->maximumHealth = 30;
    k.health->resetHealthToMaxHealth();
    boxOnHead();
    EXPECT_NEAR(secondsUntilHurt(), 0.4, 2.5 * kFrame);
    EXPECT_EQ(k.health->currentHealth(), 20);
    EXPECT_EQ(banners(), std::vector<std::string>{"Heads"});
    EXPECT_EQ(store().getInt("Pressed"), 1);
    EXPECT_TRUE(trophy->activeSelf()) << "the trophies screen was refreshed";

    // Still pressed: the next crush comes 0.4 s after the last (the kit's invulnerability lifted here).
    trophy->setActive(false);
    k.health->resetHealthToMaxHealth();
    EXPECT_NEAR(secondsUntilHurt(), 0.4, 2.5 * kFrame);
    EXPECT_EQ(banners(), std::vector<std::string>{"Heads"}) << "the trophy is earned once";
    EXPECT_FALSE(trophy->activeSelf()) << "and the screen is not refreshed again";
}

TEST_F(CrushTest, APlatformLoweringOntoTheCharacterCrushesIt) {
    spawn({0.0f, kFloor});
    GameObject& lift =
        solidEdges("Lift", -1.0f, kFloor + 3.0f, 1.0f, kFloor + 3.5f, "MovingPlatform", "Untagged");
    auto& platform = lift.addComponent<MovingPlatform>();
    // Down to 0.45 into the character's head: it is squeezed against the floor, not pushed through it.
    platform.wayPoints = {{0.0f, 0.0f}, {0.0f, -2.2f}};
    platform.cycle = PathCycle::OnlyOnce;
    platform.waitTime = 0.0f;
    EXPECT_GT(secondsUntilHurt(3.0), 0.4);
    EXPECT_TRUE(k.health->isDead());
}

TEST_F(CrushTest, ACrushOnceStoredEarnsNoBannerAfterARestart) {
    store().setInt("Pressed", 1);
    spawn({0.0f, kFloor});
    boxOnHead();
    EXPECT_GT(secondsUntilHurt(), 0.0);
    EXPECT_TRUE(banners().empty());
}

TEST_F(CrushTest, AShortPressAPressInTheAirAndAPressByAnUntaggedPieceDoNothing) {
    // Shorter than 0.4 s, twice: the timer starts again from 0 when the press stops.
    spawn({0.0f, kFloor});
    for (int i = 0; i < 2; ++i) {
        GameObject& crate = boxOnHead();
        seconds(0.3);
        destroy(crate);
        frames(3);
    }
    EXPECT_EQ(k.health->currentHealth(), 10);

    // Hanging from a grip point right under a ceiling tagged "Ground".
    GameObject& point = object("Grip");
    point.transform().setPosition({5.0f, kFloor + 4.0f, 0.0f});
    point.addComponent<GripPoint>();
    const float head = kFloor + 4.0f + k.grip->hangOffset.y + KitCharacter::kColliderOffset.y +
                       KitCharacter::kColliderSize.y * 0.5f;
    solidEdges("Ceiling", 4.0f, head, 6.0f, head + 1.0f);
    placeAt({5.0f, kFloor + 4.0f + k.grip->hangOffset.y - KitCharacter::kFeetDrop - 0.1f});
    frames(1);
    ASSERT_TRUE(k.grip->isGripping());
    seconds(1.0);
    EXPECT_TRUE(k.motor->collisionState().isCollidingAbove);
    EXPECT_EQ(k.health->currentHealth(), 10);

    // On the ground, pressed by a piece that is neither "Box" nor "Ground" before any such touch.
    engine.clear();
    SetUp();
    spawn({0.0f, kFloor});
    boxOnHead("Untagged");
    seconds(1.0);
    EXPECT_TRUE(k.motor->collisionState().isCollidingAbove);
    EXPECT_EQ(k.health->currentHealth(), 10);
    EXPECT_TRUE(banners().empty());
}

}  // namespace
}  // namespace tenacts::testing
