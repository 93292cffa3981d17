// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/kit/GameFlowManager.h"
#include "platform/kit/LevelExit.h"
#include "progress/ActsUIAchievements.h"
#include "progress/StarsAndChallangesAchievements.h"
#include "progress/TrophoiesAndProgressSystem.h"
#include "support/HubFixture.h"

namespace tenacts::testing {
namespace {

// Calls step with "1" to "10", the suffixes of the per-level store keys, so a rank lands in
// "LevelRank1" and never in "LevelRank0".
void forEachLevel(const std::function<void(const std::string& n)>& step) {
    for (int n = 1; n <= 10; ++n) step(std::to_string(n));
}

/// The trophies screen inside a menu panel, every trophy authored shown.
class TrophiesScreen : public HubFixture {
protected:
    // Call it after the store is filled, because the labels, bars and marks are read from the
    // store when the panel is enabled. The fields are wired after the component is added to an
    // active panel, so the hide and show at the end is what refreshes the screen with all of them
    // in place.
    void build() {
        panel = object("TrophiesUI");
        auto& screen = panel->addComponent<TrophoiesAndProgressSystem>();
        screen.StandardAct = label(*panel, "StandardAct");
        screen.StandardAct_image = image(*panel, "StandardAct_image");
        screen.Hardcor = label(*panel, "Hardcor");
        screen.Hardcor_image = image(*panel, "Hardcor_image");
        screen.AwseomeStuff = label(*panel, "AwseomeStuff");
        screen.AwseomeStuff_image = image(*panel, "AwseomeStuff_image");
        screen.Compeletion = label(*panel, "Compeletion");
        screen.Compeletion_image = image(*panel, "Compeletion_image");
        // The six marks start shown, so a case that expects a mark to be off proves that the
        // refresh hides it.
        screen.AchieveAllGOLD = child(*panel, "AchieveAllGOLD");
        screen.AchieveAllPerfect = child(*panel, "AchieveAllPerfect");
        screen.AchieveAllStars = child(*panel, "AchieveAllStars");
        screen.AchieveAllChallanges = child(*panel, "AchieveAllChallanges");
        screen.Killed100Times = child(*panel, "Killed100Times");
        screen.Pressed = child(*panel, "Pressed");
        // Starts hidden, so that only OpenActs can account for it being shown later.
        screen.ActsHolder = child(*panel, "ActsHolder", false);
        trophies = screen;
        // Shown again, as a menu opens it: the refresh runs when it is enabled.
        panel->setActive(false);
        panel->setActive(true);
    }
    // Same order as the labels column of the case table; fills below follows it too, so index 2 is
    // the feats bar in both.
    std::vector<std::string> labels() const {
        return {trophies->StandardAct->text(), trophies->Hardcor->text(), trophies->AwseomeStuff->text(),
                trophies->Compeletion->text()};
    }
    std::vector<float> fills() const {
        return {trophies->StandardAct_image->fillAmount(), trophies->Hardcor_image->fillAmount(),
                trophies->AwseomeStuff_image->fillAmount(), trophies->Compeletion_image->fillAmount()};
    }
    /// All gold, all perfect, all stars, all challenges, 100 deaths, crushed.
    std::vector<bool> marks() const {
        return shown({trophies->AchieveAllGOLD, trophies->AchieveAllPerfect, trophies->AchieveAllStars,
                      trophies->AchieveAllChallanges, trophies->Killed100Times, trophies->Pressed});
    }

    Ref<GameObject> panel;
    Ref<TrophoiesAndProgressSystem> trophies;
};

// Each case empties the store, writes its progress, builds a new screen and compares it with the
// expected texts, bar fills and marks.
TEST_F(TrophiesScreen, ShowsEveryTrophyBarAndLabelFromTheStore) {
    struct Case {
        const char* name;
        std::function<void(PreferencesStore&)> progress;
        // A label is 80 times its bar's fill with the fraction cut off, so a full bar reads 80 %.
        // A fill of 2/6 gives 26.67 and reads 26 %, not 27 %, and a fill of 1.1 reads 88 %.
        std::vector<std::string> labels;  // levels, stars and challenges, feats, completion
        // The first bar is LevelNum over 10, the second the owned stars and challenges over 20.
        // Each of the two feats adds a sixth to the third, and each complete set (gold, perfect,
        // stars, challenges) adds a quarter to the last.
        std::vector<float> fills;
        std::vector<bool> marks;
    };
    const std::vector<Case> cases = {
        {"fresh store",
         [](PreferencesStore&) {},
         {"0 %", "0 %", "0 %", "0 %"},
         {0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0}},
        {"three levels completed",
         [](PreferencesStore& s) { s.setInt("LevelNum", 3); },
         {"24 %", "0 %", "0 %", "0 %"},
         {0.3f, 0, 0, 0},
         {0, 0, 0, 0, 0, 0}},
        {"all ten completed",
         [](PreferencesStore& s) { s.setInt("LevelNum", 11); },
         {"88 %", "0 %", "0 %", "0 %"},
         {1.1f, 0, 0, 0},  // kept as 1.1, drawn full
         {0, 0, 0, 0, 0, 0}},
        {"all gold but one perfect",
         [](PreferencesStore& s) {
             forEachLevel([&s](const std::string& n) { s.setString("LevelRank" + n, "GOLD"); });
             // Replaces the GOLD just written for level 4. A PERFECT rank counts towards all gold,
             // but nine GOLD ranks keep all perfect off.
             s.setString("LevelRank4", "PERFECT");
         },
         {"0 %", "0 %", "0 %", "20 %"},
         {0, 0, 0, 0.25f},
         {1, 0, 0, 0, 0, 0}},
        {"one level short of gold",
         [](PreferencesStore& s) {
             forEachLevel([&s](const std::string& n) { s.setString("LevelRank" + n, "PERFECT"); });
             // Nine levels out of ten earn nothing: the completion bar moves by whole sets, so it
             // stays at 0 here.
             s.setString("LevelRank10", "SILVER");
         },
         {"0 %", "0 %", "0 %", "0 %"},
         {0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0}},
        {"nine stars",
         [](PreferencesStore& s) {
             // Level 7 gets a stored 0, which must count the same as no star. The nine others give
             // 9/20 = 0.45, and 0.45 × 80 = 36.
             forEachLevel([&s](const std::string& n) { s.setInt("Star" + n, n == "7" ? 0 : 1); });
         },
         {"0 %", "36 %", "0 %", "0 %"},
         {0, 0.45f, 0, 0},
         {0, 0, 0, 0, 0, 0}},
        {"one star and one challenge",
         [](PreferencesStore& s) {
             s.setInt("Star2", 1);
             // Stars and challenges share one bar and may come from different levels: 2/20 = 0.1,
             // shown as 8 %.
             s.setInt("challange9", 1);
         },
         {"0 %", "8 %", "0 %", "0 %"},
         {0, 0.1f, 0, 0},
         {0, 0, 0, 0, 0, 0}},
        {"99 deaths",
         [](PreferencesStore& s) { s.setInt("Killes", 99); },
         {"0 %", "0 %", "0 %", "0 %"},
         {0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0}},
        {"100 deaths",
         [](PreferencesStore& s) { s.setInt("Killes", 100); },
         {"0 %", "0 %", "13 %", "0 %"},
         {0, 0, 1.0f / 6.0f, 0},
         {0, 0, 0, 0, 1, 0}},
        {"100 deaths and crushed",
         [](PreferencesStore& s) {
             // The death feat starts at exactly 100, as the two cases before this one show with 99
             // and 100.
             s.setInt("Killes", 100);
             s.setInt("Pressed", 1);
         },
         {"0 %", "0 %", "26 %", "0 %"},
         {0, 0, 2.0f / 6.0f, 0},
         {0, 0, 0, 0, 1, 1}},
        {"everything",
         [](PreferencesStore& s) {
             s.setInt("LevelNum", 11);
             forEachLevel([&s](const std::string& n) {
                 // PERFECT alone is written, yet the gold mark is expected as well as the perfect
                 // one.
                 s.setString("LevelRank" + n, "PERFECT");
                 s.setInt("Star" + n, 1);
                 s.setInt("challange" + n, 1);
             });
             s.setInt("Killes", 100);
             // Even with everything earned the feats bar stops at 2/6, since these two feats fill
             // only two of its six shares.
             s.setInt("Pressed", 1);
         },
         {"88 %", "80 %", "26 %", "80 %"},
         {1.1f, 1, 2.0f / 6.0f, 1},
         {1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so the store is emptied here to keep one case's
        // progress out of the next.
        store().close();
        c.progress(store());
        build();
        EXPECT_EQ(labels(), c.labels);
        const std::vector<float> actual = fills();
        // Compared with a float tolerance, since fills such as 1/6 need not match to the last bit.
        // Each row must list four fills, as the index runs over the actual bars.
        for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_FLOAT_EQ(actual[i], c.fills[i]) << "bar " << i;
        EXPECT_EQ(marks(), c.marks);
        // Removes this case's screen and steps a frame before the next build makes its own.
        destroy(*panel);
        frames(1);
    }
}

TEST_F(TrophiesScreen, RefreshesWhenShownAgainOrAskedByPlayAndOpensTheLevelList) {
    build();
    // The static init refers to the screen just built; play code uses it to reach the screen
    // without a reference of its own.
    EXPECT_EQ(TrophoiesAndProgressSystem::init, trophies);
    EXPECT_FALSE(trophies->Pressed->activeSelf());

    // Crushed from above during play: the feat shows at once, without reopening the screen.
    store().setInt("Pressed", 1);
    TrophoiesAndProgressSystem::init->Load();
    EXPECT_TRUE(trophies->Pressed->activeSelf());
    // One feat of six: 80/6 = 13.33, cut to 13.
    EXPECT_EQ(trophies->AwseomeStuff->text(), "13 %");

    store().setInt("LevelNum", 5);
    // Load is not called this time, so the new level count can only come in through the panel
    // being enabled again: 5/10 × 80 = 40.
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_EQ(trophies->StandardAct->text(), "40 %");

    trophies->OpenActs();
    EXPECT_TRUE(trophies->ActsHolder->activeSelf());
}

// ------------------------------------------------------------------------------------- the level lists

using LevelListScreens = HubFixture;

TEST_F(LevelListScreens, ShowTheStarAndChallengeMarksOfEachLevelOwned) {
    store().setInt("Star1", 1);
    store().setInt("Star3", 1);
    store().setInt("challange2", 1);
    GameObject& panel = object("StarsPanel");
    std::vector<Ref<GameObject>> stars;
    std::vector<Ref<GameObject>> challenges;
    for (int i = 0; i < 4; ++i) {
        // The marks start shown, so each false expected below means the screen hid one. Index i
        // stands for level i + 1: "Star3" drives stars[2].
        stars.emplace_back(child(panel, "Star"));
        challenges.emplace_back(child(panel, "Challenge"));
    }
    // Hidden while the component is added and its lists are set, so its first enable finds both
    // lists filled.
    panel.setActive(false);
    auto& screen = panel.addComponent<StarsAndChallangesAchievements>();
    screen.stars = stars;
    screen.Challanges = challenges;
    panel.setActive(true);
    EXPECT_EQ(shown(stars), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(shown(challenges), (std::vector<bool>{false, true, false, false}));

    panel.setActive(false);
    store().setInt("Star4", 1);
    panel.setActive(true);
    EXPECT_EQ(shown(stars), (std::vector<bool>{true, false, true, true}));
}

TEST_F(LevelListScreens, ShowOnlyTheUnlockedLevelsAndOpenOneUnpausing) {
    // An empty scene under the name that OpenLevel(4) must ask for, so the load has somewhere to
    // go.
    engine.scenes().addBuiltScene("mission 4", [] {});
    Ref<GameFlowManager> flow = object("Flow").addComponent<GameFlowManager>();
    GameObject& panel = object("ActsHolder");
    std::vector<Ref<GameObject>> entries;
    for (int i = 0; i < 10; ++i) entries.emplace_back(child(panel, "Entry"));
    panel.setActive(false);
    auto& list = panel.addComponent<ActsUIAchievements>();
    list.Acts = entries;
    list.fl = object("Exit").addComponent<LevelExit>();
    Ref<ActsUIAchievements> levels = list;

    // Covers no level, some levels and a count past the end of the list: 3 shows entries 0 to 2,
    // and 11 shows all ten entries.
    for (const int unlocked : {0, 3, 11}) {
        SCOPED_TRACE(unlocked);
        store().setInt("LevelNum", unlocked);
        panel.setActive(true);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(entries[i]->activeSelf(), i < unlocked) << "entry " << i;
        // Hides the list so that showing it in the next round is a real change and refreshes it.
        panel.setActive(false);
    }

    panel.setActive(true);
    flow->togglePause();  // the menu holding the list paused the game
    // The argument is the level number used in the scene name, not an index into Acts. The pause
    // ends and the exit gets its target within the call, while the scene is checked only after a
    // frame.
    levels->OpenLevel(4);
    EXPECT_FALSE(flow->isPaused());
    EXPECT_EQ(levels->fl->targetScene, "mission 4");
    frames(1);
    EXPECT_EQ(SceneManager::activeScene().name, "mission 4");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace tenacts::testing
