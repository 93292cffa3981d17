// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "objects/ArrowShooterScript.h"
#include "objects/MovingObject.h"
#include "objects/MovingObjectsShooter.h"
#include "objects/ShootingObjects.h"
#include "platform/physics/LayerMask.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/tween/TweenAnimation.h"
#include "support/ObjectsFixture.h"

namespace tenacts::testing {
namespace {

/// Degrees between two directions on the play plane.
float angleBetween(Vec3 a, Vec3 b) {
    const float c = std::clamp(a.normalized().dot(b.normalized()), -1.0f, 1.0f);
    return std::acos(c) * 57.29578f;
}

/// Level scenes with projectiles: copies get their components through the game's registry, and every
/// projectile is a copy of a hidden "Arrow" carrying a MovingObject.
class ProjectileFixture : public ObjectsFixture {
protected:
    void SetUp() override {
        ObjectsFixture::SetUp();
        GameSetup::registerComponents();
        engine.setCopier(&ComponentRegistry::shared().copier());
    }

    static TemplateRef arrowTemplate() {
        GameObject& go = GameObject::create("Arrow");
        go.addComponent<MovingObject>();
        go.setActive(false);
        return TemplateRef{"arrow", go};
    }

    /// The flying arrows, oldest first.
    std::vector<MovingObject*> arrows() const {
        std::vector<MovingObject*> found;
        for (const auto& o : engine.objects()) {
            if (!o || o->name() != "Arrow" || !o->activeInHierarchy() || o->isDestroying()) continue;
            if (auto* flight = o->getComponent<MovingObject>()) found.push_back(flight);
        }
        return found;
    }
    /// Arrows made during the last frame (they have not flown yet).
    std::vector<MovingObject*> fresh() const {
        std::vector<MovingObject*> made;
        for (MovingObject* a : arrows()) {
            if (a->lived() == 0.0f) made.push_back(a);
        }
        return made;
    }
    /// Steps `count` frames and returns the 1-based frames on which arrows were made, one entry per arrow.
    std::vector<int> launches(int count, float dt) {
        std::vector<int> at;
        for (int frame = 1; frame <= count; ++frame) {
            frames(1, dt);
            for (std::size_t i = 0; i < fresh().size(); ++i) at.push_back(frame);
        }
        return at;
    }
};

// ----------------------------------------------------------------------------------------------- projectile

TEST_F(ProjectileFixture, AProjectileFliesAlongItsOwnUpWhileItsLifetimeLastsAndGoesOnTheFrameAfter) {
    struct Case {
        float delay;
        int movingFrames;  // frames whose start finds the lifetime not yet reached
    };
    for (const Case c : {Case{0.49f, 30}, Case{0.09f, 6}, Case{0.0f, 0}}) {
        SCOPED_TRACE("lifetime " + std::to_string(c.delay));
        Ref<MovingObject> flight;
        level([&flight, c] {
            GameObject& go = GameObject::create("Dart");
            go.transform().setPosition({1.0f, 2.0f, 0.0f});
            go.transform().setEulerAngles({0.0f, 0.0f, 90.0f});  // its up is the world's left
            auto& m = go.addComponent<MovingObject>();
            m.Speed = 3.0f;
            m.Delay = c.delay;
            flight = m;
        });
        frames(c.movingFrames);
        ASSERT_TRUE(flight);
        const Vec3 p = flight->transform().position();
        EXPECT_NEAR(p.x, 1.0f - 3.0f * c.movingFrames * kFrame, 1e-4f);
        EXPECT_NEAR(p.y, 2.0f, 1e-4f);
        frames(1);
        EXPECT_FALSE(flight);
        EXPECT_NEAR(p.x, 1.0f - 3.0f * c.movingFrames * kFrame, 1e-4f);
    }
}

// -------------------------------------------------------------------------------------------- burst shooter

class BurstShooterTest : public ProjectileFixture {
protected:
    Ref<MovingObjectsShooter> shooter(int count, bool askToShoot) {
        Ref<MovingObjectsShooter> s;
        level([&s, count, askToShoot] {
            GameObject& go = GameObject::create("Shooter");
            go.transform().setPosition({3.0f, 1.0f, 0.0f});
            go.transform().setEulerAngles({0.0f, 0.0f, -30.0f});
            auto& m = go.addComponent<MovingObjectsShooter>();
            m.Stars = arrowTemplate();
            m.StarsNumber = count;
            m.BetweenDelay = 0.2f;
            m.Delay = 1.0f;
            m.StarsLife = 2.0f;
            m.StarsSpeed = 10.0f;
            m.AskToShoot = askToShoot;
            s = m;
        });
        return s;
    }
};

TEST_F(BurstShooterTest, FiresBurstsOfItsCountAPauseApartFromItsOwnPlaceAndFacing) {
    Ref<MovingObjectsShooter> s = shooter(3, false);
    const std::vector<int> at = launches(130, kFrame);
    // 0.2 s is 12 frames; the burst with its pause lasts 1.6 s (96 frames), and the next one starts on the
    // first frame after it has ended.
    EXPECT_EQ(at, (std::vector<int>{1, 13, 25, 98, 110, 122}));

    const std::vector<MovingObject*> flying = arrows();
    ASSERT_FALSE(flying.empty());
    for (const MovingObject* a : flying) {
        EXPECT_FLOAT_EQ(a->Speed, 10.0f);
        EXPECT_FLOAT_EQ(a->Delay, 2.0f);
        EXPECT_LT(angleBetween(a->transform().up(), s->transform().up()), 0.01f);
    }
    const Vec3 last = flying.back()->transform().position();
    EXPECT_NEAR(Vec3::distance(last, s->transform().position()), 10.0f * 8 * kFrame, 1e-3f);
}

TEST_F(BurstShooterTest, WithNoProjectilesOnlyWaitsItsPauseEachCycle) {
    Ref<MovingObjectsShooter> s = shooter(0, false);
    frames(60);
    EXPECT_TRUE(s->isShooting());
    frames(1);
    EXPECT_FALSE(s->isShooting());
    frames(1);
    EXPECT_TRUE(s->isShooting());
    EXPECT_TRUE(arrows().empty());
}

TEST_F(BurstShooterTest, WhenAskedFiresOneBurstPerRequestAndIgnoresRequestsDuringOne) {
    Ref<MovingObjectsShooter> s = shooter(2, true);
    EXPECT_TRUE(launches(120, kFrame).empty());

    s->Shoot();
    EXPECT_EQ(fresh().size(), 1u);  // the burst's first step runs at once
    frames(20);
    s->Shoot();
    frames(120);
    EXPECT_FALSE(s->isShooting());
    s->Shoot();
    EXPECT_TRUE(s->isShooting());
    EXPECT_EQ(launches(120, kFrame).size(), 1u);  // the second of that burst
}

// --------------------------------------------------------------------------------------------------- turret

struct Turret {
    Ref<ArrowShooterScript> aim;
    Ref<MovingObjectsShooter> gun;
    Ref<GameObject> player;
};

class TurretTest : public ProjectileFixture {
protected:
    /// A turret at the origin with a 30 × 30 trigger and its gun beside it facing left, and the player.
    Turret turret(Vec2 playerAt, float shootDelay = 0.51f) {
        Turret t;
        level([&t, playerAt, shootDelay] {
            GameObject& gun = GameObject::create("Gun");
            gun.transform().setPosition({0.0f, -1.0f, 0.0f});
            gun.transform().setEulerAngles({0.0f, 0.0f, 90.0f});
            auto& shooter = gun.addComponent<MovingObjectsShooter>();
            shooter.Stars = arrowTemplate();
            shooter.StarsNumber = 1;
            shooter.Delay = 0.1f;
            shooter.AskToShoot = true;
            t.gun = shooter;

            GameObject& go = box("Turret", {0.0f, 0.0f}, {30.0f, 30.0f}, true, "Untagged", "Trigger");
            auto& aim = go.addComponent<ArrowShooterScript>();
            aim.Mask = LayerMask::of({"Player", "Ground"});
            aim.ShootDelay = shootDelay;
            aim.MOS = shooter;
            t.aim = aim;
            t.player = player(playerAt);
        });
        return t;
    }
    static GameObject& wall(Vec2 at) { return box("Wall", at, {0.5f, 3.0f}, false, "Ground", "Ground"); }
};

TEST_F(TurretTest, TurnsTowardThePlayerByAStepThatIsSlowerInDegreesTheFartherTheyAre) {
    int framesToAim[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Vec3 wanted = i == 0 ? Vec3{2.0f, 0.0f, 0.0f} : Vec3{6.0f, 0.0f, 0.0f};
        Turret t = turret(wanted.xy());
        frames(1, kStep);
        // One step of 3 units per second in the space of direction vectors.
        const Vec3 expected = Vec3::up() + (wanted - Vec3::up()).normalized() * (3.0f * kStep);
        EXPECT_LT(angleBetween(t.aim->transform().up(), expected), 0.01f);
        while (angleBetween(t.aim->transform().up(), wanted) > 1.0f && framesToAim[i] < 1000) {
            frames(1, kStep);
            ++framesToAim[i];
        }
    }
    EXPECT_LT(framesToAim[0], 1000);
    EXPECT_LT(framesToAim[0], framesToAim[1]);
}

TEST_F(TurretTest, AsksItsGunToFireOnceThePlayerHasBeenInClearSightForItsDelay) {
    Turret t = turret({5.0f, 0.0f});
    // 0.51 s of sight is 26 frames of 0.02 s; the request comes on the frame after.
    EXPECT_TRUE(launches(26, kStep).empty());
    EXPECT_EQ(log.count("Hit"), 26);
    frames(1, kStep);
    ASSERT_EQ(fresh().size(), 1u);
    EXPECT_EQ(log.count("Hit"), 27);
    // The arrow leaves along the gun's facing, not along the turret's line of sight.
    const MovingObject& arrow = *fresh().front();
    EXPECT_LT(angleBetween(arrow.transform().up(), t.gun->transform().up()), 0.01f);
    EXPECT_NEAR(arrow.transform().position().y, -1.0f, 1e-4f);
    // The count is not cleared by firing: a new burst follows as soon as one ends.
    EXPECT_EQ(launches(40, kStep).size(), 2u);
}

TEST_F(TurretTest, CountsSightOnlyWithinRangeAndWithNothingElseFirstOnTheRay) {
    struct Case {
        const char* what;
        Vec2 playerAt;
        bool wall;
        bool counts;
    };
    const Case cases[] = {
        {"near, clear", {8.45f, 0.0f}, false, true},  // the player's face is 7.95 units away
        {"at the range", {8.6f, 0.0f}, false, false},
        {"behind a wall", {5.0f, 0.0f}, true, false},
        {"behind its back", {0.0f, -5.0f}, false, true},  // the ray follows the player, not the facing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Turret t = turret(c.playerAt);
        if (c.wall) wall({2.0f, 0.0f});
        frames(10, kStep);
        if (c.counts) {
            EXPECT_NEAR(t.aim->sightTime(), 10 * kStep, 1e-4f);
        } else {
            EXPECT_EQ(t.aim->sightTime(), 0.0f);
            EXPECT_EQ(log.count("Hit"), 0);
        }
        log.clear();
    }
}

TEST_F(TurretTest, KeepsItsCountWhileTheRayHitsNothingAndClearsItWhenAWallComesBetween) {
    Turret t = turret({5.0f, 0.0f});
    frames(10, kStep);
    const float counted = t.aim->sightTime();
    ASSERT_GT(counted, 0.0f);

    t.aim->Mask = LayerMask::none();
    frames(10, kStep);
    EXPECT_EQ(t.aim->sightTime(), counted);

    t.aim->Mask = LayerMask::of({"Player", "Ground"});
    wall({2.0f, 0.0f});
    frames(2, kStep);
    EXPECT_EQ(t.aim->sightTime(), 0.0f);
    EXPECT_TRUE(fresh().empty());
}

TEST_F(TurretTest, LeavingTheTriggerStopsAimingAndClearsTheCountButLeavesItTurned) {
    Turret t = turret({5.0f, 0.0f});
    frames(10, kStep);
    ASSERT_TRUE(t.aim->isAiming());
    place(*t.player, {40.0f, 0.0f});
    frames(1, kStep);
    const Vec3 facing = t.aim->transform().up();
    EXPECT_FALSE(t.aim->isAiming());
    EXPECT_EQ(t.aim->sightTime(), 0.0f);
    frames(30, kStep);
    EXPECT_EQ(t.aim->transform().up(), facing);
    EXPECT_GT(angleBetween(facing, Vec3::up()), 1.0f);
    EXPECT_EQ(t.aim->Target.get(), &t.player->transform());
}

// --------------------------------------------------------------------------------------------- volley
// shooter

struct Volley {
    Ref<ShootingObjects> shooter;
    Ref<GameObject> cube;
    Ref<TweenAnimation> anim;
    Ref<GameObject> player;
    std::vector<Vec3> directions;
};

class VolleyTest : public ProjectileFixture {
protected:
    /// A volley shooter at the origin with a 40 × 40 trigger, three directions and a blinking cube.
    Volley volley(Vec2 playerAt) {
        Volley v;
        level([&v, playerAt] {
            GameObject& go = box("Volley", {0.0f, 0.0f}, {40.0f, 40.0f}, true, "Untagged", "Trigger");
            auto& s = go.addComponent<ShootingObjects>();
            s.Speed = 4.0f;
            s.ShootLife = 1.0f;
            s.Delay = 0.3f;
            s.ObjectToShoot = arrowTemplate();
            const Vec3 places[] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}};
            const float turns[] = {-90.0f, 0.0f, 90.0f};
            for (int i = 0; i < 3; ++i) {
                GameObject& d = child(go, "Direction");
                d.transform().setLocalPosition(places[i]);
                d.transform().setLocalEulerAngles({0.0f, 0.0f, turns[i]});
                s.Directions.push_back(d.transform());
                v.directions.push_back(places[i]);
            }
            GameObject& cube = child(go, "Cube");
            auto& anim = cube.addComponent<TweenAnimation>();
            anim.playOnEnable = false;
            anim.tracks.push_back(TweenTrack{});
            anim.tracks.back().duration = 2.0f;
            s.RenderObjects.push_back(cube);
            s.CubeAnim = anim;
            v.shooter = s;
            v.cube = cube;
            v.anim = anim;
            v.player = player(playerAt);
        });
        return v;
    }
};

TEST_F(VolleyTest, FiresOneProjectilePerDirectionInOrderThenBlinksRestartsItsAnimationAndPauses) {
    Volley v = volley({5.0f, 0.0f});
    frames(1, kStep);
    // The first from the frame's update, the next at the end of the frame, the last a frame later.
    std::vector<MovingObject*> made = arrows();
    ASSERT_EQ(made.size(), 2u);
    frames(1, kStep);
    made = arrows();
    ASSERT_EQ(made.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(made[i]->Speed, 4.0f);
        EXPECT_FLOAT_EQ(made[i]->Delay, 1.0f);
    }
    EXPECT_LT(angleBetween(made[0]->transform().up(), {1.0f, 0.0f, 0.0f}), 0.01f);
    EXPECT_LT(angleBetween(made[2]->transform().up(), {-1.0f, 0.0f, 0.0f}), 0.01f);
    EXPECT_NEAR(made[2]->transform().position().x, -1.0f, 1e-4f);
    EXPECT_TRUE(v.cube->activeSelf());

    frames(1, kStep);
    EXPECT_FALSE(v.cube->activeSelf());
    EXPECT_FALSE(v.anim->isPlaying());
    // Hidden for 0.5 s (26 frames of 0.02 s, as game time adds up), then shown with the animation restarted.
    frames(25, kStep);
    EXPECT_FALSE(v.cube->activeSelf());
    frames(1, kStep);
    EXPECT_TRUE(v.cube->activeSelf());
    EXPECT_TRUE(v.anim->isPlaying());
    EXPECT_TRUE(v.shooter->isVolleying());
    // Then the pause of 0.3 s, and the next volley on the frame after.
    const std::vector<int> at = launches(20, kStep);
    ASSERT_FALSE(at.empty());
    EXPECT_EQ(at.front(), 17);
}

TEST_F(VolleyTest, APlayerBeyondFifteenUnitsGetsTheVolleyOfThatFrameAndThenNoMoreUntilTheyEnterAgain) {
    Volley v = volley({16.0f, 0.0f});
    EXPECT_EQ(launches(200, kStep).size(), 3u);
    EXPECT_EQ(v.shooter->target(), nullptr);

    place(*v.player, {30.0f, 0.0f});  // out of the trigger
    frames(2, kStep);
    place(*v.player, {5.0f, 0.0f});
    EXPECT_EQ(launches(5, kStep).size(), 3u);
    EXPECT_EQ(v.shooter->target(), &v.player->transform());
}

}  // namespace
}  // namespace tenacts::testing
