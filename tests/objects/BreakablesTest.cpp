// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "objects/DestroyOnCollision.h"
#include "objects/GlassScript.h"
#include "objects/IceScript.h"
#include "objects/TntScript.h"
#include "platform/engine/Time.h"
#include "platform/kit/LevelLoader.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "support/ObjectsFixture.h"

namespace tenacts::testing {
namespace {

// ---------------------------------------------------------------------------------------------------- glass

struct Pane {
    Ref<GlassScript> glass;
    Ref<BoxCollider2D> collider;
    Ref<MeshRenderer> render;
    Ref<GameObject> shards;

    // whole() and broken() are not opposites: each needs the collider, the mesh and the shards to
    // agree. A half-switched pane is neither, so the tests check the state they expect and do not
    // negate the other.
    bool whole() const { return collider->enabled() && render->enabled() && !shards->activeSelf(); }
    bool broken() const { return !collider->enabled() && !render->enabled() && shards->activeSelf(); }
};

class GlassTest : public ObjectsFixture {
protected:
    // The builder fills `p` by reference while the level is made, so the caller gets links to live
    // objects. The shards start hidden, as an unbroken pane has them.
    Pane pane(bool cantRevive = false) {
        Pane p;
        level([&p, cantRevive] {
            GameObject& go = box("Glass", {0.0f, 0.0f}, {2.0f, 0.5f}, false, "Glass", "Ground");
            p.collider = *go.getComponent<BoxCollider2D>();
            p.render = go.addComponent<MeshRenderer>();
            p.shards = child(go, "Shards", false);
            auto& glass = go.addComponent<GlassScript>();
            glass.Collider = p.collider;
            glass.Render = p.render;
            glass.Particles = p.shards;
            glass.CantRevive = cantRevive;
            p.glass = glass;
        });
        // One step lets the glass start before a test hits it.
        frames(1, kStep);
        return p;
    }
};

TEST_F(GlassTest, ShattersOnceWithOneSoundAndLetsTheCharacterThrough) {
    Pane p = pane();
    // Shows that the pane blocks this point to begin with. Without it, the null result at the end
    // could also come from a pane that was never there.
    ASSERT_NE(Physics2D::overlapPoint({0.0f, 0.0f}), nullptr);

    // Three hits in all, two before a step and one after it, so a repeat has to be ignored both at
    // once and later.
    p.glass->HitGlass();
    // The character keeps crouching in the pane's trigger; every physics step asks again.
    p.glass->HitGlass();
    frames(1, kStep);
    p.glass->HitGlass();

    EXPECT_TRUE(p.broken());
    EXPECT_EQ(playedCount("glass"), 1);
    EXPECT_EQ(Physics2D::overlapPoint({0.0f, 0.0f}), nullptr);
}

// After the revival exactly one of the two states must hold, depending on CantRevive, so both are
// checked in each round.
TEST_F(GlassTest, IsWholeAgainAfterARevivalUnlessItCannotRevive) {
    for (const bool cantRevive : {false, true}) {
        SCOPED_TRACE(cantRevive ? "CantRevive" : "revives");
        Pane p = pane(cantRevive);
        p.glass->HitGlass();
        revive();
        EXPECT_EQ(p.whole(), !cantRevive);
        EXPECT_EQ(p.broken(), cantRevive);
    }
}

// Switching the object off and on must not lose its place among the things that are restored on
// revival. The hit comes after the switching, so the pane can only be whole again if the revival
// reached it.
TEST_F(GlassTest, StillRevivesAfterBeingHiddenAndShownAgain) {
    Pane p = pane();
    p.glass->gameObject().setActive(false);
    p.glass->gameObject().setActive(true);
    p.glass->HitGlass();
    revive();
    EXPECT_TRUE(p.whole());
    // Broken again after the revival, it plays its sound again.
    p.glass->HitGlass();
    // One sound from before the revival and one after it: the guard against repeated hits has to
    // be cleared along with the pane.
    EXPECT_EQ(playedCount("glass"), 2);
}

// ------------------------------------------------------------------------------------------------------ ice

struct Block {
    Ref<IceScript> ice;
    Ref<Transform> pivot;
    Ref<MeshRenderer> render;
    Ref<BoxCollider2D> coll;
    Ref<GameObject> visitor;

    // The melting shows in the pivot's vertical scale alone. It can go below zero when the speed
    // overshoots.
    float height() const { return pivot->localScale().y; }
    bool shown() const { return render->enabled() && coll->enabled(); }
    bool gone() const { return !render->enabled() && !coll->enabled(); }
};

class IceTest : public ObjectsFixture {
protected:
    /// An ice block whose trigger holds a body tagged `visitorTag` from the first physics step on.
    Block block(float meltingSpeed, Vec3 scale, const std::string& visitorTag = "Player") {
        Block b;
        // The trigger sits on the outer object and the visible, solid body hangs under the pivot.
        // Shrinking the pivot therefore shrinks the body but leaves the trigger at full size, so
        // the visitor stays inside while the ice melts.
        level([&b, meltingSpeed, scale, visitorTag] {
            GameObject& go = box("Ice", {0.0f, 0.0f}, {2.0f, 2.0f}, true, "Untagged", "Trigger");
            GameObject& pivot = child(go, "Pivot");
            pivot.transform().setLocalScale(scale);
            GameObject& body = box("Body", {0.0f, 0.0f}, {2.0f, 1.0f}, false, "Ground", "Ground");
            body.transform().setParent(&pivot.transform(), false);
            b.pivot = pivot.transform();
            b.render = body.addComponent<MeshRenderer>();
            b.coll = *body.getComponent<BoxCollider2D>();
            auto& ice = go.addComponent<IceScript>();
            ice._MeltingSpeed = meltingSpeed;
            ice.ScalePivote = b.pivot;
            ice.Render = b.render;
            ice.Coll = b.coll;
            b.ice = ice;
            // At height 0.5 the visitor's centre is well inside the trigger, which reaches from -1
            // to 1.
            b.visitor = player({0.0f, 0.5f}, visitorTag);
        });
        frames(1, kStep);  // the first step only reports the entry
        return b;
    }
};

TEST_F(IceTest, MeltsByItsSpeedEachPhysicsStepAndGoesOnTheStepAfterReachingZero) {
    struct Case {
        float speed;
        std::vector<float> heights;  // after each step with the player inside, while still shown
    };
    // Each step first looks whether the height has run out and only otherwise takes the speed off.
    // From 1, a speed of 0.25 gives 0.75, 0.5, 0.25 and 0, still shown at 0 and gone on the fifth
    // step. A speed of 10 gives -9 at once and is gone on the second. Quarters are exact in float,
    // so no rounding blurs the steps.
    const std::vector<Case> cases = {
        {0.25f, {0.75f, 0.5f, 0.25f, 0.0f}}, {10.0f, {-9.0f}},  // the default speed overshoots in one step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        Block b = block(c.speed, {1.0f, 1.0f, 1.0f});
        for (const float expected : c.heights) {
            frames(1, kStep);
            EXPECT_FLOAT_EQ(b.height(), expected);
            EXPECT_TRUE(b.shown());
        }
        frames(1, kStep);
        EXPECT_TRUE(b.gone());
    }
}

TEST_F(IceTest, IsNeverMeltedByAnythingButThePlayer) {
    Block b = block(0.25f, {1.0f, 1.0f, 1.0f}, "Box");
    // Five steps would be enough to remove the block at this speed, so twenty leave no doubt that
    // the visitor's tag stops the melting.
    frames(20, kStep);
    EXPECT_FLOAT_EQ(b.height(), 1.0f);
    EXPECT_TRUE(b.shown());
}

TEST_F(IceTest, ComesBackAtItsFirstFrameScaleOnRevival) {
    Block b = block(0.5f, {2.0f, 1.5f, 1.0f});
    // The height goes 1.0, 0.5, 0 and the block vanishes on the fourth step, so five are enough.
    frames(5, kStep);
    ASSERT_TRUE(b.gone());
    // The visitor is moved out of the trigger first; left inside, it could start melting the block
    // again after the revival. The three different scale values also show up any mixed axes.
    place(*b.visitor, {10.0f, 0.0f});
    frames(1, kStep);

    revive();
    const Vec3 scale = b.pivot->localScale();
    EXPECT_FLOAT_EQ(scale.x, 2.0f);
    EXPECT_FLOAT_EQ(scale.y, 1.5f);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
    EXPECT_TRUE(b.shown());
}

TEST_F(IceTest, ResetSkipsEachMissingLinkAlone) {
    Block b = block(10.0f, {1.0f, 1.0f, 1.0f});
    frames(2, kStep);
    ASSERT_TRUE(b.gone());
    // The test keeps its own links in `b`, so it can still look at the collider and pivot after
    // the script has lost them. Only the mesh comes back; the collider stays off and the height
    // stays at the -9 that one step of speed 10 left.
    b.ice->ScalePivote = nullptr;
    b.ice->Coll = nullptr;
    b.ice->ResetScale();
    EXPECT_TRUE(b.render->enabled());
    EXPECT_FALSE(b.coll->enabled());
    EXPECT_FLOAT_EQ(b.height(), -9.0f);
}

// ------------------------------------------------------------------------------------------------------ TNT

/// What a player sees of a charge over time: seconds of game time since its first frame, per moment.
struct Timeline {
    // An empty value means the moment was never seen, which a time of 0 could not tell apart from
    // one seen in the first frame.
    std::optional<double> sparkOnLast;
    std::optional<double> atMiddle;
    std::optional<double> atFirst;
    std::optional<double> exploded;
    std::optional<double> effectShown;
    std::optional<double> leaving;
};

class TntTest : public ObjectsFixture {
protected:
    struct Charge {
        Ref<TntScript> tnt;
        std::vector<Ref<Transform>> points;
        Ref<Transform> spark;
        Ref<LineRenderer> line;
        Ref<GameObject> effect;
    };

    /// A charge with way points at these x positions (y = 0) and `Speed` 5.
    Charge charge(const std::vector<float>& wayPointsX, bool withLevelValues = true) {
        Charge c;
        level([this, &c, wayPointsX, withLevelValues] {
            // Leaving for the map goes through this loader, and the tests read its pending scene
            // to see it happen.
            GameObject::create("Loader").addComponent<LevelLoader>();
            GameObject& go = GameObject::create("TNT");
            for (std::size_t i = 0; i < wayPointsX.size(); ++i) {
                GameObject& point = GameObject::create("Point" + std::to_string(i));
                point.transform().setPosition({wayPointsX[i], 0.0f, 0.0f});
                c.points.emplace_back(point.transform());
            }
            c.spark = GameObject::create("Sparkle").transform();
            c.line = go.addComponent<LineRenderer>();
            c.effect = GameObject::create("Explosion");
            auto& tnt = go.addComponent<TntScript>();
            // The way points keep the order of the given positions. The spark starts at the last
            // one and burns back to the first.
            tnt.WayPoints = c.points;
            tnt.Sparkle = c.spark;
            tnt.Speed = 5.0f;
            tnt.LR = c.line;
            tnt.ExplosionEffect = c.effect;
            // Left out, the charge has no level values and is expected to explode without leaving
            // the level.
            if (withLevelValues) tnt.ls = scene.values;
            AuthoredCall call;
            call.target = Ref<Object>(&go);
            // The call only records the time and ignores its target. Since it writes to a fixture
            // member, `explosions` gathers entries from each charge made in the same test.
            call.invoker = [this](Object&, const AuthoredValue&) { explosions.push_back(Time::time()); };
            tnt.ExplosionEvent.calls.push_back(call);
            c.tnt = tnt;
        });
        // The charge first runs in the frame after the level is built, so its time zero lies one
        // frame ahead of now.
        firstFrame = Time::time() + kFrame;
        return c;
    }

    /// Steps `seconds` of frames, noting when each moment is first seen on screen (as the frame is drawn),
    /// in seconds of game time since the charge's first frame.
    Timeline watch(const Charge& c, double seconds) {
        // Needs at least one way point, because the renderer reads the last one in every frame.
        Timeline t;
        // Uses the arrival distance of 0.1 rather than equality, as the spark can turn to its next
        // point without standing exactly on this one.
        const auto near = [&c](std::size_t i) {
            return Vec3::distance(c.spark->position(), c.points[i]->position()) <= 0.1f;
        };
        // Only the first sighting is kept, so a condition that stays true does not move its
        // moment.
        const auto note = [&](std::optional<double>& moment, bool seen) {
            if (seen && !moment) moment = Time::time() - firstFrame;
        };
        engine.setRenderer([&] {
            // Exact equality is meant here: the spark is placed on the last point, not moved
            // towards it.
            note(t.sparkOnLast, c.spark->position() == c.points.back()->position());
            // The moments are looked for in order, so the middle counts only after the start and
            // the first point only after the middle. With a single way point both stay empty, and
            // the size check keeps the index from running below zero.
            if (t.sparkOnLast && c.points.size() > 1) {
                note(t.atMiddle, near(c.points.size() - 2));
                if (t.atMiddle) note(t.atFirst, near(0));
            }
            note(t.exploded, !explosions.empty());
            note(t.effectShown, c.effect->activeSelf());
            const LevelLoader* loader = LevelLoader::instance();
            note(t.leaving, loader && loader->isLoading() && loader->pendingScene() == "map");
        });
        frames(static_cast<int>(seconds / kFrame));
        // The renderer holds references to `t` and `c`, so it has to be taken off before they go
        // out of scope.
        engine.setRenderer({});
        return t;
    }

    /// Game time of the charge's first frame.
    double firstFrame = 0.0;
    std::vector<double> explosions;
};

TEST_F(TntTest, BurnsThreeWayPointsFromTheLastThenExplodesAndLeavesForTheMap) {
    Charge c = charge({0.0f, 5.0f, 10.0f});
    frames(1);
    // The effect is created active, so the charge itself must have hidden it in its first frame.
    EXPECT_FALSE(c.effect->activeSelf());
    Timeline t = watch(c, 5.0);

    ASSERT_TRUE(t.sparkOnLast && t.atMiddle && t.atFirst && t.exploded && t.effectShown && t.leaving);
    // The expected times add up to 0.5 + 1 + 1 + 0.1 + 0.3 + 1.5 = 4.4 seconds, which fits in the
    // 5 seconds watched. Each one is measured from the moment before it, so a drift in one does
    // not spoil the others.
    EXPECT_NEAR(*t.sparkOnLast, 0.5, kFrame);
    // One frame on the last point, then 5 units at 5 units per second, counting arrival 0.1 short.
    EXPECT_NEAR(*t.atMiddle - *t.sparkOnLast, 1.0, 0.05);
    EXPECT_NEAR(*t.atFirst - *t.atMiddle, 1.0, 0.05);
    EXPECT_NEAR(*t.exploded - *t.atFirst, 0.1, 1.5 * kFrame);
    EXPECT_NEAR(*t.effectShown - *t.exploded, 0.3, 1.5 * kFrame);
    EXPECT_NEAR(*t.leaving - *t.effectShown, 1.5, 1.5 * kFrame);
    EXPECT_EQ(explosions.size(), 1u);
    EXPECT_EQ(playedCount("Click"), 1);
}

TEST_F(TntTest, DrawsTheFuseFromTheFirstPointThroughThoseNotYetReachedToTheSpark) {
    Charge c = charge({0.0f, 5.0f, 10.0f});
    // After the first half second without movement, about 0.5 seconds of burning at 5 units per
    // second bring the spark from 10 to around 7.5. Both the first and the middle point are still
    // ahead of it, which makes three positions.
    seconds(1.0);  // half way along the first stretch
    const LineRenderer& line = *c.line;
    ASSERT_EQ(line.positionCount(), 3);
    EXPECT_EQ(line.getPosition(0), c.points[0]->position());
    EXPECT_EQ(line.getPosition(1), c.points[1]->position());
    EXPECT_EQ(line.getPosition(2), c.spark->position());
    EXPECT_GT(c.spark->position().x, 5.0f);
    EXPECT_LT(c.spark->position().x, 10.0f);

    // By now the spark has burned for about 1.5 seconds and stands near 2.5. It has passed the
    // middle point, so that point drops out of the line.
    seconds(1.0);  // on the second stretch
    ASSERT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.getPosition(0), c.points[0]->position());
    EXPECT_EQ(line.getPosition(1), c.spark->position());
    EXPECT_LT(c.spark->position().x, 5.0f);
}

TEST_F(TntTest, WithOneWayPointTheSparkStandsOnItOneFrameThenTheChargeGoesOff) {
    Charge c = charge({3.0f});
    Timeline t = watch(c, 3.0);
    ASSERT_TRUE(t.sparkOnLast && t.exploded && t.effectShown && t.leaving);
    // With no stretch to burn, only the one frame on the point and the 0.1 second pause remain
    // before the explosion.
    EXPECT_NEAR(*t.exploded - *t.sparkOnLast, kFrame + 0.1, 1.5 * kFrame);
    EXPECT_NEAR(*t.effectShown - *t.exploded, 0.3, 1.5 * kFrame);
    EXPECT_NEAR(*t.leaving - *t.effectShown, 1.5, 1.5 * kFrame);
}

TEST_F(TntTest, AChargeAuthoredWithoutFuseOrLevelValuesStopsWhereItMust) {
    struct Case {
        const char* name;
        std::vector<float> wayPoints;
        bool levelValues;
        bool explodes;
    };
    const std::vector<Case> cases = {
        {"no way points: nothing happens", {}, true, false},
        {"no level values: explodes but stays in the level", {0.0f, 1.0f}, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The fixture is shared by both cases, so the list is emptied to count each charge's
        // explosions alone.
        explosions.clear();
        Charge c = charge(k.wayPoints, k.levelValues);
        // Plain stepping instead of watch(), which cannot take a charge without way points. Four
        // seconds are ample: the two-point charge needs about 0.5 + 0.2 + 0.1 + 0.3 = 1.1 seconds
        // to show its effect.
        seconds(4.0);
        EXPECT_EQ(explosions.size(), k.explodes ? 1u : 0u);
        EXPECT_EQ(c.effect->activeSelf(), k.explodes);
        const LevelLoader* loader = LevelLoader::instance();
        ASSERT_NE(loader, nullptr);
        EXPECT_FALSE(loader->isLoading());
    }
}

// -------------------------------------------------------------------------------------- destroy on contact

enum class Contact { Solid, Trigger };

class DestroyOnCollisionTest : public ObjectsFixture {};

TEST_F(DestroyOnCollisionTest, GoesWithItsEffectOnEachMatchingContactOfItsKind) {
    struct Case {
        const char* name;
        CollidingType type;
        std::vector<std::string> tags;
        Contact contact;
        std::string otherTag;
        int effects;  // 0: the object stays
    };
    // An empty tag list accepts any tag; otherwise the other object's tag must be listed. Type
    // must also match the kind of contact, whatever the tags say. The effect is made once per
    // matching entry, so "Player" listed twice gives two effects while the object still goes only
    // once.
    const std::vector<Case> cases = {
        {"any solid contact", CollidingType::Collision, {}, Contact::Solid, "Ground", 1},
        {"a trigger entry is not a collision", CollidingType::Collision, {}, Contact::Trigger, "Ground", 0},
        {"any trigger entry", CollidingType::trigger, {}, Contact::Trigger, "Water", 1},
        {"a collision is not a trigger entry", CollidingType::trigger, {}, Contact::Solid, "Ground", 0},
        {"an unlisted tag", CollidingType::trigger, {"Player"}, Contact::Trigger, "Water", 0},
        {"one listed tag of several",
         CollidingType::Collision,
         {"Box", "Ground"},
         Contact::Solid,
         "Ground",
         1},
        {"a tag listed twice", CollidingType::trigger, {"Player", "Player"}, Contact::Trigger, "Player", 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Ref<GameObject> subject;
        level([&] {
            GameObject& effect = GameObject::create("Effect");
            // The template is hidden so that countActive sees only the copies made from it.
            effect.setActive(false);
            if (k.contact == Contact::Solid) {
                // It falls a hair's breadth onto the ground.
                box("Other", {0.0f, 0.0f}, {4.0f, 0.5f}, false, k.otherTag, "Ground");
                // The ground's top is at 0.25 and the subject's underside at 0.76 - 0.5 = 0.26.
                // The gap of 0.01 makes the contact begin during play and not at creation.
                subject = box("Subject", {0.0f, 0.76f}, {1.0f, 1.0f}, false);
                subject->addComponent<Rigidbody2D>();
            } else {
                box("Other", {3.0f, 2.0f}, {2.0f, 2.0f}, true, k.otherTag, "Trigger");
                subject = box("Subject", {3.0f, 2.0f}, {1.0f, 1.0f}, false);
                // A kinematic body does not fall, so the subject stays where it overlaps the
                // trigger and the entry comes from that overlap alone.
                subject->addComponent<Rigidbody2D>().bodyType = BodyType::Kinematic;
            }
            auto& removal = subject->addComponent<DestroyOnCollision>();
            removal.Type = k.type;
            removal.Triggers = k.tags;
            removal.DestructionEffect = TemplateRef{"Effect", effect};
        });
        Vec3 lastSeen = subject->transform().position();
        // The link turns false once the subject is destroyed, which ends the loop. The position is
        // noted before each step, since it cannot be read afterwards; the limit of 30 steps is for
        // the cases where the subject stays.
        for (int i = 0; i < 30 && subject; ++i) {
            lastSeen = subject->transform().position();
            frames(1, kStep);
        }
        EXPECT_EQ(countActive("Effect"), k.effects);
        EXPECT_EQ(subject.get() == nullptr, k.effects > 0);
        // Each copy has to appear where the subject was last seen. The null check comes first, and
        // the check for active objects passes over the hidden template.
        for (const auto& o : engine.objects()) {
            if (o && o->name() == "Effect" && o->activeSelf()) {
                EXPECT_NEAR(Vec3::distance(o->transform().position(), lastSeen), 0.0f, 0.05f);
            }
        }
    }
}

TEST_F(DestroyOnCollisionTest, LeavesATenthOfASecondAfterTheContact) {
    Ref<GameObject> subject;
    level([&subject] {
        box("Other", {0.0f, 0.0f}, {2.0f, 2.0f}, true, "Untagged", "Trigger");
        subject = box("Subject", {0.0f, 0.0f}, {1.0f, 1.0f}, false);
        subject->addComponent<Rigidbody2D>().bodyType = BodyType::Kinematic;
        subject->addComponent<DestroyOnCollision>().Type = CollidingType::trigger;
    });
    // The removal is timed from this entry. Four further steps are still short of a tenth of a
    // second and six are past it, so the two checks enclose the delay from both sides.
    frames(1, kStep);  // the entry
    frames(4, kStep);
    EXPECT_TRUE(subject);
    frames(2, kStep);
    EXPECT_FALSE(subject);
}

}  // namespace
}  // namespace tenacts::testing
