// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/kit/GameFlowManager.h"
#include "progress/LevelsTracker.h"
#include "progress/SaveLastAct.h"
#include "progress/SaveManager.h"
#include "support/LevelplayFixture.h"

namespace tenacts::testing {
namespace {

/// Counts the next-level events, as the advertising manager hears them.
class NextLevelListener : public Component {
public:
    int heard = 0;
    // Listening starts on creation, so the component has to exist before the finish that it is
    // meant to count.
    void onCreate() override { GameFlowManager::nextLevelEvent.add(*this, &NextLevelListener::onNextLevel); }
    void onNextLevel() { ++heard; }
};

class SaveLastActTest : public LevelplayFixture {
protected:
    /// Plays level `n` until the clock reads `clock` (half-second frames) and finishes it.
    void finish(int n, float clock) {
        // The thresholds are not plain upper limits on the clock: with perfect = 10 a finish at 12
        // s is still expected to be PERFECT, and with silver = 40 one at 52.5 s is still SILVER.
        // Check the expected ranks again when changing these numbers.
        PlayScene& s = play("mission " + std::to_string(n),
                            {.perfect = 10, .gold = 20, .silver = 40, .bronze = 80, .levelNum = n});
        while (s.ui->GameTimer < clock) frames(1, 0.5f);
        // Half a second is exact in binary floating point, so the loop stops on the requested
        // clock itself when that is a multiple of 0.5, and the stored time can be compared
        // directly.
        s.save->SetLastAct();
    }
};

using SaveLastActCompletion = SaveLastActTest;
using SaveManagerUnlock = LevelplayFixture;
using LevelsTrackerScenes = LevelplayFixture;

TEST_F(SaveLastActCompletion, StoresTheFinishAndRaisesTheNextLevelEventOnce) {
    // The mark equals the level being played, the case in which finishing has to raise it, here
    // from 4 to 5.
    store().setInt("LevelNum", 4);
    Ref<NextLevelListener> listener;
    PlayScene& s = play("mission 4", {.perfect = 10,
                                      .gold = 20,
                                      .silver = 40,
                                      .bronze = 80,
                                      .levelNum = 4,
                                      .extra = [&listener](PlayScene&) {
                                          // Fills the test's own reference, captured by reference,
                                          // so that the count can be read after the finish.
                                          listener =
                                              GameObject::create("Ads").addComponent<NextLevelListener>();
                                      }});
    while (s.ui->GameTimer < 52.5f) frames(1, 0.5f);
    // The rank on display is checked first, because the finish is then expected to store that same
    // rank.
    ASSERT_EQ(s.rank->text(), "SILVER");
    s.save->SetLastAct();
    EXPECT_EQ(store().getInt("LastAct"), 4);
    EXPECT_EQ(store().getString("LevelRank4"), "SILVER");
    EXPECT_FLOAT_EQ(store().getFloat("LevelBestTime4"), 52.5f);
    EXPECT_EQ(store().getInt("LevelNum"), 5);
    EXPECT_EQ(store().getInt("LastPlayerLevel"), 4);
    EXPECT_EQ(listener->heard, 1);
    EXPECT_EQ(SceneManager::activeScene().name, "mission 4");  // the level's exit loads the next scene
}

TEST_F(SaveLastActCompletion, KeepsTheShortestTimeAndTheLatestRank) {
    struct Run {
        float clock;
        const char* rank;
        float bestAfter;
    };
    // 40 s, then a faster 30 s (kept), then a slower 60 s (not kept); the rank is always the latest.
    for (const Run run : {Run{40.0f, "SILVER", 40.0f}, Run{30.0f, "SILVER", 30.0f},
                          Run{60.0f, "BRONZE", 30.0f}, Run{12.0f, "PERFECT", 12.0f}}) {
        // The runs share one store, so the order of the rows matters: 60 s leaves the best at 30 s
        // only because the faster run came before it. The final 12 s run lowers it again.
        finish(3, run.clock);
        EXPECT_FLOAT_EQ(store().getFloat("LevelBestTime3"), run.bestAfter) << run.clock;
        EXPECT_EQ(store().getString("LevelRank3"), run.rank) << run.clock;
    }
}

TEST_F(SaveLastActCompletion, OnlyEverRaisesTheUnlockMark) {
    store().setInt("LevelNum", 7);
    // Finishing level 2 would open level 3, which is below the stored 7, so the mark stays.
    // Finishing level 7 opens level 8 and raises it.
    finish(2, 5.0f);
    EXPECT_EQ(store().getInt("LevelNum"), 7);
    finish(7, 5.0f);
    EXPECT_EQ(store().getInt("LevelNum"), 8);
}

TEST_F(SaveLastActCompletion, HandsTheRecordedTimeToTheDisplayOnItsFirstFrame) {
    store().setFloat("LevelBestTime6", 33.5f);
    PlayScene& s = play("mission 6", {.levelNum = 6});
    // No frame has run yet at this point, so the display still holds zero although the record is
    // already in the store.
    EXPECT_FLOAT_EQ(s.ui->ThisLevelBestTime, 0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(s.ui->ThisLevelBestTime, 33.5f);
    EXPECT_EQ(SaveLastAct::init.get(), s.save.get());
}

TEST_F(SaveLastActCompletion, PassingTheChallengeMarksThisLevel) {
    PlayScene& s = play("mission 5", {.levelNum = 5});
    s.save->PassChallange();
    // The level number is appended to the key. The key's spelling is part of the stored data, so
    // changing it would lose marks already saved.
    EXPECT_EQ(store().getInt("challange5"), 1);
}

TEST_F(SaveManagerUnlock, RaisesTheMarkButNeverLowersIt) {
    struct Row {
        int stored;
        int asked;
        int after;
    };
    // UnlockLevel stores the asked number itself, where finishing a level stores the one after it.
    // The result is the larger of the two: 5 and 3 keep 5, 2 and 3 give 3, and equal values change
    // nothing.
    for (const Row row : {Row{5, 3, 5}, Row{2, 3, 3}, Row{0, 1, 1}, Row{4, 4, 4}}) {
        store().setInt("LevelNum", row.stored);
        // Loads the scene again for each row, so each request goes to a newly created manager that
        // meets the row's stored value.
        loadBuilt("map", [] { GameObject::create("Save").addComponent<SaveManager>(); });
        ASSERT_TRUE(SaveManager::init);
        SaveManager::init->UnlockLevel(row.asked);
        EXPECT_EQ(store().getInt("LevelNum"), row.after) << row.stored << " " << row.asked;
    }
}

TEST_F(SaveManagerUnlock, KeepsTheFirstOneStillAlive) {
    SaveManager* first = nullptr;
    loadBuilt("map", [&] {
        first = &GameObject::create("Save 1").addComponent<SaveManager>();
        GameObject::create("Save 2").addComponent<SaveManager>();
    });
    // Compared while the first scene is still loaded; the next load destroys that object, and the
    // pointer must not be used after it.
    EXPECT_EQ(SaveManager::init.get(), first);
    SaveManager* next = nullptr;
    loadBuilt("mission 1", [&] { next = &GameObject::create("Save 3").addComponent<SaveManager>(); });
    EXPECT_EQ(SaveManager::init.get(), next);
}

TEST_F(LevelsTrackerScenes, RemembersTheCurrentAndPreviousSceneAcrossLoads) {
    const auto withTracker = [] {
        // Authored under a managers object; the tracker lifts itself out to survive loads alone.
        GameObject& managers = GameObject::create("Managers");
        GameObject& tracker = GameObject::create("LevelsTracker");
        tracker.transform().setParent(&managers.transform());
        tracker.addComponent<LevelsTracker>();
    };
    using Pair = std::pair<std::string, std::string>;
    std::vector<Pair> pairs;
    std::vector<int> banners;
    // The repeated "map" at the end covers loading the same scene again, where the current and the
    // previous name become equal.
    for (const std::string scene : {"main menu", "map", "mission 2", "map", "map"}) {
        loadBuilt(scene, withTracker);
        ASSERT_TRUE(LevelsTracker::init);
        // Both names are read before any frame of the new scene, so the tracker must have updated
        // them during the load.
        pairs.emplace_back(LevelsTracker::init->CurrentLevel, LevelsTracker::init->PreviousLevel);
        frames(1);  // the scene's own copy goes at the end of its first frame
        EXPECT_EQ(engine.findAll<LevelsTracker>().size(), 1u) << scene;
        // The count is a running total over all the scenes, so the check compares it with its
        // value just before the wait. The two waits, 0.15 s and then 0.1 s, put the 0.2 s mark
        // between them.
        const int before = adRequests(AdRequestKind::HideBanner);
        seconds(0.15);
        EXPECT_EQ(adRequests(AdRequestKind::HideBanner), before) << scene;  // not before 0.2 s
        seconds(0.1);
        banners.push_back(adRequests(AdRequestKind::HideBanner));
    }
    EXPECT_EQ(pairs, (std::vector<Pair>{{"main menu", ""},
                                        {"map", "main menu"},
                                        {"mission 2", "map"},
                                        {"map", "mission 2"},
                                        {"map", "map"}}));
    // The total rises once, after the first load of "map", and then stays at 1: neither the
    // mission nor the later visits to the map add a request.
    EXPECT_EQ(banners, (std::vector<int>{0, 1, 1, 1, 1}));
    EXPECT_EQ(LevelsTracker::init->transform().parent(), nullptr);
    EXPECT_TRUE(LevelsTracker::init->gameObject().keptAcrossLoads());
}

}  // namespace
}  // namespace tenacts::testing
