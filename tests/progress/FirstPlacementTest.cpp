// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/kit/LevelManager.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/kit/RespawnPoint.h"
#include "support/KitScene.h"
#include "support/LevelplayFixture.h"

namespace tenacts::testing {
namespace {

/// Places the character on its first frame and raises the revived event, as the kit's level manager
/// does when a level starts; `respawn` is what follows a death.
class StartPlacer : public Component {
public:
    // Raises a revival with no death before it, which is the one difference from respawn(). The
    // display has to tell a first placement from a real death by that difference.
    void onStart() override { PlatformerCharacter::revivedEvent.raise(); }
    void respawn() {
        PlatformerCharacter::diedEvent.raise();
        PlatformerCharacter::revivedEvent.raise();
    }
};

using GamePlayUIFirstPlacement = LevelplayFixture;

TEST_F(GamePlayUIFirstPlacement, IsNotADeathWhicheverStartsFirst) {
    for (const bool placerFirst : {true, false}) {
        store().setInt("Tdead", 5);
        Ref<StartPlacer> placer;
        const auto addPlacer = [&placer] {
            placer = GameObject::create("Level manager").addComponent<StartPlacer>();
        };
        PlaySetup setup;
        // Components start in creation order, so this decides who hears the first frame first.
        if (placerFirst) {
            // Creating the placer ahead of the display lets its revival go out before the display
            // has had its first frame.
            setup.before = addPlacer;
        } else {
            setup.extra = [&](PlayScene&) { addPlacer(); };
        }
        PlayScene& s = play("mission 1", setup);
        frames(2);
        EXPECT_EQ(s.ui->deadCount(), 0) << "placer first: " << placerFirst;
        EXPECT_EQ(s.deaths->text(), "0 deaths") << "placer first: " << placerFirst;
        // Seeding the total with 5 catches both mistakes: a counted placement would leave 6, and a
        // reset total would leave 0.
        EXPECT_EQ(store().getInt("Tdead"), 5) << "placer first: " << placerFirst;
        EXPECT_EQ(s.rank->text(), "PERFECT") << "placer first: " << placerFirst;

        // The same placer now sends a death and then a revival, taking the count from 0 to 1 and
        // the total from 5 to 6. This shows that the zeros above did not come from a display that
        // was not listening.
        placer->respawn();
        EXPECT_EQ(s.ui->deadCount(), 1) << "placer first: " << placerFirst;
        EXPECT_EQ(store().getInt("Tdead"), 6) << "placer first: " << placerFirst;
    }
}

/// The kit's own character and level manager beside the display, created in either order.
class GamePlayUIWithKit : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        PreferencesStore::shared().close();
        AdvertisingService::shared().reset();
        tiledFloor(-5.0f, 5.0f);
        kit = spawnCharacter({0.0f, 0.0f});
    }
    void TearDown() override {
        KitFixture::TearDown();
        PreferencesStore::shared().close();
    }
    void addDisplay() {
        // The batch holds back creation until deathsCount is linked, so the display never starts
        // without its label.
        ObjectBatch batch;
        display = object("HUD").addComponent<GamePlayUI>();
        deaths = object("Deaths").addComponent<TextLabel>();
        display->deathsCount = deaths;
    }
    void addManager() {
        ObjectBatch batch;
        manager = object("Level manager").addComponent<LevelManager>();
    }
    // Both creation orders must pass the same checks. The three frames let the manager place the
    // character, and the kill then gives one real death to count.
    void expectOnlyRealDeathsCounted() {
        frames(3);
        EXPECT_EQ(display->deadCount(), 0);
        EXPECT_EQ(deaths->text(), "0 deaths");
        // Checking for the key is stricter than reading 0, because a missing key also reads as 0.
        // Nothing may be written for the placement, not even a zero.
        EXPECT_FALSE(PreferencesStore::shared().hasKey("Tdead"));
        kit.health->kill();
        // The display counts a death when the revival arrives, so the wait has to run past the
        // manager's own respawn delay. The extra 0.1 s keeps the check off the exact boundary.
        seconds(manager->respawnDelay + 0.1);
        EXPECT_EQ(display->deadCount(), 1);
        EXPECT_EQ(deaths->text(), "1 deaths");
        EXPECT_EQ(PreferencesStore::shared().getInt("Tdead"), 1);
    }

    KitCharacter kit;
    Ref<GamePlayUI> display;
    Ref<TextLabel> deaths;
    Ref<LevelManager> manager;
};

TEST_F(GamePlayUIWithKit, TheStartPlacementIsNotCountedWhenTheManagerStartsFirst) {
    addManager();
    addDisplay();
    expectOnlyRealDeathsCounted();
}

TEST_F(GamePlayUIWithKit, TheStartPlacementIsNotCountedWhenTheDisplayStartsFirst) {
    addDisplay();
    addManager();
    expectOnlyRealDeathsCounted();
}

}  // namespace
}  // namespace tenacts::testing
