// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/SceneManager.h"
#include "platform/kit/GameFlowManager.h"
#include "platform/kit/LevelExit.h"
#include "platform/kit/LevelLoader.h"
#include "support/KitScene.h"
#include "support/UiTestSupport.h"

namespace tenacts::testing {
namespace {

// Scenes are built in code instead of read from files, and the test begins inside "start". The
// marker objects show which scene's contents are really present, apart from the active scene's
// name.
class LevelFlowTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        // Each scene: a floor, a loader and a marker object named after the scene.
        for (const std::string name : {"start", "next", "other"}) {
            // The builder runs later, at each load of the scene, so it needs its own copy of the
            // name. A reference to the loop variable would dangle by then.
            engine.scenes().addBuiltScene(name, [this, name] {
                tiledFloor(-5, 15);
                object("LevelLoader").addComponent<LevelLoader>();
                object("in " + name);
            });
        }
        // The one scene without a loader, for the exit's direct path.
        engine.scenes().addBuiltScene("bare", [this] { object("in bare"); });
        ASSERT_TRUE(engine.scenes().loadNow("start"));
    }
    static std::string sceneName() { return SceneManager::activeScene().name; }
};

TEST_F(LevelFlowTest, AnExitTouchedByTheCharacterFadesOutLoadsAndTheNewSceneFadesIn) {
    spawnCharacter({0.0f, 0.0f});
    GameObject& door = trigger("Exit", {3.0f, 1.0f}, {1.0f, 2.0f});
    door.addComponent<LevelExit>().targetScene = "next";
    hold(Action::Right);
    float alpha = 0.0f;
    // Ends on the frame in which the scene changes, or after 120 frames if it does not, so a
    // broken exit fails the test instead of hanging it.
    for (int i = 0; i < 120 && sceneName() == "start"; ++i) {
        frames(1);
        EXPECT_GE(LevelLoader::currentFadeAlpha(), alpha);  // only darkens until the load
        alpha = LevelLoader::currentFadeAlpha();
    }
    release(Action::Right);
    ASSERT_EQ(sceneName(), "next");
    // The last value was read after the frame that switched scenes, so the new scene starts fully
    // dark. The fade level is read through a static call because the loader that began the fade
    // goes away with its scene.
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_FLOAT_EQ(LevelLoader::currentFadeAlpha(), 1.0f);
    seconds(0.35);
    EXPECT_EQ(LevelLoader::currentFadeAlpha(), 0.0f);
    EXPECT_FALSE(LevelLoader::instance()->isLoading());
    EXPECT_NE(GameObject::find("in next"), nullptr);
}

TEST_F(LevelFlowTest, ARequestDuringALoadIsIgnored) {
    LevelLoader* loader = LevelLoader::instance();
    ASSERT_NE(loader, nullptr);
    loader->loadScene("next");
    // Three frames are enough to start the fade but not to finish it, so the next request arrives
    // in the middle of a load.
    frames(3);
    EXPECT_TRUE(loader->isLoading());
    loader->loadScene("other");
    seconds(0.5);
    EXPECT_EQ(sceneName(), "next");
}

TEST_F(LevelFlowTest, ASceneThatCannotBeLoadedIsLoggedAndTheLoaderRecovers) {
    LevelLoader* loader = LevelLoader::instance();
    loader->loadScene("nowhere");
    seconds(1.0);
    EXPECT_EQ(sceneName(), "start");
    EXPECT_TRUE(log.contains("LevelLoader: could not load scene \"nowhere\""));
    EXPECT_FALSE(loader->isLoading());
    EXPECT_EQ(loader->fadeAlpha(), 0.0f);
    // A second request proves the recovery: a loader still marked as loading would ignore it.
    loader->loadScene("next");
    seconds(0.5);
    EXPECT_EQ(sceneName(), "next");
}

TEST_F(LevelFlowTest, FadesRunWhileTheGameIsPaused) {
    // At scale 0 scaled time stands still, so a fade driven by it would not end and the scene
    // would not load.
    Time::setTimeScale(0.0f);
    LevelLoader::instance()->loadScene("next");
    seconds(0.5);
    EXPECT_EQ(sceneName(), "next");
    Time::setTimeScale(1.0f);
}

TEST_F(LevelFlowTest, AnExitWithoutALoaderLoadsDirectlyAndRestoresTheTimeScale) {
    ASSERT_TRUE(engine.scenes().loadNow("bare"));
    // The loader of "start" went away with its scene, and the static instance must not keep
    // pointing to it.
    ASSERT_EQ(LevelLoader::instance(), nullptr);
    auto& exit = object("Exit").addComponent<LevelExit>();
    exit.targetScene = "next";
    exit.activateOnTouch = false;
    // The exit is used from a paused game. It has to set the scale back itself, or the next scene
    // would start frozen.
    Time::setTimeScale(0.0f);
    exit.goToTargetScene();
    frames(1);
    EXPECT_EQ(sceneName(), "next");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(LevelFlowTest, AnExitIsUsedOnceWhileTheSceneFadesOut) {
    auto& exit = object("Exit").addComponent<LevelExit>();
    exit.targetScene = "next";
    exit.activateOnTouch = false;
    std::vector<AuthoredValue> used;
    recordInto(exit.onExit, exit, used);
    exit.goToTargetScene();
    frames(3);
    exit.goToTargetScene();  // as when the character walks back into the finish during the fade
    // The bound calls run once per exit, not once per request, so repeated touches do not repeat
    // their effects.
    EXPECT_EQ(used.size(), 1u);
    seconds(0.5);
    EXPECT_EQ(sceneName(), "next");
}

TEST_F(LevelFlowTest, AnExitWithNoTargetSaysSoAndStays) {
    auto& exit = object("Dead end").addComponent<LevelExit>();
    exit.goToTargetScene();
    seconds(0.5);
    EXPECT_EQ(sceneName(), "start");
    EXPECT_TRUE(log.contains("LevelExit \"Dead end\": no target scene"));
}

/// Counts the raises of a static event while it lives.
class Counter : public Component {
public:
    // Takes the event as an argument, so one class can count any static event that has no
    // parameters.
    void listen(Event<>& e) { e.add(*this, &Counter::hit); }
    int count = 0;

private:
    void hit() { ++count; }
};

class GameFlowTest : public KitFixture {};

TEST_F(GameFlowTest, NextLevelRaisesTheEventForItsListenersAndLoadsNothing) {
    auto& flow = object("Flow").addComponent<GameFlowManager>();
    EXPECT_EQ(GameFlowManager::instance(), &flow);
    flow.nextLevel();  // no listener: nothing at all
    auto& counter = object("Ads").addComponent<Counter>();
    counter.listen(GameFlowManager::nextLevelEvent);
    flow.nextLevel();
    EXPECT_EQ(counter.count, 1);
    EXPECT_FALSE(engine.scenes().hasPendingLoad());
}

TEST_F(GameFlowTest, ThePauseToggleEventPausesAndResumesTheGame) {
    auto& flow = object("Flow").addComponent<GameFlowManager>();
    // Raised without touching the manager, which subscribes to the static event by itself.
    GameFlowManager::pauseToggleEvent.raise();
    EXPECT_TRUE(flow.isPaused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const double before = Time::time();
    frames(5);
    // Exact equality is intended: at scale 0 each frame adds nothing to the game time.
    EXPECT_EQ(Time::time(), before);
    flow.togglePause();
    EXPECT_FALSE(flow.isPaused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameFlowTest, AManagerThatGoesWhilePausedLeavesTheGameRunning) {
    auto& flow = object("Flow").addComponent<GameFlowManager>();
    flow.pause();
    destroy(flow.gameObject());
    // The manager is gone after this frame. It must release both the pause and the static
    // instance, since nothing else here would.
    frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(GameFlowManager::instance(), nullptr);
}

}  // namespace
}  // namespace tenacts::testing
