// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/CharacterKeys_DoorsSystem.h"
#include "objects/KeyLine.h"
#include "objects/KeyScript.h"
#include "objects/MapDoorScript.h"
#include "platform/render/LineRenderer.h"
#include "support/ObjectsFixture.h"

namespace tenacts::testing {
namespace {

/// A key lying in the level, as the player sees it.
struct LevelKey {
    Ref<KeyScript> key;
    Ref<GameObject> body;

    // Script flag and visible body must agree. A key marked as taken whose body still shows is
    // neither in place nor taken, so both kinds of check fail on it.
    bool inPlace() const { return !key->KeyTaken && body->activeSelf(); }
    bool taken() const { return key->KeyTaken && !body->activeSelf(); }
};

/// The character's carried-key display.
struct Carrier {
    Ref<GameObject> object;
    Ref<CharacterKeys_DoorsSystem> keys;
    Ref<GameObject> visual;
    Ref<GameObject> yellow;
    Ref<GameObject> red;

    bool carriesNothing() const { return !keys->HasKey && !visual->activeSelf(); }
    // The other colour must be hidden too, so a display showing both keys counts as neither yellow
    // nor red.
    bool carriesYellow() const {
        return keys->HasKey && visual->activeSelf() && yellow->activeSelf() && !red->activeSelf();
    }
    bool carriesRed() const {
        return keys->HasKey && visual->activeSelf() && red->activeSelf() && !yellow->activeSelf();
    }
};

/// Level pieces with keys and doors, and a character that walks onto them.
class KeysFixture : public ObjectsFixture {
protected:
    /// Far from every piece.
    static constexpr Vec2 kAway{-20.0f, 0.0f};

    static Carrier carrier(float redKeyTime = 10.0f) {
        Carrier c;
        GameObject& go = player(kAway);
        c.object = go;
        // Both coloured keys hang under this one object, so the display as a whole and the colour
        // within it are switched separately.
        c.visual = child(go, "KeyVisual");
        c.yellow = child(*c.visual, "YellowKey");
        c.red = child(*c.visual, "RedKey");
        auto& keys = go.addComponent<CharacterKeys_DoorsSystem>();
        keys.KeyVisual = c.visual;
        keys.YellowKey = c.yellow;
        keys.RedKey = c.red;
        keys.RedKeyTime = redKeyTime;
        c.keys = keys;
        return c;
    }
    static LevelKey key(const std::string& name, Vec2 at, bool isRed = false) {
        LevelKey k;
        GameObject& go = box(name, at, {0.5f, 0.5f}, true, "Key", "Trigger");
        // The visible part is a child of the trigger object. Collecting hides only this child,
        // which leaves the script's object in place to bring the key back on revival.
        k.body = child(go, name + "Body");
        auto& script = go.addComponent<KeyScript>();
        script.KeyVisual = k.body;
        script.isRed = isRed;
        k.key = script;
        return k;
    }
    // An in-level door carries no script of its own: its tag and trigger are what the character's
    // key system reacts to.
    static Ref<GameObject> door(const std::string& name, Vec2 at) {
        return Ref<GameObject>(box(name, at, {0.5f, 2.0f}, true, "Door", "Trigger"));
    }

    /// Walks the character onto `at` and lets one physics step report the touch.
    void touch(Carrier& c, Vec2 at) {
        // Leaving first makes the arrival a new entry even if the character already stood on the
        // spot. The character is placed, not walked, so it touches nothing on the way.
        place(*c.object, kAway);
        frames(1, kStep);
        place(*c.object, at);
        frames(1, kStep);
    }

    int storedDoorMarks() {
        int n = 0;
        // A match at position 0 is a prefix test: "KeyGate1" counts, while a name with "Key"
        // further in does not.
        for (const std::string& k : store().keys()) n += k.rfind("Key", 0) == 0 ? 1 : 0;
        return n;
    }
};

class KeysTest : public KeysFixture {};

TEST_F(KeysTest, CarriesOneKeyAtATimeAndSpendsItOnTheFirstDoor) {
    Carrier c;
    LevelKey yellow, red;
    Ref<GameObject> gate;
    // The pieces are built inside the level callback but kept in handles declared outside it, so
    // the test can inspect them afterwards.
    level([&] {
        c = carrier();
        yellow = key("Yellow", {0.0f, 0.0f});
        red = key("Red", {4.0f, 0.0f}, true);
        gate = door("Gate", {8.0f, 0.0f});
    });
    frames(1, kStep);
    EXPECT_TRUE(c.carriesNothing());

    touch(c, {0.0f, 0.0f});
    EXPECT_TRUE(c.carriesYellow());
    EXPECT_TRUE(yellow.taken());

    // A second key is left where it is while one is carried.
    touch(c, {4.0f, 0.0f});
    EXPECT_TRUE(c.carriesYellow());
    EXPECT_TRUE(red.inPlace());

    touch(c, {8.0f, 0.0f});
    EXPECT_FALSE(gate->activeSelf());
    EXPECT_TRUE(c.carriesNothing());
    // A spent key still reads as taken although the character carries nothing; that is what
    // separates it from a key that was sent back.
    EXPECT_TRUE(yellow.taken());
    EXPECT_EQ(storedDoorMarks(), 0);  // a door inside a level is not remembered

    // The spent key stays spent and its door stays open through a death.
    revive();
    EXPECT_TRUE(yellow.taken());
    EXPECT_FALSE(gate->activeSelf());
    EXPECT_TRUE(c.carriesNothing());
}

TEST_F(KeysTest, ADoorTouchedWithoutAKeyStaysShut) {
    Carrier c;
    Ref<GameObject> gate;
    level([&] {
        c = carrier();
        gate = door("Gate", {0.0f, 0.0f});
    });
    touch(c, {0.0f, 0.0f});
    EXPECT_TRUE(gate->activeSelf());
}

TEST_F(KeysTest, RevivalSendsTheCarriedKeyBackToBeCollectedAgain) {
    Carrier c;
    LevelKey yellow;
    level([&] {
        c = carrier();
        yellow = key("Yellow", {0.0f, 0.0f});
    });
    touch(c, {0.0f, 0.0f});
    ASSERT_TRUE(c.carriesYellow());

    // Moved off the key's spot before the revival, otherwise the returned key could be collected
    // again at once and never be seen in place.
    place(*c.object, kAway);
    revive();
    EXPECT_TRUE(c.carriesNothing());
    EXPECT_TRUE(yellow.inPlace());

    touch(c, {0.0f, 0.0f});
    EXPECT_TRUE(c.carriesYellow());
}

TEST_F(KeysTest, ACharacterHiddenAndShownAgainStillLosesItsKeyOnRevival) {
    Carrier c;
    LevelKey yellow;
    level([&] {
        c = carrier();
        yellow = key("Yellow", {0.0f, 0.0f});
    });
    // Lets the components start before the character is hidden, so the test covers a hide and show
    // in the middle of play.
    frames(1, kStep);
    c.object->setActive(false);
    c.object->setActive(true);
    touch(c, {0.0f, 0.0f});
    ASSERT_TRUE(c.carriesYellow());
    revive();
    EXPECT_TRUE(yellow.inPlace());
    EXPECT_TRUE(c.carriesNothing());
}

TEST_F(KeysTest, ARedKeyRunsOutOnTheFirstFrameThatBeginsWithNoTimeLeft) {
    // Frames of 1/64 s keep the timer exact: 10 s are 640 frames.
    constexpr float kTick = 1.0f / 64.0f;
    // 10 s times 64 frames per second. Since 1/64 is a power of two, repeated subtraction leaves
    // no rounding error that could shift the end by a frame.
    constexpr int kFramesOfRedKey = 640;
    Carrier c;
    LevelKey red, yellow;
    level([&] {
        c = carrier(10.0f);
        red = key("Red", {0.0f, 0.0f}, true);
        yellow = key("Yellow", {4.0f, 0.0f});
    });
    const auto collect = [&](Vec2 at) {
        // Two frames away from the keys make the next placement a fresh touch, which matters in
        // the second round, when the character still stands on the red key's spot.
        place(*c.object, kAway);
        frames(2, kTick);
        place(*c.object, at);
        // The frame of the touch also spends its own time.
        for (int i = 0; i < 10 && !c.keys->HasKey; ++i) frames(1, kTick);
        ASSERT_TRUE(c.keys->HasKey);
    };

    // The second round shows that a pick-up refills the timer: with the used-up time left over,
    // the key would be lost almost immediately.
    for (const char* round : {"first pick-up", "picked up again: the full time again"}) {
        SCOPED_TRACE(round);
        collect({0.0f, 0.0f});
        EXPECT_TRUE(c.carriesRed());
        // The touch frame has already spent one of the 640 ticks, so these 639 bring the timer to
        // exactly zero with the key still carried. The next frame begins with nothing left and
        // sends it back.
        frames(kFramesOfRedKey - 1, kTick);
        EXPECT_TRUE(c.carriesRed());
        frames(1, kTick);
        EXPECT_TRUE(c.carriesNothing());
        EXPECT_TRUE(red.inPlace());
    }

    // A yellow key carried after a red one never runs out.
    collect({4.0f, 0.0f});
    // 1920 frames are 30 s, three times what a red key lasts.
    frames(3 * kFramesOfRedKey, kTick);
    EXPECT_TRUE(c.carriesYellow());
}

// ---------------------------------------------------------------------------------------------- hub doors

class MapDoorTest : public KeysFixture {
protected:
    struct Hub {
        Carrier carrier;
        Ref<GameObject> key;
        Ref<GameObject> door;
        Ref<GameObject> otherKey;
        Ref<GameObject> otherDoor;
    };

    /// The hub map with two doors, "Gate1" at x = 8 (its key at x = 0) and "Gate2" at x = 16 (key at 12).
    Hub& hub() {
        // Each call builds the map anew while the store keeps its contents, so calling hub() again
        // stands for a later visit.
        loadBuilt("map", [this] {
            // Drops the handles of the previous visit before new ones are filled in.
            hub_ = Hub{};
            hub_.carrier = carrier();
            hub_.key = mapKey("Key1", {0.0f, 0.0f});
            // The door is given its key's object, so the key has to be created first.
            hub_.door = mapDoor("Door1", {8.0f, 0.0f}, "Gate1", hub_.key);
            hub_.otherKey = mapKey("Key2", {12.0f, 0.0f});
            hub_.otherDoor = mapDoor("Door2", {16.0f, 0.0f}, "Gate2", hub_.otherKey);
        });
        // One step lets the doors act on their stored marks before a test looks at them.
        frames(1, kStep);
        return hub_;
    }

    static Ref<GameObject> mapKey(const std::string& name, Vec2 at) {
        // Returns the key's outer object, not its visible body, so a remembered door switches off
        // the whole key with its trigger.
        return Ref<GameObject>(key(name, at).key->gameObject());
    }
    static Ref<GameObject> mapDoor(const std::string& name, Vec2 at, const std::string& hash,
                                   Ref<GameObject> key) {
        GameObject& go = box(name, at, {0.5f, 2.0f}, true, "Door", "Trigger");
        auto& door = go.addComponent<MapDoorScript>();
        // Names the door's entry in the store: the hash "Gate1" is saved as "KeyGate1".
        door.Hash = hash;
        door.Key = key;
        return Ref<GameObject>(go);
    }

    void walkTo(Vec2 at) { touch(hub_.carrier, at); }

    // Kept in the fixture because hub() fills it inside the build callback and walkTo() needs its
    // carrier later.
    Hub hub_;
};

TEST_F(MapDoorTest, AnOpenedDoorAndItsKeyAreGoneOnEveryLaterVisit) {
    hub();
    walkTo({0.0f, 0.0f});
    walkTo({8.0f, 0.0f});
    EXPECT_FALSE(hub_.door->activeSelf());
    EXPECT_EQ(store().getInt("KeyGate1"), 1);
    // Picked up but not spent: only opening is remembered.
    walkTo({12.0f, 0.0f});
    // Makes sure the second key really was picked up; otherwise the missing "KeyGate2" below would
    // prove nothing.
    ASSERT_TRUE(hub_.carrier.keys->HasKey);

    hub();
    EXPECT_FALSE(hub_.door->activeSelf());
    EXPECT_FALSE(hub_.key->activeSelf());
    EXPECT_TRUE(hub_.otherDoor->activeSelf());
    EXPECT_TRUE(hub_.otherKey->activeSelf());
    EXPECT_FALSE(store().hasKey("KeyGate2"));
}

TEST_F(MapDoorTest, ShowsItsDoorAndKeyUnlessTheStoredMarkIsOneOrMore) {
    struct Case {
        const char* name;
        int stored;  // -1: missing
        bool shown;
    };
    const std::vector<Case> cases = {
        {"missing", -1, true}, {"zero", 0, true}, {"one", 1, false}, {"five", 5, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Clears the mark left by the case before, so "missing" and "zero" cannot inherit an
        // opened door.
        store().deleteAll();
        // A stored value of -1 writes nothing, which keeps an absent entry distinct from a stored
        // 0.
        if (k.stored >= 0) store().setInt("KeyGate1", k.stored);
        hub();
        EXPECT_EQ(hub_.door->activeSelf(), k.shown);
        EXPECT_EQ(hub_.key->activeSelf(), k.shown);
    }
}

// ----------------------------------------------------------------------------------------------- key line

class KeyLineTest : public ObjectsFixture {};

TEST_F(KeyLineTest, FollowsItsPointsEveryFrame) {
    Ref<LineRenderer> line;
    Ref<LineRenderer> empty;
    std::vector<Ref<Transform>> points;
    level([&] {
        GameObject& go = GameObject::create("String");
        line = go.addComponent<LineRenderer>();
        for (int i = 0; i < 3; ++i) {
            GameObject& p = GameObject::create("P" + std::to_string(i));
            p.transform().setPosition({static_cast<float>(i), 1.0f, 0.0f});
            // These handles point at the live transforms, so moving a point later moves what the
            // line follows.
            points.emplace_back(p.transform());
        }
        auto& keyLine = go.addComponent<KeyLine>();
        keyLine.Points = points;
        keyLine.LR = line;

        GameObject& bare = GameObject::create("Bare");
        empty = bare.addComponent<LineRenderer>();
        // Starts with four positions so that the zero expected later must come from the component
        // applying its empty point list.
        empty->setPositionCount(4);
        bare.addComponent<KeyLine>().LR = empty;
    });
    frames(1);
    ASSERT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->getPosition(2), (Vec3{2.0f, 1.0f, 0.0f}));
    EXPECT_EQ(empty->positionCount(), 0);

    // Moved after the line was first filled: a line set up only once would still show this point
    // at (1, 1, 0).
    points[1]->setPosition({5.0f, -2.0f, 0.0f});
    frames(1);
    EXPECT_EQ(line->getPosition(1), (Vec3{5.0f, -2.0f, 0.0f}));
}

}  // namespace
}  // namespace tenacts::testing
