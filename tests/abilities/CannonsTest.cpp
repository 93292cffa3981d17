// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "abilities/CannonSupport.h"
#include "abilities/SwimmingScript.h"
#include "objects/GunScript.h"
#include "platform/physics/CircleCollider2D.h"
#include "support/AbilityFixture.h"

namespace tenacts::testing {
namespace {

/// A cannon as levels build it: the GunScript's round trigger, a barrel, the seat in the barrel and
/// the mouth (a "Cannon" trigger) around the seat.
struct Cannon {
    GameObject* root = nullptr;
    GunScript* gun = nullptr;
    Transform* barrel = nullptr;
    Transform* seat = nullptr;
    GameObject* mouth = nullptr;

    float barrelAngle() const { return barrel->eulerAngles().z; }
};

/// The kit's character on a long floor (top at y = 0) with the cannon ability and its three looks.
class CannonsTest : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        solidEdges("Floor", -20.0f, -1.0f, 60.0f, 0.0f);
    }

    /// A cannon whose seat is at `seat`; its trigger reaches `reach` around it. RtoationSpeed 0 unless
    /// a test spins it.
    Cannon cannon(Vec2 seat, float reach = 8.0f, Vec2 mouthSize = {1.0f, 1.0f}, bool withGun = true) {
        Cannon c;
        GameObject& root = object("Cannon");
        root.setLayer(Layers::nameToLayer("Trigger"));
        root.transform().setPosition({seat.x, seat.y, 0.0f});
        {
            ObjectBatch batch;
            auto& round = root.addComponent<CircleCollider2D>();
            round.radius = reach;
            round.isTrigger = true;
        }
        GameObject& barrel = object("Barrel");
        barrel.transform().setParent(&root.transform(), false);
        GameObject& place = object("Seat");
        place.transform().setParent(&barrel.transform(), false);
        c.mouth = &trigger("Mouth", seat, mouthSize, "Trigger", "Cannon");
        c.mouth->transform().setParent(&barrel.transform(), true);
        if (withGun) {
            c.gun = &root.addComponent<GunScript>();
            c.gun->Canon = barrel.transform();
            c.gun->CannonPos = place.transform();
            c.gun->RtoationSpeed = 0.0f;
        }
        c.root = &root;
        c.barrel = &barrel.transform();
        c.seat = &place.transform();
        return c;
    }

    void spawn(Vec2 feet = {0.0f, 0.0f}) {
        k = spawnCharacter(feet);
        mainLook = &object("MainLook");
        mainLook->transform().setParent(&k.object->transform(), false);
        gunLook = &object("GunLook");
        gunLook->transform().setParent(&k.object->transform(), false);
        portal = &object("Portal");
        swimmer = k.object->addComponent<SwimmingScript>();
        support = k.object->addComponent<CannonSupport>();
        support->MainPlayer = *mainLook;
        support->GunPlayer = *gunLook;
        support->PlayerPortale = *portal;
        frames(1);
    }

    bool inside() const { return !k.motor->enabled(); }

    /// Walks right until a cannon takes the character in (at most 3 s).
    void walkIn() {
        hold(Action::Right);
        for (int i = 0; i < 180 && !inside(); ++i) frames(1);
        release(Action::Right);
        ASSERT_TRUE(inside());
    }

    /// Spawns the character just above a mouth around `seat`, and lets it fall in.
    void dropInto(Vec2 seat) {
        spawn({seat.x, seat.y + 0.6f});
        for (int i = 0; i < 60 && !inside(); ++i) frames(1);
        ASSERT_TRUE(inside());
    }

    /// Waits out the seated lock, turns the barrel so that the seat points along `up`, and fires with
    /// a jump press.
    void fireAlong(const Cannon& c, Vec3 up) {
        seconds(0.55);
        c.barrel->setUp(up);
        tap(Action::Jump);
        ASSERT_FALSE(inside());
    }

    KitCharacter k;
    GameObject* mainLook = nullptr;
    GameObject* gunLook = nullptr;
    GameObject* portal = nullptr;
    Ref<SwimmingScript> swimmer;
    Ref<CannonSupport> support;
};

TEST_F(CannonsTest, WalkingIntoTheMouthSeatsTheCharacterHiddenInTheBarrel) {
    const Cannon c = cannon({4.0f, KitCharacter::kFeetDrop});
    spawn();
    EXPECT_TRUE(mainLook->activeSelf());
    EXPECT_FALSE(gunLook->activeSelf());
    EXPECT_FALSE(portal->activeSelf());

    walkIn();
    EXPECT_FALSE(k.character->enabled());
    EXPECT_TRUE(c.gun->Enter);
    EXPECT_EQ(support->Gun.get(), c.gun);
    EXPECT_FALSE(mainLook->activeSelf());
    EXPECT_TRUE(gunLook->activeSelf());
    EXPECT_EQ(playedCount("cannon_Enter"), 1);

    c.barrel->setUp({1.0f, 1.0f, 0.0f});
    frames(1);
    EXPECT_NEAR(k.position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(k.position().y, KitCharacter::kFeetDrop, 1e-4f);
    EXPECT_NEAR(gunLook->transform().up().x, std::sqrt(0.5f), 1e-4f) << "the inner look turns with the seat";
}

TEST_F(CannonsTest, TheShotLeavesAlongTheSeatAt20WithNoExtraJumpWhetherJumpIsTappedOrHeld) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "tapped");
        engine.clear();
        PhysicsWorld::of(engine);
        SetUp();
        const Cannon c = cannon({4.0f, KitCharacter::kFeetDrop});
        spawn();
        walkIn();

        tap(Action::Jump);  // inside the lock: nothing, and not remembered
        seconds(0.5);
        EXPECT_TRUE(inside());
        c.barrel->setRotation(Quat::identity());
        hold(Action::Jump);
        frames(1);
        ASSERT_FALSE(inside());
        EXPECT_TRUE(log.contains("(0, 20, 0)"));
        EXPECT_FLOAT_EQ(k.motor->speed().y, 20.0f);
        EXPECT_EQ(playedCount("cannon_fire"), 1);
        EXPECT_TRUE(mainLook->activeSelf());
        EXPECT_FALSE(gunLook->activeSelf());
        if (!held) release(Action::Jump);

        frames(1);
        EXPECT_NEAR(k.motor->speed().y, 20.0f - 40.0f / 60.0f, 0.01f) << "no jump on top of the shot";
        float top = k.position().y;
        for (int i = 0; i < 60; ++i) {
            frames(1);
            top = std::max(top, k.position().y);
        }
        EXPECT_NEAR(top - KitCharacter::kFeetDrop, 5.0f, 0.2f) << "20²/(2·40): gravity alone";
        release(Action::Jump);
        log.clear();
        AudioMixer::shared().clearPlayed();
    }
}

TEST_F(CannonsTest, UpHeldThroughTheLockFiresOnTheFirstFrameAfterIt) {
    const Cannon c = cannon({4.0f, KitCharacter::kFeetDrop});
    spawn();
    walkIn();
    c.barrel->setUp({0.0f, 1.0f, 0.0f});
    hold(Action::Up);
    int framesInside = 0;
    while (inside() && framesInside < 60) {
        frames(1);
        ++framesInside;
    }
    release(Action::Up);
    EXPECT_EQ(framesInside, 31) << "the lock ends after the updates of the 30th frame";
}

TEST_F(CannonsTest, AShotClampsEachComponentToTheMotorsMaximum) {
    struct Case {
        float force;
        Vec3 up;
        Vec2 speed;
    };
    const Case cases[] = {{30.0f, {0.0f, 1.0f, 0.0f}, {0.0f, 25.0f}},
                          {30.0f, {1.0f, 0.0f, 0.0f}, {20.0f, 0.0f}}};
    for (const Case& kase : cases) {
        engine.clear();
        PhysicsWorld::of(engine);
        SetUp();
        const Cannon c = cannon({4.0f, 3.0f});
        dropInto({4.0f, 3.0f});
        support->CannonForce = kase.force;
        fireAlong(c, kase.up);
        EXPECT_NEAR(k.motor->speed().x, kase.speed.x, 1e-4f);
        EXPECT_NEAR(k.motor->speed().y, kase.speed.y, 1e-4f);
    }
}

TEST_F(CannonsTest, NoCannonTakesTheCharacterInFor0point3SecondsAfterAShot) {
    // A second mouth tall enough that the character is still inside it when the lock ends: it is not
    // taken in on the way up, and only a new entry (none comes) could take it later.
    const Cannon first = cannon({4.0f, KitCharacter::kFeetDrop});
    cannon({4.0f, 6.0f}, 2.0f, {1.0f, 9.0f});
    spawn();
    walkIn();
    fireAlong(first, {0.0f, 1.0f, 0.0f});
    seconds(0.6);
    EXPECT_FALSE(inside());
    EXPECT_EQ(playedCount("cannon_Enter"), 1);

    // Falling out of the tall mouth and back into the first: a new entry, long after the lock.
    for (int i = 0; i < 120 && !inside(); ++i) frames(1);
    EXPECT_TRUE(inside());
    EXPECT_EQ(support->Gun.get(), first.gun);
    EXPECT_EQ(playedCount("cannon_Enter"), 2);
}

TEST_F(CannonsTest, WalkingComesBackOnLandingOrAfter0point6SecondsOfFlight) {
    // Straight up from a ground-level mouth: in the air for about 0.9 s. The contact with the ground
    // from before the cannon must not count as a landing.
    const Cannon up = cannon({4.0f, KitCharacter::kFeetDrop});
    spawn();
    walkIn();
    fireAlong(up, {0.0f, 1.0f, 0.0f});
    EXPECT_FALSE(k.walk->enabled());
    frames(34);
    EXPECT_FALSE(k.walk->enabled()) << "still flying, 35 frames after the shot";
    frames(3);
    EXPECT_TRUE(k.walk->enabled()) << "0.6 s of flight";
    EXPECT_FALSE(k.motor->isGrounded());
    EXPECT_TRUE(log.contains("here"));
}

TEST_F(CannonsTest, ALandingBeforeTheTimeGivesWalkingBackAtOnce) {
    // A mouth 2 units up, fired down and to the right: on the ground within a few frames.
    const Cannon c = cannon({4.0f, 2.0f});
    dropInto({4.0f, 2.0f});
    fireAlong(c, {0.6f, -0.8f, 0.0f});
    int flight = 1;
    while (!k.walk->enabled() && flight < 40) {
        frames(1);
        ++flight;
    }
    EXPECT_TRUE(k.motor->isGrounded());
    EXPECT_LT(flight, 15);
}

TEST_F(CannonsTest, StartingToSwimInTheFlightGivesWalkingBackAtOnce) {
    const Cannon c = cannon({4.0f, 3.0f});
    trigger("Pool", {10.0f, 2.0f}, {8.0f, 4.0f}, "Water", "Water");
    dropInto({4.0f, 3.0f});
    fireAlong(c, {1.0f, 0.0f, 0.0f});
    int flight = 1;
    while (!k.walk->enabled() && flight < 40) {
        frames(1);
        ++flight;
    }
    EXPECT_TRUE(swimmer->isSwimming);
    EXPECT_FALSE(k.motor->isGrounded());
    EXPECT_LT(flight, 15);
}

TEST_F(CannonsTest, AMouthWithoutACannonAboveItTakesNothingOver) {
    cannon({4.0f, KitCharacter::kFeetDrop}, 8.0f, {1.0f, 1.0f}, false);
    spawn();
    hold(Action::Right);
    seconds(1.0);
    release(Action::Right);
    EXPECT_TRUE(k.motor->enabled());
    EXPECT_TRUE(k.character->enabled());
    EXPECT_GT(k.position().x, 5.0f) << "walked on through the mouth";
    EXPECT_EQ(playedCount("cannon_Enter"), 0);
    EXPECT_TRUE(mainLook->activeSelf());
}

TEST_F(CannonsTest, ACharacterThatDiesInsideOrInFlightRespawnsAsItsOwn) {
    const Cannon c = cannon({4.0f, KitCharacter::kFeetDrop});
    spawn();
    walkIn();
    k.character->die();
    seconds(0.3);
    k.character->respawnAt({-2.0f, 0.0f, 0.0f}, FacingSide::Right);
    frames(3);
    EXPECT_TRUE(k.motor->enabled());
    EXPECT_TRUE(k.character->enabled());
    EXPECT_FALSE(c.gun->Enter);
    EXPECT_NEAR(k.position().x, -2.0f, 1e-3f) << "the seat does not pull it back";
    EXPECT_TRUE(mainLook->activeSelf());
    EXPECT_FALSE(gunLook->activeSelf());

    // The same cannon takes it in again, and a death in the flight gives walking back at the respawn.
    walkIn();
    EXPECT_EQ(playedCount("cannon_Enter"), 2);
    fireAlong(c, {0.0f, 1.0f, 0.0f});
    k.character->die();
    k.character->respawnAt({-2.0f, 0.0f, 0.0f}, FacingSide::Right);
    EXPECT_TRUE(k.walk->enabled());
    walkIn();
    EXPECT_EQ(playedCount("cannon_Enter"), 3) << "no entry lock left over from the shot";
}

TEST_F(CannonsTest, AnArrivalPointSwapsBothLooksForThePortal) {
    trigger("Arrival", {3.0f, 0.5f}, {1.0f, 1.0f}, "Trigger", "Arrival");
    spawn();
    hold(Action::Right);
    seconds(1.0);
    release(Action::Right);
    EXPECT_FALSE(mainLook->activeSelf());
    EXPECT_FALSE(gunLook->activeSelf());
    EXPECT_TRUE(portal->activeSelf());
}

TEST_F(CannonsTest, TheBarrelTurnsTowardTheCharacterWithin15UnitsOnly) {
    const Cannon c = cannon({10.0f, 5.0f}, 30.0f);
    spawn({5.0f, 0.0f});
    seconds(0.3);
    const Vec3 wanted = (k.object->transform().position() - c.root->transform().position()).normalized();
    EXPECT_NEAR(c.barrel->up().x, wanted.x, 1e-3f);
    EXPECT_NEAR(c.barrel->up().y, wanted.y, 1e-3f);

    // 16 units away the cannon lets go of its target and keeps its aim...
    k.motor->resetMotion();
    k.object->transform().setPosition({-6.0f, 5.0f, 0.0f});
    seconds(0.1);
    const float kept = c.barrelAngle();
    k.object->transform().setPosition({-6.0f, 0.375f, 0.0f});
    seconds(0.3);
    EXPECT_FLOAT_EQ(c.barrelAngle(), kept) << "still inside the trigger, but dropped";

    // ...and picks it up again on the next physics step it is within reach in its trigger.
    k.object->transform().setPosition({2.0f, 0.375f, 0.0f});
    seconds(0.3);
    EXPECT_NE(c.barrelAngle(), kept);
}

TEST_F(CannonsTest, AnOccupiedBarrelSpinsAndTheShotIncludesTheSpin) {
    const Cannon c = cannon({4.0f, 3.0f});
    c.gun->RtoationSpeed = 10.0f;
    dropInto({4.0f, 3.0f});
    c.barrel->setUp({0.0f, 1.0f, 0.0f});
    seconds(1.0);
    const float spun = c.barrelAngle();
    EXPECT_NEAR(spun, 10.0f, 0.5f);
    tap(Action::Jump);
    const float degrees = std::atan2(-k.motor->speed().x, k.motor->speed().y) * 180.0f / 3.14159265f;
    EXPECT_NEAR(degrees, spun, 0.2f) << "fired along the spun seat";
}

TEST_F(CannonsTest, AnOccupiedBarrelWithNoTargetDoesNotSpin) {
    // The cannon's own trigger does not reach the mouth, so the character was never its target.
    const Cannon c = cannon({4.0f, 3.0f}, 0.1f);
    c.gun->RtoationSpeed = 10.0f;
    c.mouth->transform().setParent(nullptr, true);
    c.mouth->transform().setPosition({6.0f, 3.0f, 0.0f});
    c.mouth->transform().setParent(c.barrel, true);
    dropInto({6.0f, 3.0f});
    const float before = c.barrelAngle();
    seconds(1.0);
    EXPECT_FLOAT_EQ(c.barrelAngle(), before);
}

}  // namespace
}  // namespace tenacts::testing
