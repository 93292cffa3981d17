// SPDX-License-Identifier: MIT
// A tile grid's region cells (a pool, a belt) become one trigger object per connected region, so that
// walking across a pool is one entry and one exit, not one per cell.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/kit/KitComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/scenes/SceneLibrary.h"
#include "support/KitScene.h"

namespace tenacts::testing {
namespace {

/// Counts the character's entries and exits on its own object.
class RegionSpy : public Component {
public:
    int enters = 0;
    int exits = 0;
    // The tag comparison adds 1 for the player and 0 for anything else, so other colliders do not
    // disturb the counts.
    void onTriggerEnter(Collider2D& other) override { enters += other.gameObject().compareTag("Player"); }
    void onTriggerExit(Collider2D& other) override { exits += other.gameObject().compareTag("Player"); }
};

class TileRegions : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        registerPhysicsComponents(registry);
        registerKitComponents(registry);
        // The scene text below names this component by its type, so it has to be registered before
        // that text is read.
        registry.add<RegionSpy>("RegionSpy");
        library = std::make_shared<SceneLibrary>(TENACTS_TEST_DATA, registry);
        engine.setCopier(&registry.copier());
    }
    bool loadText(const std::string& text) {
        const auto doc = library->readSceneText(text, "pools.json");
        // Each problem found in the text fails the test but does not stop the load, so one run
        // reports them all.
        for (const SceneProblem& p : library->problemsOf(*doc)) ADD_FAILURE() << p.text();
        engine.scenes().addBuiltScene("pools", library->buildFor(doc));
        return engine.scenes().loadNow("pools");
    }
    ComponentRegistry registry;
    std::shared_ptr<SceneLibrary> library;
};

TEST_F(TileRegions, WalkingAcrossAPoolIsOneEntryAndOneExit) {
    // The six columns by two rows of the left pool cover x from 0 to 6, since the first cell is
    // centred on 0.5. Two empty columns separate it from the right pool, whose three cells start
    // at x = 8.
    ASSERT_TRUE(loadText(R"({"objects": [
        {"id": "water", "name": "Water", "tag": "Water", "layer": "Water", "active": false,
         "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}, {"type": "RegionSpy"}]}
      ],
      "tiles": {"origin": [0.5, 0.5], "cellSize": 1,
        "rows": ["~~~~~~..~~",
                 "~~~~~~..~."],
        "legend": {"~": {"region": {"object": "water"}}}}})"));
    tiledFloor(-4, 16);
    std::map<float, GameObject*> pools;  // by x
    for (const auto& o : engine.objects()) {
        // The object that serves as the pattern is inactive and carries the same name, so the
        // active check keeps it out of the map.
        if (o->name() == "Water" && o->activeInHierarchy()) pools[o->transform().position().x] = o.get();
    }
    // A fatal check, because the first and last entries are dereferenced next. The map is sorted
    // by x, so they are the left and the right pool.
    ASSERT_EQ(pools.size(), 2u);
    GameObject& wide = *pools.begin()->second;
    GameObject& small = *pools.rbegin()->second;
    EXPECT_EQ(wide.getComponents<BoxCollider2D>().size(), 1u);
    EXPECT_EQ(wide.getComponent<BoxCollider2D>()->size, Vec2(6, 2));
    EXPECT_EQ(wide.transform().position(), Vec3(3, 1, 0));
    EXPECT_EQ(small.getComponents<BoxCollider2D>().size(), 2u) << "an L-shaped pool: two boxes, one object";

    KitCharacter k = spawnCharacter({-2.0f, 0.0f});
    frames(2);
    hold(Action::Right);
    seconds(2.5);
    release(Action::Right);
    // The right pool ends at x = 10, so being past 11 shows that both pools were crossed before
    // the counts are read.
    ASSERT_GT(k.position().x, 11.0f);
    EXPECT_EQ(wide.getComponent<RegionSpy>()->enters, 1);
    EXPECT_EQ(wide.getComponent<RegionSpy>()->exits, 1);
    // Just a lower bound, as this pool has two boxes on one object and the test leaves open how
    // often they report.
    EXPECT_GE(small.getComponent<RegionSpy>()->enters, 1);
}

}  // namespace
}  // namespace tenacts::testing
