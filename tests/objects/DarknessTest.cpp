// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abilities/LightUpSystem.h"
#include "objects/LightDoorScript.h"
#include "support/ObjectsFixture.h"

namespace tenacts::testing {
namespace {

/// A dark section: the character with its darkness manager and overlay, two light doors, a "Light"
/// trigger and a checkpoint, each far enough from the others to be touched alone.
struct DarkSection {
    Ref<LightUpSystem> lights;
    Ref<GameObject> player;
    Ref<GameObject> overlay;
    std::vector<Ref<GameObject>> doors;

    // Not the opposite of dark(): with one door shown and the other hidden, both return false. A
    // test that expects one of them therefore checks the doors, the manager and the overlay
    // together, and a half-finished switch fails it.
    bool lit() const {
        for (const Ref<GameObject>& d : doors) {
            if (!d->activeSelf()) return false;
        }
        return !lights->isDark() && !overlay->activeSelf();
    }
    bool dark() const {
        for (const Ref<GameObject>& d : doors) {
            if (d->activeSelf()) return false;
        }
        return lights->isDark() && overlay->activeSelf();
    }
};

class DarknessTest : public ObjectsFixture {
protected:
    static constexpr Vec2 kAway{0.0f, 0.0f};
    static constexpr Vec2 kLamp{10.0f, 0.0f};
    static constexpr Vec2 kCheckpoint{20.0f, 0.0f};

    // Static, like the other helpers used in section(), so the level-building lambda can call it
    // while capturing only its result.
    static GameObject& door(const std::string& name, Vec2 at) {
        GameObject& go = GameObject::create(name);
        place(go, at);
        go.addComponent<LightDoorScript>();
        return go;
    }

    DarkSection section() {
        DarkSection s;
        level([&s] {
            // The doors come first: they wait for the manager that the character brings.
            s.doors.push_back(door("DoorA", {5.0f, 0.0f}));
            s.doors.push_back(door("DoorB", {15.0f, 0.0f}));
            box("Lamp", kLamp, {1.0f, 2.0f}, true, "Light", "Trigger");
            box("Checkpoint", kCheckpoint, {1.0f, 2.0f}, true, "CheckPoint", "Trigger");
            s.overlay = GameObject::create("Darkness");
            GameObject& go = player(kAway);
            // A depth of 2 keeps the character away from the -10 expected of the overlay, so an
            // overlay that simply copied the character's position would fail the depth check.
            go.transform().setPosition({0.0f, 0.0f, 2.0f});
            auto& lights = go.addComponent<LightUpSystem>();
            lights.DarknessUI = s.overlay;
            s.lights = lights;
            s.player = go;
        });
        // Gives the waiting doors time to find the manager and register, so a test can count them
        // as soon as this returns.
        frames(2, kStep);
        return s;
    }
    /// Moves the character onto a spot and steps until the physics has seen it there.
    void walkTo(const DarkSection& s, Vec2 at) {
        place(*s.player, at);
        frames(2, kStep);
    }
};

TEST_F(DarknessTest, TheLampDarkensTheLevelAroundTheCharacterUntilACheckpoint) {
    DarkSection s = section();
    EXPECT_EQ(s.lights->Doors.size(), 2u);
    EXPECT_TRUE(s.lit());

    walkTo(s, kLamp);
    EXPECT_TRUE(s.dark());
    // Clear of the lamp, whose box spans x 9.5 to 10.5, and short of the checkpoint at 20. The
    // non-zero y shows that the overlay follows on both axes.
    walkTo(s, {13.0f, 1.5f});
    const Vec3 overlay = s.overlay->transform().position();
    EXPECT_FLOAT_EQ(overlay.x, 13.0f);
    EXPECT_FLOAT_EQ(overlay.y, 1.5f);
    EXPECT_FLOAT_EQ(overlay.z, -10.0f);

    walkTo(s, kCheckpoint);
    EXPECT_TRUE(s.lit());
}

TEST_F(DarknessTest, ALampWhileDarkOrACheckpointWhileLitChangesNothing) {
    DarkSection s = section();
    walkTo(s, kCheckpoint);
    EXPECT_TRUE(s.lit());
    walkTo(s, kLamp);
    // Stepping off the lamp makes the next visit a fresh entry into its trigger rather than a
    // continued stay.
    walkTo(s, kAway);
    // A door opened by other means in the dark stays open when the lamp is touched again.
    s.doors[0]->setActive(true);
    walkTo(s, kLamp);
    EXPECT_TRUE(s.doors[0]->activeSelf());
    // dark() would be false here because door 0 is shown, so the manager's own state is checked
    // instead.
    EXPECT_TRUE(s.lights->isDark());
}

TEST_F(DarknessTest, ARevivalLightsTheLevelAgainAndShowsEveryDoorEvenWhenLit) {
    DarkSection s = section();
    walkTo(s, kLamp);
    ASSERT_TRUE(s.dark());
    revive();
    EXPECT_TRUE(s.lit());

    // Hides a door behind the manager's back while the level is lit. A revival that did nothing
    // unless the level was dark would leave this door hidden.
    s.doors[1]->setActive(false);
    revive();
    EXPECT_TRUE(s.lit());
}

TEST_F(DarknessTest, ACharacterHiddenAndShownAgainStillLightsTheLevelOnRevival) {
    DarkSection s = section();
    s.player->setActive(false);
    s.player->setActive(true);
    walkTo(s, kLamp);
    ASSERT_TRUE(s.dark());
    revive();
    EXPECT_TRUE(s.lit());
}

TEST_F(DarknessTest, ADoorArrivingInTheDarkRegistersButStaysUntilTheNextLampAndTwiceIsLikeOnce) {
    DarkSection s = section();
    walkTo(s, kLamp);
    GameObject& late = door("Late", {25.0f, 0.0f});
    s.lights->AddDoor(late);  // registered twice: once here, once by itself
    frames(2, kStep);
    // DoorA and DoorB plus two entries for the late door: the list keeps duplicates, and the
    // checks below show that they do no harm.
    EXPECT_EQ(s.lights->Doors.size(), 4u);
    EXPECT_TRUE(late.activeSelf());

    // Ends the darkness first, since a lamp touched in the dark changes nothing and would leave
    // the late door showing.
    walkTo(s, kCheckpoint);
    EXPECT_TRUE(late.activeSelf());
    walkTo(s, kLamp);
    EXPECT_FALSE(late.activeSelf());
    revive();
    EXPECT_TRUE(late.activeSelf());
}

TEST_F(DarknessTest, ADoorWithoutAManagerKeepsWaitingAndRegistersWithTheFirstOne) {
    Ref<GameObject> lone;
    level([&lone] { lone = door("Lone", {0.0f, 0.0f}); });
    // Thirty steps without a manager must not make the door give up: its waiting routine is still
    // the one running.
    frames(30, kStep);
    EXPECT_EQ(lone->getComponent<LightDoorScript>()->runningRoutineCount(), 1);

    // The character joins a level that is already running, so the door has to notice the manager
    // from inside its wait.
    GameObject& go = player({40.0f, 0.0f});
    auto& lights = go.addComponent<LightUpSystem>();
    EXPECT_EQ(LightUpSystem::init.get(), &lights);
    frames(1, kStep);
    ASSERT_EQ(lights.Doors.size(), 1u);
    EXPECT_EQ(lights.Doors[0].get(), lone.get());
    // Registering also ends the wait, so no routine is left polling.
    EXPECT_EQ(lone->getComponent<LightDoorScript>()->runningRoutineCount(), 0);
}

}  // namespace
}  // namespace tenacts::testing
