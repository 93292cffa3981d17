// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "feedback/FeedbackComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/kit/GameFlowManager.h"
#include "platform/kit/KitComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/scenes/SceneLibrary.h"
#include "platform/tween/TweenComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiComponents.h"
#include "progress/LevelsTracker.h"
#include "progress/ProgressComponents.h"
#include "support/LevelplayFixture.h"

namespace tenacts::testing {
namespace {

/// The level-play test scene, read with the platform's and this module's registrations.
class LevelplayScene : public LevelplayFixture {
protected:
    // The base fixture comes first, and the registry is complete before the library is built with
    // it. A scene that uses types from another module needs that module's registration added here.
    void SetUp() override {
        LevelplayFixture::SetUp();
        registerAudioComponents(registry);
        registerRenderComponents(registry);
        registerUiComponents(registry);
        registerTweenComponents(registry);
        registerKitComponents(registry);
        registerFeedbackComponents(registry);
        registerProgressComponents(registry);
        library = std::make_shared<SceneLibrary>(TENACTS_TEST_DATA, registry);
    }

    // Returns the first live object with the name, active or not, and null when there is none.
    // Callers have to be sure of the name or check the result.
    GameObject* named(const std::string& name) const {
        for (const auto& o : engine.objects()) {
            if (o && o->name() == name && !o->isDestroying()) return o.get();
        }
        return nullptr;
    }
    void click(const std::string& button) {
        GameObject* o = named(button);
        // A fatal assertion only leaves this helper: the calling test carries on after a missing
        // button, with the failure recorded.
        ASSERT_NE(o, nullptr) << button;
        o->getComponent<Button>()->click();
    }
    // Uses the object and its label unchecked, so the name must exist in the loaded scene.
    std::string text(const std::string& label) const {
        return named(label)->getComponent<TextLabel>()->text();
    }

    ComponentRegistry registry;
    std::shared_ptr<SceneLibrary> library;
};

TEST_F(LevelplayScene, ReadsWithoutProblems) {
    const auto doc = library->readScene("levelplay-test");
    std::vector<std::string> problems;
    for (const SceneProblem& p : library->problemsOf(*doc)) problems.push_back(p.text());
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST_F(LevelplayScene, PlaysAndSavesItsFinishThroughItsBindings) {
    store().setFloat("EffectVolumA", 1.0f);
    installSceneFiles(engine, library);
    ASSERT_TRUE(engine.scenes().loadNow("levelplay-test")) << ::testing::PrintToString(log.lines());
    frames(1);
    EXPECT_TRUE(log.contains("sound is 0"));
    EXPECT_FALSE(named("Banner")->activeSelf());
    EXPECT_FALSE(named("ProgressHolder")->activeSelf());
    EXPECT_TRUE(named("SoundImage")->activeSelf());
    // The full list is compared, so the level's music must be the only sound played by the end of
    // the first frame.
    EXPECT_EQ(played(), std::vector<std::string>{"music_level_1"});
    EXPECT_EQ(store().getInt("storedLevel"), 1);
    ASSERT_TRUE(LevelsTracker::init);
    EXPECT_EQ(LevelsTracker::init->CurrentLevel, "levelplay-test");

    seconds(31.0);
    EXPECT_EQ(text("Timer"), "00:00:31");
    EXPECT_EQ(text("Rank"), "GOLD");
    // A single downgrade sound has been played on the way to GOLD after 31 seconds.
    EXPECT_EQ(playedCount("downgrade"), 1);

    int nextLevelEvents = 0;
    // The listener is registered under the Level object and writes to a local of this test, which
    // has to outlive each raising of the event.
    GameFlowManager::nextLevelEvent.add(*named("Level"), [&nextLevelEvents] { ++nextLevelEvents; });
    click("FinishButton");
    EXPECT_EQ(nextLevelEvents, 1);
    EXPECT_EQ(playedCount("Achievement"), 1);
    EXPECT_EQ(store().getString("LevelRank1"), "GOLD");
    // The clock is a sum of frame steps and one frame ran before the 31 seconds, so the time is
    // compared with a tolerance.
    EXPECT_NEAR(store().getFloat("LevelBestTime1"), 31.0f, 0.05f);
    EXPECT_EQ(store().getInt("LevelNum"), 2);
    EXPECT_EQ(store().getInt("LastPlayerLevel"), 1);

    click("MuteButton");
    EXPECT_EQ(store().getInt("Mute"), 1);
    EXPECT_TRUE(named("MuteImage")->activeSelf());
    click("FinishButton");
    // The second finish leaves the count at one, which shows that the mute also covers sounds
    // asked for by the save.
    EXPECT_EQ(playedCount("Achievement"), 1);  // muted

    click("RestartButton");
    frames(2);  // the reload at the end of the first, the new scene's first frame in the second
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);  // the old scene's flow manager let go of its pause
    // Read through the static reference, which now has to lead to the new scene's display: a clock
    // near zero tells it from the old one, which had passed 31 s.
    EXPECT_LT(GamePlayUI::init->GameTimer, 0.1f);
    EXPECT_EQ(LevelsTracker::init->PreviousLevel, "levelplay-test");
    // The restarted level picks up the time that its own earlier finish stored.
    EXPECT_FLOAT_EQ(GamePlayUI::init->ThisLevelBestTime, store().getFloat("LevelBestTime1"));
}

}  // namespace
}  // namespace tenacts::testing
