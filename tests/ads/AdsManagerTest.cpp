// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "platform/kit/GameFlowManager.h"
#include "platform/services/AdvertisingService.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/TextLabel.h"
#include "progress/DynamicStartPosition.h"
#include "progress/LevelsTracker.h"
#include "progress/RattingScript.h"
#include "progress/StarScript.h"
#include "support/LevelplayFixture.h"

namespace tenacts::testing {
namespace {

/// Where the hub's start point is made, relative to the scene's tracker copy.
enum class StartPoint { None, BeforeTracker, AfterTracker };

/// The scene flow of a run with the advertising manager and the scene tracker that every scene brings,
/// the scripted advertising service, and frames that tick the service as the front end does.
class AdsManagerTest : public LevelplayFixture {
protected:
    /// What one scene's copy of the manager was built with.
    struct Copy {
        Ref<AdsManager> manager;
        Ref<GameObject> holder;
        Ref<GameObject> menu;
        Ref<TextLabel> text;
    };

    void SetUp() override {
        LevelplayFixture::SetUp();
        ads().setPolicy(AdPolicy::Scripted);
        ads().script().interstitialAvailable = true;
    }

    static AdvertisingService& ads() { return AdvertisingService::shared(); }

    /// Loads a scene as the game authors them: its play objects, the tracker and a manager (under a holder
    /// object, with its offer panel hidden and its debug text); a level also holds its star, the hub map its
    /// start point.
    PlayScene& enter(const std::string& name, int levelNum = 0, StartPoint start = StartPoint::None) {
        PlaySetup setup;
        setup.levelNum = levelNum;
        setup.extra = [this, levelNum, start](PlayScene&) {
            // It offers the missing star of the level last played ("LastPlayerLevel") on creation.
            const auto startPoint = [] {
                GameObject::create("StartPoint").addComponent<DynamicStartPosition>();
            };
            if (start == StartPoint::BeforeTracker) startPoint();
            GameObject::create("Tracker").addComponent<LevelsTracker>();
            Copy c;
            GameObject& holder = GameObject::create("Managers");
            GameObject& go = GameObject::create("Ads");
            go.transform().setParent(&holder.transform(), false);
            GameObject& menu = GameObject::create("GetStarMenu");
            menu.transform().setParent(&go.transform(), false);
            menu.addComponent<ModalPanel>();
            menu.setActive(false);
            GameObject& text = GameObject::create("DebugText");
            text.transform().setParent(&go.transform(), false);
            c.text = text.addComponent<TextLabel>();
            c.text->setText("left over");
            c.holder = holder;
            c.menu = menu;
            auto& manager = go.addComponent<AdsManager>();
            manager.GetStarMenu = menu;
            manager.Txt = c.text;
            c.manager = manager;
            copies.push_back(c);
            if (levelNum > 0) GameObject::create("Star").addComponent<StarScript>().LevelNumber = levelNum;
            if (start == StartPoint::AfterTracker) startPoint();
        };
        PlayScene& s = play(name, setup);
        step(1);
        return s;
    }
    /// Plays level `n` (leaving its star) and finishes it, then returns to the map.
    void playLevelAndReturn(int n, StartPoint start = StartPoint::BeforeTracker) {
        enter("mission " + std::to_string(n), n);
        scene.save->SetLastAct();
        step(1);
        enter("map", 0, start);
    }
    /// A new run: every object goes, the kept manager and tracker too.
    void freshRun() {
        engine.clear();
        copies.clear();
        store().deleteAll();
    }

    /// Frames of game time, each followed by the service's tick.
    void step(int count) {
        for (int i = 0; i < count; ++i) {
            engine.step(kFrame);
            ads().tick(kFrame);
        }
    }
    void stepSeconds(double s) { step(static_cast<int>(s / kFrame + 0.5)); }

    static GameObject* offerPanel() {
        AdsManager* manager = AdsManager::init.get();
        return manager ? manager->GetStarMenu.get() : nullptr;
    }
    static bool offerShown() { return offerPanel() && offerPanel()->activeInHierarchy(); }

    static int interstitialsShown() {
        int n = 0;
        for (const AdRequest& r : ads().requests())
            n += r.kind == AdRequestKind::Interstitial && r.shown ? 1 : 0;
        return n;
    }

    std::vector<Copy> copies;
};

TEST_F(AdsManagerTest, OffersTheMissingStarOnTheWayBackAndGrantsItForAWatchedVideo) {
    enter("main menu");
    enter("map");
    playLevelAndReturn(3);
    ASSERT_EQ(store().getInt("storedLevel"), 3);

    stepSeconds(1.9);
    EXPECT_FALSE(offerShown());
    stepSeconds(0.2);
    ASSERT_TRUE(offerShown());

    ads().script().rewardedOutcome = true;
    AdsManager::init->ShowRewardedVideo("rewardedVideo");
    EXPECT_TRUE(log.contains("try  showing  reward 1"));
    step(1);

    EXPECT_EQ(store().getInt("Star3"), 1);
    EXPECT_EQ(playedCount("star"), 1);
    EXPECT_EQ(NotificationScript::shownTexts(), std::vector<std::string>{"Star3"});
    EXPECT_FALSE(offerShown());
    EXPECT_TRUE(log.contains("show reward 1"));
}

TEST_F(AdsManagerTest, NeverOffersOnArrivalFromTheMenuNorForTheFirstLevel) {
    struct Case {
        const char* name;
        int level;  // 0: straight from the main menu
    };
    for (const Case& k : {Case{"from the main menu", 0}, Case{"back from level 1", 1}}) {
        SCOPED_TRACE(k.name);
        freshRun();
        enter("main menu");
        if (k.level > 0) {
            enter("map");
            playLevelAndReturn(k.level);
        } else {
            store().setInt("storedLevel", 4);
            store().setInt("LastPlayerLevel", 4);
            enter("map", 0, StartPoint::BeforeTracker);
        }
        stepSeconds(3.0);
        EXPECT_FALSE(offerShown());
    }
}

TEST_F(AdsManagerTest, ASkippedVideoGrantsNothingAndLeavesTheOfferOpen) {
    enter("main menu");
    playLevelAndReturn(3);
    stepSeconds(2.1);
    ASSERT_TRUE(offerShown());

    ads().script().rewardedOutcome = false;
    AdsManager::init->ShowRewardedVideo("rewardedVideo");
    step(2);

    EXPECT_FALSE(store().hasKey("Star3"));
    EXPECT_EQ(playedCount("star"), 0);
    EXPECT_TRUE(NotificationScript::shownTexts().empty());
    EXPECT_TRUE(offerShown());
    EXPECT_FALSE(log.contains("show reward 1"));
}

TEST_F(AdsManagerTest, AWatchedVideoGrantsOnlyTheLevelThatWasOffered) {
    enter("main menu");
    playLevelAndReturn(3);
    stepSeconds(2.1);
    ASSERT_TRUE(offerShown());
    // A star object of another level started since (stored by it on its first frame).
    store().setInt("storedLevel", 5);

    ads().script().rewardedOutcome = true;
    AdsManager::init->ShowRewardedVideo("rewardedVideo");
    step(1);

    EXPECT_EQ(store().getInt("Star3"), 1);
    EXPECT_FALSE(store().hasKey("Star5"));
    EXPECT_EQ(NotificationScript::shownTexts(), std::vector<std::string>{"Star3"});
}

TEST_F(AdsManagerTest, AnOpenOfferClosesWhenASceneLoadsAndAVideoThereGrantsNothing) {
    // Back on the map from mission 2 with the offer open, the player enters mission 1 (whose star
    // object stores "storedLevel" 1) and reaches the panel's Watch video there.
    enter("main menu");
    playLevelAndReturn(2);
    stepSeconds(2.1);
    ASSERT_TRUE(offerShown());
    enter("mission 1", 1);
    EXPECT_FALSE(offerShown()) << "the panel does not follow the player into the level";

    ads().script().rewardedOutcome = true;
    AdsManager::init->ShowRewardedVideo("rewardedVideo");
    step(1);
    EXPECT_FALSE(store().hasKey("Star1"));
    EXPECT_FALSE(store().hasKey("Star2"));
    EXPECT_EQ(playedCount("star"), 0);
}

TEST_F(AdsManagerTest, TheOfferWaitsForTheRatingPromptAndTheRatingPromptForTheOffer) {
    for (const bool ratingFirst : {true, false}) {
        SCOPED_TRACE(ratingFirst ? "rating prompt first" : "offer first");
        freshRun();
        enter("main menu");
        playLevelAndReturn(3);
        // The hub's rating prompt, due 3 s after arriving (the first return from a level).
        GameObject& rating = GameObject::create("Rating");
        GameObject& holder = GameObject::create("RattingHolder");
        holder.transform().setParent(&rating.transform(), false);
        holder.addComponent<ModalPanel>();
        auto& prompt = rating.addComponent<RattingScript>();
        prompt.RattingHolder = holder;
        step(1);
        ASSERT_FALSE(holder.activeSelf());

        if (ratingFirst) {
            stepSeconds(1.0);
            prompt.OpenRatting();
            stepSeconds(1.5);
            EXPECT_FALSE(offerShown()) << "the offer's 2 s are over but the prompt is still open";
            prompt.Submit();
            step(1);
            EXPECT_TRUE(offerShown());
            EXPECT_FALSE(holder.activeSelf());
        } else {
            stepSeconds(2.0);
            ASSERT_TRUE(offerShown());
            stepSeconds(1.5);
            EXPECT_FALSE(holder.activeSelf()) << "the rating prompt waits while the offer is open";
            offerPanel()->getComponent<ModalPanel>()->Close();  // No thanks
            step(1);
            EXPECT_TRUE(holder.activeSelf());
        }
    }
}

TEST_F(AdsManagerTest, TheDirectGrantGivesTheOfferedLevelsStarAndLeavesThePanel) {
    enter("main menu");
    playLevelAndReturn(4);
    stepSeconds(2.1);
    store().setInt("storedLevel", 7);

    AdsManager::init->GetthisLevelStars();
    EXPECT_EQ(store().getInt("Star4"), 1);
    EXPECT_FALSE(store().hasKey("Star7"));
    EXPECT_EQ(playedCount("star"), 1);
    EXPECT_EQ(NotificationScript::shownTexts(), std::vector<std::string>{"Star4"});
    EXPECT_TRUE(offerShown());
}

TEST_F(AdsManagerTest, LeavingTheMapBeforeTheOfferOpensCancelsIt) {
    enter("main menu");
    playLevelAndReturn(3);
    stepSeconds(1.0);
    enter("mission 6", 6);
    stepSeconds(2.0);
    EXPECT_FALSE(offerShown());
}

TEST_F(AdsManagerTest, OffersWhetherTheHubsStartPointIsMadeBeforeOrAfterItsTracker) {
    for (const StartPoint start : {StartPoint::BeforeTracker, StartPoint::AfterTracker}) {
        SCOPED_TRACE(start == StartPoint::BeforeTracker ? "before" : "after");
        freshRun();
        enter("main menu");
        playLevelAndReturn(3, start);
        stepSeconds(2.1);
        EXPECT_TRUE(offerShown());
    }
}

TEST_F(AdsManagerTest, ShowsAnInterstitialAfterEachCompletedLevelOnlyWhenOneIsAvailable) {
    for (const bool available : {true, false}) {
        SCOPED_TRACE(available ? "available" : "none available");
        freshRun();
        ads().reset();
        ads().setPolicy(AdPolicy::Scripted);
        ads().script().interstitialAvailable = available;
        enter("main menu");
        enter("mission 2", 2);
        scene.save->SetLastAct();
        step(1);
        EXPECT_EQ(interstitialsShown(), available ? 1 : 0);
        // Nothing is asked of the service when nothing is available.
        EXPECT_EQ(adRequests(AdRequestKind::Interstitial), available ? 1 : 0);
    }
}

TEST_F(AdsManagerTest, TheFirstManagerServesTheWholeRunAndLaterCopiesSwitchThemselvesOff) {
    enter("main menu");
    const Copy first = copies.back();
    // It leaves its holder, so that only its own tree is kept across loads.
    EXPECT_EQ(first.manager->transform().parent(), nullptr);

    enter("map");
    enter("mission 2", 2);
    const Copy later = copies.back();
    EXPECT_EQ(AdsManager::init.get(), first.manager.get());
    EXPECT_TRUE(first.manager->isActiveAndEnabled());
    EXPECT_FALSE(later.manager->gameObject().activeSelf());
    EXPECT_EQ(GameFlowManager::nextLevelEvent.listenerCount(), 1);
    EXPECT_FALSE(copies[1].holder);  // the holders went with their scenes

    scene.save->SetLastAct();
    step(1);
    EXPECT_EQ(interstitialsShown(), 1);
}

TEST_F(AdsManagerTest, KeepsADebugTextOfItsMessages) {
    enter("main menu");
    AdsManager& manager = *AdsManager::init;
    const TextLabel& text = *copies.front().text;
    EXPECT_EQ(text.text(), "");  // cleared on the first frame
    EXPECT_FLOAT_EQ(manager.Timer, 1.0f);

    manager.ShowBanner();
    manager.HideBanner();
    manager.OnAdsDidStart("rewardedVideo");
    manager.OnAdsDidError("no fill");
    EXPECT_EQ(text.text(),
              "\nTry Show Banner\nTry Hide Banner\nrewardedVideo has started\nBanner Error:no fill");
    EXPECT_EQ(adRequests(AdRequestKind::HideBanner), 0);

    manager.ResetTimer();
    EXPECT_TRUE(log.contains("Receive Event"));
    EXPECT_FLOAT_EQ(manager.Timer, 0.0f);
}

}  // namespace
}  // namespace tenacts::testing
