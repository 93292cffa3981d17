// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "support/SceneFilesFixture.h"

namespace tenacts::testing {
namespace {

// Loads valid scenes and compares the live objects with what the files say. The first test writes
// the supported kinds of field into one scene and reads them back, with links compared by address
// so that an equal-looking copy would not pass. The others cover how the object tree is put
// together, when links are filled in and what a field holds if the file leaves it out. A load has
// to succeed before objects can be looked up, so each test asserts it first.
class SceneRoundTrip : public SceneFilesFixture {};

// Angles and positions are worked out in floating point, so each part is compared within 1e-4
// rather than exactly.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(SceneRoundTrip, LoadsEveryFieldKind) {
    // "level" is first in the list, which gives it the build index 0 checked at the end. "map" and
    // the "spark" template have to exist because fields of the hero name them, and unknown names
    // would make the load fail.
    write("scenes/scenes.json", R"({"scenes": ["level", "map"]})");
    scene("map", R"({"objects": []})");
    templateFile("spark", R"({"name": "Spark"})");
    scene("level", R"({
      "objects": [
        {"id": "hero", "name": "Hero", "tag": "Player", "layer": "Player",
         "transform": {"position": [1, 2, 3], "rotation": 90, "scale": [2, 3]},
         "components": [
           {"type": "BoxCollider2D", "size": [2, 0.5]},
           {"type": "Probe", "flag": true, "count": -7, "speed": 2.5, "label": "hi", "mood": "Angry",
            "offset": [1, -1], "point": [1, 2], "tint": "#ff000080", "turn": [0, 0, 45],
            "mask": ["Ground", "Hazard"],
            "target": "door", "anchor": {"id": "door"}, "peer": {"id": "door", "component": "Probe"},
            "shape": "hero", "spawn": "spark", "clip": "boom",
            "weights": [1, 2.5], "switches": [true, false, true], "waypoints": ["door", "hero"],
            "scenes": ["map"], "sounds": [{"name": "jump", "volume": 0.5, "clip": "chime", "source": "door"}],
            "main": {"name": "theme"}, "power": 4,
            "onHit": [{"target": "door", "operation": "Ping"}]}
         ]},
        {"id": "door", "active": false, "transform": {"rotation": [10, 20, 30], "scale": 2},
         "components": [{"type": "Probe", "enabled": false, "tint": [0, 0.5, 1]}]}
      ]})");

    ASSERT_TRUE(load("level")) << ::testing::PrintToString(log.lines());
    GameObject& hero = *any("Hero");
    GameObject& door = *any("door");  // named after its id
    EXPECT_EQ(hero.tag(), "Player");
    EXPECT_EQ(hero.layer(), 1);
    expectNear(hero.transform().localPosition(), {1, 2, 3});
    // A single number for "rotation" turns about z, so 90 becomes {0, 0, 90}; the door writes all
    // three angles.
    expectNear(hero.transform().localEulerAngles(), {0, 0, 90});
    // Two numbers scale x and y and leave z at 1. The single 2 on the door does the same and gives
    // {2, 2, 1}.
    expectNear(hero.transform().localScale(), {2, 3, 1});
    expectNear(door.transform().localEulerAngles(), {10, 20, 30});
    expectNear(door.transform().localScale(), {2, 2, 1});
    EXPECT_FALSE(door.activeSelf());

    const Probe& p = *hero.getComponent<Probe>();
    const Probe& d = *door.getComponent<Probe>();
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, -7);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.label, "hi");
    EXPECT_EQ(p.mood, Mood::Angry);
    EXPECT_EQ(p.offset, Vec2(1, -1));
    // Two numbers are enough for a three-part field; z becomes 0.
    EXPECT_EQ(p.point, Vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(p.tint.r, 1.0f);
    EXPECT_FLOAT_EQ(p.tint.g, 0.0f);
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502. The door's colour is a
    // list of three numbers, and its alpha becomes 1.
    EXPECT_NEAR(p.tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(p.turn.eulerAngles().z, 45.0f, 1e-3f);
    EXPECT_EQ(p.mask, LayerMask::of({"Ground", "Hazard"}));
    // The door writes no mask and keeps the default, which is all layers rather than none.
    EXPECT_EQ(d.mask, LayerMask::all());
    EXPECT_EQ(p.target.get(), &door);
    EXPECT_EQ(p.anchor.get(), &door.transform());
    EXPECT_EQ(p.peer.get(), &d);
    // The link names the hero's own id. Its type allows one of the hero's two components, the box,
    // so no component has to be named.
    EXPECT_EQ(p.shape.get(), hero.getComponent<TestBox>());
    // The next lines follow this pointer, so a missing template has to end the test here.
    ASSERT_NE(p.spawn.get(), nullptr);
    EXPECT_EQ(p.spawn.name, "spark");
    EXPECT_EQ(p.spawn.get()->name(), "Spark");
    EXPECT_EQ(p.clip.get(), clipNamed("boom"));
    EXPECT_EQ(p.weights, (std::vector<float>{1.0f, 2.5f}));
    EXPECT_EQ(p.switches, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(p.waypoints.size(), 2u);
    EXPECT_EQ(p.waypoints[0].get(), &door);
    EXPECT_EQ(p.waypoints[1].get(), &hero);
    EXPECT_EQ(p.scenes, std::vector<std::string>{"map"});
    ASSERT_EQ(p.sounds.size(), 1u);
    EXPECT_EQ(p.sounds[0].name, "jump");
    EXPECT_FLOAT_EQ(p.sounds[0].volume, 0.5f);
    EXPECT_EQ(p.sounds[0].clip.get(), clipNamed("chime"));
    EXPECT_EQ(p.sounds[0].source.get(), &door);
    EXPECT_EQ(p.main.name, "theme");
    EXPECT_FLOAT_EQ(p.main.volume, 1.0f);  // left as the row's default
    EXPECT_FLOAT_EQ(p.power(), 4.0f);
    // The setter ran exactly once for the one written value. For a Probe that leaves "power" out,
    // the last test expects zero.
    EXPECT_EQ(p.powerSets, 1);
    ASSERT_EQ(p.onHit.calls.size(), 1u);
    EXPECT_EQ(hero.getComponent<TestBox>()->size, Vec2(2, 0.5f));

    EXPECT_FALSE(d.enabled());
    EXPECT_FLOAT_EQ(d.tint.g, 0.5f);
    EXPECT_FLOAT_EQ(d.tint.a, 1.0f);
    EXPECT_EQ(engine.scenes().active().name, "level");
    EXPECT_EQ(engine.scenes().active().buildIndex, 0);
}

// "child2" names a parent that appears later in the file, so links must not depend on the order of
// the objects. Authored positions are relative to the parent: root at 10 puts child1 at 10 + 1 =
// 11 and Leaf at 11 + 1 = 12, while child2 ends at {10, 1, 0}.
TEST_F(SceneRoundTrip, BuildsTheTreeFromChildrenAndParentLinks) {
    scene("tree", R"({"objects": [
        {"id": "child2", "parent": "root", "transform": {"position": [0, 1]}},
        {"id": "root", "transform": {"position": [10, 0]},
         "children": [{"id": "child1", "transform": {"position": [1, 0]},
                       "children": [{"name": "Leaf", "transform": {"position": [1, 0]}}]}]}
    ]})");
    ASSERT_TRUE(load("tree"));
    const Transform& root = any("root")->transform();
    // One child comes from "children" and one from the "parent" link; both must be counted.
    ASSERT_EQ(root.childCount(), 2);
    expectNear(any("child1")->transform().position(), {11, 0, 0});
    expectNear(any("Leaf")->transform().position(), {12, 0, 0});
    expectNear(any("child2")->transform().position(), {10, 1, 0});
    EXPECT_EQ(any("Leaf")->transform().parent(), &any("child1")->transform());
}

// The two objects point at each other and one must be created first. Both can see their peer at
// that moment only if the links of the whole scene are filled in before the first create.
TEST_F(SceneRoundTrip, ResolvesLinksBeforeAnyComponentIsCreated) {
    scene("s", R"({"objects": [
        {"id": "a", "components": [{"type": "Probe", "peer": "b"}]},
        {"id": "b", "components": [{"type": "Probe", "peer": "a"}]}
    ]})");
    ASSERT_TRUE(load("s"));
    EXPECT_TRUE(on<Probe>("a").peerSeenAtCreate);
    EXPECT_TRUE(on<Probe>("b").peerSeenAtCreate);
}

TEST_F(SceneRoundTrip, KeepsDefaultsForFieldsNotWritten) {
    scene("s", R"({"objects": [{"id": "a", "components": [{"type": "Probe"}]}]})");
    ASSERT_TRUE(load("s"));
    const Probe& p = on<Probe>("a");
    EXPECT_EQ(p.tint, Color::white());
    // Zero shows that the setter is not called with a default when the file leaves the field out.
    EXPECT_EQ(p.powerSets, 0);
    EXPECT_EQ(any("a")->tag(), "Untagged");
    EXPECT_EQ(any("a")->layer(), 0);
}

}  // namespace
}  // namespace tenacts::testing
