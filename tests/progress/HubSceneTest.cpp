// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "feedback/FeedbackComponents.h"
#include "feedback/OptionsComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/kit/KitComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponents.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/scenes/SceneLibrary.h"
#include "platform/tween/TweenComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiComponents.h"
#include "progress/HubComponents.h"
#include "progress/ProgressComponents.h"
#include "support/HubFixture.h"
#include "support/SceneFilesFixture.h"

namespace tenacts::testing {
namespace {

/// The hub test scene, read with the platform's registrations and the game's.
class HubScene : public HubFixture {
protected:
    // The base fixture is set up first because everything below works on its engine. The registry
    // is filled completely before the library is built with it, so each read in these tests sees
    // the same set of component types. A scene that uses a type from another module needs that
    // module's registration added here, above the library.
    void SetUp() override {
        HubFixture::SetUp();
        PhysicsWorld::of(engine);
        registerAudioComponents(registry);
        registerRenderComponents(registry);
        registerUiComponents(registry);
        registerTweenComponents(registry);
        registerPhysicsComponents(registry);
        registerKitComponents(registry);
        registerFeedbackComponents(registry);
        registerOptionsComponents(registry);
        registerProgressComponents(registry);
        registerHubComponents(registry);
        library = std::make_shared<SceneLibrary>(TENACTS_TEST_DATA, registry);
    }

    // Finds an object by scanning the engine's list and returns the first match, so names a test
    // looks up should be unique in the scene. Empty entries and objects already being destroyed
    // are skipped. Inactive objects are still found, which isShown needs in order to report them
    // as hidden. A reference cannot be null, so a missing name records a failure and then throws
    // to end the test.
    GameObject& named(const std::string& name) const {
        for (const auto& o : engine.objects()) {
            if (o && o->name() == name && !o->isDestroying()) return *o;
        }
        ADD_FAILURE() << "no object " << name;
        throw std::runtime_error(name);
    }
    // Looks at the whole parent chain: an object that is active itself still counts as hidden
    // while a parent is inactive.
    bool isShown(const std::string& name) const { return named(name).activeInHierarchy(); }
    // The named object must carry a Button, since the component is used without a check.
    void click(const std::string& button) { named(button).getComponent<Button>()->click(); }
    std::string text(const std::string& label) const {
        return named(label).getComponent<TextLabel>()->text();
    }

    ComponentRegistry registry;
    std::shared_ptr<SceneLibrary> library;
};

TEST_F(HubScene, ReadsWithoutProblems) {
    const auto doc = library->readScene("hub-test");
    std::vector<std::string> problems;
    // Problems are gathered as text so that a failure prints all of them at once instead of
    // stopping at the first.
    for (const SceneProblem& p : library->problemsOf(*doc)) problems.push_back(p.text());
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

// Three of the four values lie outside their limits: 2000000000 is above 86400, -1 is below 0 and
// 1e9 is above 100. SilverTimer at 60 is within its range and must not be reported.
TEST_F(HubScene, RefusesRankThresholdsAndMultipliersOutOfTheirRange) {
    const auto doc = library->readSceneText(R"({"objects": [{"id": "level", "components": [
        {"type": "LevelValues", "PerfectTimer": 2000000000, "GoldTime": -1, "SilverTimer": 60,
         "TimeMultiplayer": 1e9}]}]})",
                                            "huge.json");
    std::vector<std::string> problems;
    for (const SceneProblem& p : library->problemsOf(*doc)) problems.push_back(p.text());
    const std::string all = ::testing::PrintToString(problems);
    // Exactly three problems, together with the three distinct lines looked up below, leaves no
    // room for an extra complaint. The lookup does not depend on the order in which they are
    // reported.
    EXPECT_EQ(problems.size(), 3u) << all;
    for (const char* line : {"huge.json: level: LevelValues.PerfectTimer: must be from 0 to 86400",
                             "huge.json: level: LevelValues.GoldTime: must be from 0 to 86400",
                             "huge.json: level: LevelValues.TimeMultiplayer: must be from 0 to 100"}) {
        EXPECT_NE(std::find(problems.begin(), problems.end(), line), problems.end()) << line << "\n" << all;
    }
}

TEST_F(HubScene, ShowsProgressAndRunsItsMenusThroughTheirBindings) {
    // The progress is stored before the scene loads, so the first frame already has it to show.
    store().setInt("FirstPlay", 1);
    store().setFloat("EffectVolumA", 1.0f);
    store().setInt("LevelNum", 4);
    store().setString("LevelRank3", "GOLD");
    store().setFloat("LevelBestTime3", 95.0f);
    store().setInt("LastPlayerLevel", 3);
    store().setInt("Star1", 1);
    installSceneFiles(engine, library);
    // Everything after this needs the loaded scene, so a failed load ends the test here and prints
    // the log.
    ASSERT_TRUE(engine.scenes().loadNow("hub-test")) << ::testing::PrintToString(log.lines());
    frames(1);

    EXPECT_EQ(text("Title3"), "Act 3");
    // 95 stored seconds are 1 minute and 35 seconds.
    EXPECT_EQ(text("Time3"), "01:35");
    EXPECT_EQ(text("Rank3"), "GOLD");
    EXPECT_EQ(named("Medal3").getComponent<Image>()->color(), Color(1.0f, 0.8f, 0.0f));
    EXPECT_TRUE(isShown("Done3"));
    EXPECT_FALSE(isShown("Blocker3"));
    EXPECT_FALSE(isShown("EnterText"));
    EXPECT_EQ(named("Start").transform().position(), Vec3(30.0f, 4.5f, 0.0f));
    EXPECT_FALSE(isShown("SettingUI"));
    EXPECT_FALSE(isShown("TrophiesUI"));

    EXPECT_FALSE(isShown("MainMenu"));  // launched straight into this scene: revealed a moment later
    seconds(0.1);
    ASSERT_TRUE(isShown("MainMenu"));
    click("OptionsButton");
    ASSERT_TRUE(isShown("SettingUI"));
    // One slider change has to reach both the store and the label: 0.3 is saved as it is and shown
    // as 30%.
    named("MusicVolume").getComponent<Slider>()->setValue(0.3f);
    EXPECT_FLOAT_EQ(store().getFloat("MusicVolumeA"), 0.3f);
    EXPECT_EQ(text("MusicVolume_Text"), "Music Volume 30%");
    click("CloseButton");
    EXPECT_FALSE(isShown("SettingUI"));

    click("TrophiesButton");
    ASSERT_TRUE(isShown("TrophiesUI"));
    EXPECT_EQ(text("StandardAct"), "32 %");
    EXPECT_EQ(text("Hardcor"), "4 %");
    EXPECT_EQ(text("TotalCompletion"), "Trophies");
    // Only Star1 was stored above, so its mark shows while the one for Star2 stays hidden.
    EXPECT_TRUE(isShown("MarkStar1"));
    EXPECT_FALSE(isShown("MarkStar2"));
    click("ActsButton");
    EXPECT_TRUE(isShown("Entry3"));

    seconds(3.0);
    ASSERT_TRUE(isShown("RattingHolder"));
    click("RateButton2");
    // A rating shows the stars from its value upwards, so 2 leaves the first star off and turns
    // the second on.
    EXPECT_FALSE(isShown("StarImage1"));
    EXPECT_TRUE(isShown("StarImage2"));
    click("Submit");
    // The whole list is compared, so a second request would fail as well as a missing one.
    EXPECT_EQ(AddressOpener::requests(), std::vector<std::string>{"https://store.example.com/tenacts"});
    EXPECT_FALSE(isShown("RattingHolder"));

    click("OptionsButton");
    click("ResetButton");
    // The reset takes LevelNum from 4 back to 0 but leaves FirstPlay at 1. The volume label goes
    // from 30% to 50% without a frame in between.
    EXPECT_EQ(store().getInt("LevelNum"), 0);
    EXPECT_EQ(store().getInt("FirstPlay"), 1);
    EXPECT_EQ(text("MusicVolume_Text"), "Music Volume 50%");
}

}  // namespace
}  // namespace tenacts::testing
