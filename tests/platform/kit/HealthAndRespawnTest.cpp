// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/kit/DamageOnTouch.h"
#include "platform/kit/LevelManager.h"
#include "platform/kit/RespawnPoint.h"
#include "platform/physics/Collider2D.h"
#include "support/KitScene.h"

namespace tenacts::testing {
namespace {

/// Counts the raises of the character's died and revived events.
class LifeCounter : public Component {
public:
    // Both events are static, so this counter can sit on an object of its own and still hear a
    // character that is spawned later.
    void onCreate() override {
        PlatformerCharacter::diedEvent.add(*this, &LifeCounter::onDied);
        PlatformerCharacter::revivedEvent.add(*this, &LifeCounter::onRevived);
    }
    int died = 0;
    int revived = 0;

private:
    void onDied() { ++died; }
    void onRevived() { ++revived; }
};

/// On the character: what a game's touch handler sees of a checkpoint's reached flag.
class CheckpointWatcher : public Component {
public:
    void onTriggerEnter(Collider2D& other) override {
        // Records the flag's value at the moment of the call. Reading it after the frame would
        // show the state once the checkpoint's own handler has run too.
        if (auto* point = other.gameObject().getComponent<RespawnPoint>()) seen.push_back(point->reached);
    }
    std::vector<bool> seen;
};

// The floor and the counter exist before a test spawns its character, so no death or revival is
// missed. There is no level manager here; the tests that need a respawn add one.
class HealthTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        tiledFloor(-10, 30);
        lives = &object("Lives").addComponent<LifeCounter>();
    }
    LifeCounter* lives = nullptr;
};

TEST_F(HealthTest, DamageIsIgnoredWhileInvulnerableAndKillsAtZeroOnce) {
    KitCharacter k = spawnCharacter({0.0f, 0.0f});
    frames(1);
    k.health->damage(3, nullptr, 0.5f, 1.0f, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(k.health->currentHealth(), 7);
    EXPECT_TRUE(k.health->isInvulnerable());
    // The first hit took 10 to 7 and opened the invulnerable window. Let through, this one would
    // leave 4.
    k.health->damage(3, nullptr, 0.0f, 0.0f, {});
    EXPECT_EQ(k.health->currentHealth(), 7);
    seconds(1.05);
    EXPECT_FALSE(k.health->isInvulnerable());
    // Ten against the remaining 7 must stop at 0, not go to -3.
    k.health->damage(10, nullptr, 0.0f, 0.0f, {});
    EXPECT_EQ(k.health->currentHealth(), 0);
    EXPECT_TRUE(k.character->isDead());
    EXPECT_FALSE(k.character->animatorBool("Alive"));
    // Neither a further hit nor a direct kill may raise the died event again for a character that
    // is already dead.
    k.health->damage(10, nullptr, 0.0f, 0.0f, {});
    k.health->kill();
    EXPECT_EQ(lives->died, 1);  // also without a level manager
    // A dead character stays where it fell.
    const Vec2 at = k.position();
    seconds(0.5);
    EXPECT_EQ(k.position(), at);
}

TEST_F(HealthTest, TheLevelManagerRevivesAtTheStartAndAfterDeathAtTheLastCheckpoint) {
    KitCharacter k = spawnCharacter({-5.0f, 3.0f});
    GameObject& start = object("Start");
    start.transform().setPosition({0.0f, 0.0f, 0.0f});
    GameObject& first = trigger("Checkpoint 1", {4.0f, 1.0f}, {0.5f, 2.0f}, "Trigger", "CheckPoint");
    first.addComponent<RespawnPoint>();
    GameObject& second = trigger("Checkpoint 2", {8.0f, 1.0f}, {0.5f, 2.0f}, "Trigger", "CheckPoint");
    second.addComponent<RespawnPoint>().facing = FacingSide::Left;
    second.transform().setPosition({8.0f, 0.0f, 0.0f});  // the feet go to its position
    auto& manager = object("Level").addComponent<LevelManager>();
    manager.startPoint = start.transform();

    // The manager places the character during this frame, moving it from (-5, 3) to the start
    // point. That placement raises the revived event, so the counts below start from 1.
    frames(1);
    EXPECT_EQ(lives->revived, 1);  // the first placement
    EXPECT_NEAR(k.feet().x, 0.0f, 1e-4f);
    EXPECT_NEAR(k.feet().y, 0.0f, 1e-4f);

    hold(Action::Right);
    seconds(1.5);  // through both checkpoints
    release(Action::Right);
    // The walk passes x = 4 and then x = 8. The later checkpoint becomes the current one, while
    // the earlier one keeps its reached flag.
    EXPECT_EQ(manager.currentCheckpoint(), second.getComponent<RespawnPoint>());
    EXPECT_TRUE(first.getComponent<RespawnPoint>()->reached);

    // Health is lowered before the kill so that the comparison with maximumHealth below shows a
    // refill.
    k.health->damage(4, nullptr, 0.0f, 0.0f, {});
    k.health->kill();
    EXPECT_EQ(lives->died, 1);
    seconds(0.4);
    EXPECT_EQ(lives->revived, 1);  // not before the delay
    // Together with the wait above this brackets the delay: no revival 0.4 s after the death, one
    // by 0.6 s.
    seconds(0.2);
    EXPECT_EQ(lives->revived, 2);
    EXPECT_FALSE(k.character->isDead());
    EXPECT_EQ(k.health->currentHealth(), k.health->maximumHealth);
    EXPECT_NEAR(k.feet().x, 8.0f, 1e-4f);
    EXPECT_NEAR(k.feet().y, 0.0f, 1e-4f);
    // The character was last walking right, so facing left can only come from the checkpoint's
    // facing field.
    EXPECT_FALSE(k.character->isFacingRight());
    EXPECT_EQ(k.motor->speed(), Vec2(0.0f, 0.0f));
}

TEST_F(HealthTest, ACheckpointIsStillUnreachedForTheHandlersOfItsFirstTouch) {
    KitCharacter k = spawnCharacter({0.0f, 0.0f});
    auto& watcher = k.object->addComponent<CheckpointWatcher>();
    GameObject& point = trigger("Checkpoint", {2.0f, 1.0f}, {0.5f, 2.0f}, "Trigger", "CheckPoint");
    point.addComponent<RespawnPoint>();
    hold(Action::Right);
    seconds(1.0);
    // Must hold before front() is called, which is undefined on an empty vector. It also shows
    // that one pass through the trigger gives one enter call.
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_FALSE(watcher.seen.front());
    EXPECT_TRUE(point.getComponent<RespawnPoint>()->reached);
}

TEST_F(HealthTest, AHazardKillsTheCharacterThatWalksIntoIt) {
    KitCharacter k = spawnCharacter({0.0f, 0.0f});
    GameObject& spikes = trigger("Spikes", {3.0f, 0.25f}, {1.0f, 0.5f}, "Hazard");
    auto& hazard = spikes.addComponent<DamageOnTouch>();
    hold(Action::Right);
    seconds(1.0);
    EXPECT_TRUE(k.character->isDead());
    EXPECT_EQ(lives->died, 1);
    // The instigator is the object that carries the hazard component, not the component itself.
    EXPECT_EQ(k.health->lastInstigator(), &spikes);
    (void)hazard;
}

TEST_F(HealthTest, AHazardThatDoesNotKillHitsAgainOnceTheInvulnerabilityRunsOut) {
    KitCharacter k = spawnCharacter({0.0f, 0.0f});
    // The box spans x from -0.5 to 0.5 and y from 0 to 1, so the character stands in it from the
    // start and does not move. The second hit therefore cannot depend on a new entry.
    GameObject& thorns = trigger("Thorns", {0.0f, 0.5f}, {1.0f, 1.0f}, "Hazard");
    auto& hazard = thorns.addComponent<DamageOnTouch>();
    hazard.damageCaused = 1;
    hazard.invincibilityDuration = 0.5f;
    frames(3);
    EXPECT_EQ(k.health->currentHealth(), 9);
    seconds(0.3);
    EXPECT_EQ(k.health->currentHealth(), 9);
    // About 0.7 s have now passed since the first hit. With a window of 0.5 s, the second hit has
    // landed and a third, due near 1.0 s, has not.
    seconds(0.4);
    EXPECT_EQ(k.health->currentHealth(), 8);  // still inside: hit again once it ran out
}

TEST_F(HealthTest, FallingBelowTheDeathHeightKillsAndTheRespawnIsAtTheStart) {
    KitCharacter k = spawnCharacter({0.0f, 0.0f});
    auto& manager = object("Level").addComponent<LevelManager>();
    manager.fallDeathHeight = -5.0f;
    manager.startPoint = object("Start").transform();
    // Lets the manager make its first placement, which would otherwise undo the move below.
    frames(1);
    // The floor ends near x = 30, so nothing stops the fall from y = 1 past -5.
    k.object->transform().setPosition({50.0f, 1.0f, 0.0f});  // beyond the floor
    seconds(1.0);
    EXPECT_EQ(lives->died, 1);
    seconds(0.6);
    // One for the first placement and one for the respawn. The death came within the first second,
    // so these 0.6 s cover the whole delay.
    EXPECT_EQ(lives->revived, 2);
    EXPECT_NEAR(k.feet().x, 0.0f, 1e-4f);
    EXPECT_NEAR(k.feet().y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace tenacts::testing
