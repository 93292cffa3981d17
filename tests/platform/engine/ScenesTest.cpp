// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/GameFixture.h"
#include "support/MomentSpy.h"

namespace tenacts::testing {
namespace {

using ::testing::ElementsAre;

// Drives scene loading through whole frames, with two built scenes that each create one object
// carrying a MomentSpy. The spies write their lifecycle moments to one shared journal, prefixed
// with the scene name, so a test can compare the order of teardown and start-up across a load. A
// load asked for through SceneManager takes effect when frames() runs, while loadNow acts at once.
class Scenes : public GameFixture {
protected:
    void SetUp() override {
        engine.scenes().setBuildList({"first", "second"});
        for (const std::string name : {"first", "second"}) {
            // The builder captures name by value because it runs later, on a load, when the loop
            // variable is gone.
            engine.scenes().addBuiltScene(name, [this, name] {
                GameObject::create(name + "-object").addComponent<MomentSpy>(journal, name);
            });
        }
    }
    std::vector<std::string> journal;
};

TEST_F(Scenes, LoadAtTheEndOfTheFrameReplacingTheOldObjects) {
    ASSERT_TRUE(engine.scenes().loadNow("first"));
    GameObject& survivor = object("survivor");
    survivor.keepAcrossLoads();
    Ref<GameObject> kept(survivor);
    Ref<GameObject> old(GameObject::find("first-object"));
    // This frame gets the first scene's start moment out of the way, so the journal cleared next
    // holds only what the load causes.
    frames(1);
    journal.clear();

    SceneManager::loadScene("second");
    EXPECT_EQ(SceneManager::activeScene().name, "first") << "loads wait for the end of the frame";
    frames(1);
    // The old scene still gets its update and late update before teardown. The new objects are
    // created and enabled in that same frame but start in the next one.
    EXPECT_THAT(journal, ElementsAre("first.update", "first.late", "first.disable", "first.destroy",
                                     "second.create", "second.enable"));
    EXPECT_EQ(SceneManager::activeScene().name, "second");
    EXPECT_EQ(SceneManager::activeScene().buildIndex, 1);
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept);
    journal.clear();
    frames(1);
    EXPECT_THAT(journal, ElementsAre("second.start", "second.update", "second.late"));
}

TEST_F(Scenes, LoadByIndexAndReload) {
    SceneManager::loadScene(0);
    frames(1);
    EXPECT_EQ(SceneManager::activeScene().name, "first");
    Ref<GameObject> before(GameObject::find("first-object"));
    SceneManager::reloadScene();
    frames(1);
    EXPECT_FALSE(before);
    EXPECT_NE(GameObject::find("first-object"), nullptr);
    EXPECT_EQ(SceneManager::activeScene().name, "first");
}

TEST_F(Scenes, UnknownSceneLeavesTheRunningOneAndSaysWhy) {
    ASSERT_TRUE(engine.scenes().loadNow("first"));
    SceneManager::loadScene("nowhere");
    SceneManager::loadScene(7);
    frames(1);
    EXPECT_EQ(SceneManager::activeScene().name, "first");
    EXPECT_NE(GameObject::find("first-object"), nullptr);
    EXPECT_TRUE(log.contains("scene \"nowhere\" cannot be loaded; staying in \"first\""));
    EXPECT_TRUE(log.contains("scene index 7 is not in the build list"));
}

TEST_F(Scenes, CopiesOfTemplatesKeepTheirShapeAndComeAlive) {
    GameObject& original = object("template");
    original.setActive(false);
    original.setTag("Box");
    GameObject& child = object("child");
    child.transform().setParent(&original.transform());
    child.transform().setLocalPosition({1, 0, 0});
    GameObject& copy = instantiate(original, Vec3{5, 5, 0}, Quat::fromZ(90));
    // The copy comes out active although the template it was made from is not.
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.tag(), "Box");
    ASSERT_EQ(copy.transform().childCount(), 1);
    // The child's local (1, 0, 0) turned by 90 degrees is (0, 1, 0); added to the copy's position
    // (5, 5, 0) it gives (5, 6, 0).
    const Vec3 p = copy.transform().child(0).position();
    EXPECT_NEAR(p.x, 5.0f, 1e-5f);
    EXPECT_NEAR(p.y, 6.0f, 1e-5f);
    EXPECT_FALSE(original.activeSelf()) << "the template itself stays hidden";
}

}  // namespace
}  // namespace tenacts::testing
