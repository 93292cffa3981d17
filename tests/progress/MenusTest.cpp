// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/AdvertisingService.h"
#include "progress/GameUI.h"
#include "progress/LevelsTracker.h"
#include "progress/MainMenuScript.h"
#include "progress/RattingScript.h"
#include "support/HubFixture.h"

namespace tenacts::testing {
namespace {

// Used both as the prompt's link and as the expected request, so the two cannot drift apart.
constexpr const char* kStorePage = "https://store.example.com/tenacts";

// ------------------------------------------------------------------------------------- rating prompt

/// The hub's rating prompt with five star images, authored open.
class RattingPrompt : public HubFixture {
protected:
    // The script sits on the parent and the panel it hides is a child, so hiding the panel leaves
    // the script's own object active. The links are filled in after the component is added, and
    // the frame at the end lets the script run once before a test looks at it.
    void SetUp() override {
        HubFixture::SetUp();
        sounds();
        GameObject& go = object("Rating");
        holder = child(go, "RattingHolder");
        submit = child(*holder, "SubmitButton");
        // Indices 0 to 4 stand for the ratings 1 to 5.
        for (int i = 0; i < 5; ++i) stars.emplace_back(child(*holder, "Star " + std::to_string(i)));
        auto& script = go.addComponent<RattingScript>();
        script.Link = kStorePage;
        script.Stars = stars;
        script.SubmitButton = submit;
        script.RattingHolder = holder;
        prompt = script;
        frames(1);
    }

    Ref<RattingScript> prompt;
    Ref<GameObject> holder;
    Ref<GameObject> submit;
    std::vector<Ref<GameObject>> stars;
};

TEST_F(RattingPrompt, StartsHiddenAndOpensWithNoStarAndNoSubmit) {
    EXPECT_EQ(RattingScript::init, prompt);
    EXPECT_FALSE(holder->activeSelf());
    // Opened through the static reference, the way code without a link to the prompt can reach it.
    RattingScript::init->OpenRatting();
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_FALSE(submit->activeSelf());
    EXPECT_EQ(shown(stars), std::vector<bool>(5, false));
    EXPECT_EQ(played(), std::vector<std::string>{"Click"});
}

TEST_F(RattingPrompt, ARatingShowsTheStarsFromItsValueOnAndOffersSubmit) {
    struct Case {
        int value;
        std::vector<bool> stars;
    };
    // A rating of n shows the stars from index n - 1 to the last: 3 hides indices 0 and 1 and
    // shows 2, 3 and 4. The cases run on one open prompt, so each rating also has to switch off
    // stars left on by the one before.
    const std::vector<Case> cases = {{1, {true, true, true, true, true}},
                                     {3, {false, false, true, true, true}},
                                     {5, {false, false, false, false, true}}};
    prompt->OpenRatting();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        prompt->Rate(c.value);
        EXPECT_EQ(shown(stars), c.stars);
        EXPECT_EQ(prompt->RateVal, c.value);
        EXPECT_TRUE(submit->activeSelf());
    }
    // One click for opening and one for each of the three ratings.
    EXPECT_EQ(playedCount("Click"), 4);
}

TEST_F(RattingPrompt, SubmitOpensTheStorePageOnlyForAValueOfThreeOrLessAndCloses) {
    for (int value = 1; value <= 5; ++value) {
        SCOPED_TRACE(value);
        // Requests and sounds are cleared for each value, so the checks count this round alone.
        AddressOpener::clearRequests();
        AudioMixer::shared().clearPlayed();
        prompt->OpenRatting();
        prompt->Rate(value);
        prompt->Submit();
        const std::vector<std::string> expected =
            value <= 3 ? std::vector<std::string>{kStorePage} : std::vector<std::string>{};
        EXPECT_EQ(AddressOpener::requests(), expected);
        // Opening, rating and submitting each play the click once.
        EXPECT_EQ(playedCount("Click"), 3);
        EXPECT_FALSE(holder->activeSelf());
    }
    // The value is kept when the prompt opens again.
    prompt->OpenRatting();
    // 5 is the last value the loop rated, and reopening does not reset it.
    EXPECT_EQ(prompt->RateVal, 5);
}

// ---------------------------------------------------------------------------------------- menu holder

using GameUIMenus = HubFixture;

TEST_F(GameUIMenus, KeepsTheFirstLiveHolderAndHidesItsPanelsOnCreation) {
    GameObject& first = object("Menus");
    Ref<GameObject> settings = child(first, "SettingUI");
    Ref<GameObject> trophies = child(first, "TrophiesUI");
    GameUI* holder = nullptr;
    {
        ObjectBatch batch;  // linked before it is created, as a scene file does
        holder = &first.addComponent<GameUI>();
        holder->SettingUI = settings;
        holder->TrophiesUI = trophies;
    }
    // The batch has closed by now, so the holder has been created with its links in place and
    // could hide both panels.
    EXPECT_EQ(GameUI::Init.get(), holder);
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_FALSE(trophies->activeSelf());

    // A second holder in the same scene must not replace the first, even though it is the newer
    // one.
    Ref<GameUI> second = object("More menus").addComponent<GameUI>();
    EXPECT_EQ(GameUI::Init.get(), holder);

    // Each panel is switched on its own: closing the settings later goes through the same call
    // with false.
    GameUI::Init->ShowSettings(true);
    GameUI::Init->ShowTrophies(true);
    EXPECT_TRUE(settings->activeSelf());
    EXPECT_TRUE(trophies->activeSelf());
    GameUI::Init->ShowSettings(false);
    EXPECT_FALSE(settings->activeSelf());
}

TEST_F(GameUIMenus, ANewScenesHolderTakesOverOnceThePreviousSceneIsGone) {
    Ref<GameUI> seen;
    // Each load destroys the holder of the scene before it, so the reference must move to the new
    // one instead of keeping the old or turning empty.
    for (const char* scene : {"main menu", "map"}) {
        loadBuilt(scene, [&seen] { seen = GameObject::create("Menus").addComponent<GameUI>(); });
        EXPECT_EQ(GameUI::Init, seen) << scene;
    }
}

// ------------------------------------------------------------------------------------------ main menu

/// A "main menu" scene (with the run's scene tracker, the menu holder and the menu) and an empty hub map.
class MainMenu : public HubFixture {
protected:
    // Only registers the two scenes; a test loads them itself. The main menu's builder runs on
    // each load and assigns the members again, so after a return to the menu they refer to the new
    // objects and not to those of the first visit. Both scenes contain a tracker, which lets the
    // menu know where the player came from.
    void SetUp() override {
        HubFixture::SetUp();
        engine.scenes().addBuiltScene("map", [this] { object("Tracker").addComponent<LevelsTracker>(); });
        engine.scenes().addBuiltScene("main menu", [this] {
            object("Tracker").addComponent<LevelsTracker>();
            GameObject& menus = object("Menus");
            settings = child(menus, "SettingUI");
            trophies = child(menus, "TrophiesUI");
            auto& holder = menus.addComponent<GameUI>();
            holder.SettingUI = settings;
            holder.TrophiesUI = trophies;
            GameObject& canvas = object("MainMenuCanvas");
            panel = child(canvas, "MainMenu");
            auto& source = canvas.addComponent<AudioSource>();
            source.clip = clip("menu music", 5.0);
            source.playOnAwake = true;  // as the main menu scene authors it
            music = source;
            auto& script = canvas.addComponent<MainMenuScript>();
            script.MainMenu = panel;
            script._Audio = music;
            menu = script;
        });
    }

    Ref<MainMenuScript> menu;
    Ref<GameObject> panel;
    Ref<AudioSource> music;
    Ref<GameObject> settings;
    Ref<GameObject> trophies;
};

TEST_F(MainMenu, OnLaunchStartsTheAdvertisingAndRevealsTheMenuAndItsMusicAfterATenthOfASecond) {
    engine.scenes().loadNow("main menu");
    frames(1);
    EXPECT_TRUE(AdvertisingService::shared().isInitialized());
    EXPECT_FALSE(panel->activeSelf());
    // The source is set to play on awake, so silence here means the script holds the music back
    // until the menu is revealed.
    EXPECT_FALSE(music->isPlaying());
    seconds(0.1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(MainMenu, BackFromTheHubKeepsTheMenuUpAndItsMusicPlaying) {
    engine.scenes().loadNow("main menu");
    // Runs well past the 0.1 s reveal, so the first visit is finished before the scene changes.
    seconds(0.5);
    engine.scenes().loadNow("map");
    frames(1);
    engine.scenes().loadNow("main menu");
    frames(1);
    // The previous scene's name is what sets this visit apart from a launch, where the menu starts
    // out hidden.
    EXPECT_EQ(LevelsTracker::init->PreviousLevel, "map");
    EXPECT_TRUE(panel->activeSelf());  // the return routine does not hide it first
    EXPECT_TRUE(music->isPlaying());
    // Waits beyond the launch delay of 0.1 s to show that no late step hides the menu or stops its
    // music.
    seconds(0.2);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(MainMenu, OpensThePanelsOfTheScenesMenuHolderAndAsksForTestAdvertisements) {
    engine.scenes().loadNow("main menu");
    frames(1);
    // A panel that was already open would make the checks below pass without the menu doing
    // anything.
    ASSERT_FALSE(settings->activeSelf());
    menu->ShowOptions();
    EXPECT_TRUE(settings->activeSelf());
    menu->ShowTrophies();
    EXPECT_TRUE(trophies->activeSelf());

    menu->showAds();
    menu->testrewardads();
    EXPECT_EQ(adRequests(AdRequestKind::Interstitial), 1);
    EXPECT_EQ(adRequests(AdRequestKind::RewardedVideo), 1);
    AdvertisingService::shared().tick(1.0);  // the rewarded video's handler runs and ignores its outcome
    // Neither of these two calls may leave the menu, so the active scene is checked after a full
    // frame.
    menu->MuteSound();
    menu->StartTheGame();
    frames(1);  // a load asked for would happen at the end of this frame
    EXPECT_EQ(SceneManager::activeScene().name, "main menu");
}

}  // namespace
}  // namespace tenacts::testing
