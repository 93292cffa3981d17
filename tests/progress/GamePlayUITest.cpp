// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "feedback/NotificationScript.h"
#include "feedback/OptionsScript.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/kit/LevelExit.h"
#include "platform/kit/LevelLoader.h"
#include "support/LevelplayFixture.h"

namespace tenacts::testing {
namespace {

using GamePlayUIRank = LevelplayFixture;
using GamePlayUIClock = LevelplayFixture;
using GamePlayUIDeaths = LevelplayFixture;
using GamePlayUIAutoRestart = LevelplayFixture;
using GamePlayUITitles = LevelplayFixture;

// The multiplier is 1.5, so 20, 40 and 60 become 30, 60 and 90. The bronze value is odd on
// purpose: 15 gives 22.5, which must be cut to 22 and not rounded to 23.
TEST_F(GamePlayUIRank, ScalesTheAuthoredThresholdsByTheMultiplierTruncated) {
    PlayScene& s = play("mission 1", {.perfect = 20, .gold = 40, .silver = 60, .bronze = 15});
    EXPECT_EQ(s.values->PerfectTimer, 30);
    EXPECT_EQ(s.values->GoldTime, 60);
    EXPECT_EQ(s.values->SilverTimer, 90);
    EXPECT_EQ(s.values->BronzeTime, 22);
}

// Two thousand million times 1.5 is three thousand million, beyond the int limit of 2,147,483,647.
// Converting such a float to int is undefined in C++, so the value has to be limited before the
// conversion, at both ends of the range.
TEST_F(GamePlayUIRank, AThresholdTooLargeToScaleIsPinnedInsteadOfOverflowing) {
    PlayScene& s = play("mission 1", {.perfect = 2'000'000'000, .gold = -2'000'000'000});
    EXPECT_EQ(s.values->PerfectTimer, std::numeric_limits<int>::max());
    EXPECT_EQ(s.values->GoldTime, std::numeric_limits<int>::min());
}

TEST_F(GamePlayUIRank, FallsThroughTheRanksWithOneDowngradePerFall) {
    PlayScene& s = play("mission 1");
    struct Row {
        float clock;
        const char* rank;
        // Running total of downgrade sounds since the level started, not the number for this row.
        int downgrades;
    };
    // Half-second frames land exactly on the thresholds (30, 60, 90, 120 after scaling).
    const std::vector<Row> rows = {
        {0.5f, "PERFECT", 0},  {29.5f, "PERFECT", 0}, {30.0f, "GOLD", 1},   {59.5f, "GOLD", 1},
        {60.0f, "SILVER", 2},  {89.5f, "SILVER", 2},  {90.0f, "BRONZE", 3}, {119.5f, "BRONZE", 3},
        {120.0f, "BRONZE", 3}, {120.5f, "NONE", 4},   {300.0f, "NONE", 4},
    };
    // The clock runs on from row to row, so the rows must stay in ascending order. PERFECT, GOLD
    // and SILVER are lost exactly on their thresholds, while BRONZE still holds at 120.0 and is
    // gone at 120.5. The last row shows that staying at NONE for three minutes plays no further
    // sound.
    for (const Row& row : rows) {
        while (s.ui->GameTimer < row.clock) frames(1, 0.5f);
        // Steps of 0.5 are exact in binary, so the clock can meet each row without drift. If it
        // missed one, the ranks read afterwards would belong to another moment, so the test stops
        // here.
        ASSERT_FLOAT_EQ(s.ui->GameTimer, row.clock);
        EXPECT_EQ(s.rank->text(), row.rank) << "at " << row.clock << " s";
        EXPECT_EQ(s.ui->Rankname, row.rank) << "at " << row.clock << " s";
        EXPECT_EQ(playedCount("downgrade"), row.downgrades) << "at " << row.clock << " s";
    }
}

// Each clock value lies inside a rank's band, ten seconds past the threshold before it (30, 60, 90
// and 120) or well under the first. Having no rank paints plain red, while the other four colours
// come from the level's values.
TEST_F(GamePlayUIRank, PaintsTheLabelInTheColourOfEachRank) {
    PlayScene& s = play("mission 1");
    const std::vector<std::pair<float, Color>> rows = {{10.0f, s.values->PerfectTimer_Color},
                                                       {40.0f, s.values->GoldTime_Color},
                                                       {70.0f, s.values->SilverTimer_Color},
                                                       {100.0f, s.values->BronzeTime_Color},
                                                       {130.0f, Color::red()}};
    for (const auto& [clock, colour] : rows) {
        while (s.ui->GameTimer < clock) frames(1, 0.5f);
        EXPECT_EQ(s.rank->color(), colour) << "at " << clock << " s";
    }
}

// At 10 s the clock alone would still give PERFECT, so the fall to GOLD can come from the death
// alone. After that the normal thresholds apply again: GOLD still holds at about 50 s and SILVER
// arrives after 60 s.
TEST_F(GamePlayUIRank, FirstDeathForfeitsPerfectAtTheNextFrame) {
    PlayScene& s = play("mission 1");
    frames(1);  // the first frame subscribes the display to revivals
    seconds(10.0);
    ASSERT_EQ(s.rank->text(), "PERFECT");
    die();
    EXPECT_EQ(s.rank->text(), "PERFECT");  // the rank is computed each frame, not on the event
    frames(1);
    EXPECT_EQ(s.rank->text(), "GOLD");
    EXPECT_EQ(playedCount("downgrade"), 1);
    seconds(40.0);  // about 50 s on the clock
    EXPECT_EQ(s.rank->text(), "GOLD");
    // The clock has passed the 30 s threshold in the meantime. The rank was already GOLD by then,
    // so no second sound may play.
    EXPECT_EQ(playedCount("downgrade"), 1);
    seconds(11.0);
    EXPECT_EQ(s.rank->text(), "SILVER");
}

// Parts of a second are dropped, so 59.9 shows 59 and does not roll over to a minute. 3725 s
// splits into 1 hour, 2 minutes and 5 seconds. Hours do not wrap at a day and grow to a third
// digit at 360000 s.
TEST_F(GamePlayUIClock, ShowsHoursMinutesAndWholeSeconds) {
    PlayScene& s = play("mission 1");
    const std::vector<std::pair<float, const char*>> rows = {
        {0.0f, "00:00:00"},    {59.9f, "00:00:59"},    {60.0f, "00:01:00"},      {3725.0f, "01:02:05"},
        {3599.5f, "00:59:59"}, {36000.0f, "10:00:00"}, {360000.0f, "100:00:00"},
    };
    for (const auto& [clock, text] : rows) {
        s.ui->GameTimer = clock;
        frames(1, 0.0f);  // a frame of no time shows the clock as set
        EXPECT_EQ(s.timer->text(), text) << clock;
    }
    // The label is written only when its text would change: whatever else wrote it is put right.
    s.timer->setText("stale");
    frames(1, 0.0f);
    EXPECT_EQ(s.timer->text(), "100:00:00");
    // Within the same second, a label linked anew shows the clock at once.
    TextLabel& other = object("other clock").addComponent<TextLabel>();
    // Remembering the last second shown would not be enough to decide whether to write: the second
    // is unchanged here, yet the new label is still empty.
    s.ui->TimerUI = other;
    frames(1, 0.0f);
    EXPECT_EQ(other.text(), "100:00:00");
}

TEST_F(GamePlayUIClock, StandsStillWhileTheGameIsPaused) {
    PlayScene& s = play("mission 1");
    seconds(1.0);
    const float before = s.ui->GameTimer;
    // The time scale is global, so it is put back to 1 before the test ends. The five seconds in
    // between must add nothing to the clock.
    Time::setTimeScale(0.0f);
    seconds(5.0);
    Time::setTimeScale(1.0f);
    EXPECT_FLOAT_EQ(s.ui->GameTimer, before);
}

// The second revival comes 0.3 s after the first and is merged into it. The third comes 0.6 s
// after the second and 0.9 s after the first, outside the half second by either measure, so it
// counts.
TEST_F(GamePlayUIDeaths, CountsRevivalsWithinHalfASecondAsOneDeath) {
    PlayScene& s = play("mission 1");
    // The display subscribes during its first frame. Without this frame the die() below would go
    // unheard and the count would stay at 0.
    frames(1);
    die();
    seconds(0.3);
    die();
    EXPECT_EQ(s.ui->deadCount(), 1);
    EXPECT_EQ(s.deaths->text(), "1 deaths");
    seconds(0.6);
    die();
    EXPECT_EQ(s.ui->deadCount(), 2);
    EXPECT_EQ(s.deaths->text(), "2 deaths");
    EXPECT_EQ(store().getInt("Tdead"), 2);
}

// Two counters move together: the label shows the deaths of this visit, starting from 0, while the
// stored total carries on from 41 to 42.
TEST_F(GamePlayUIDeaths, AddsEachDeathToTheStoredTotal) {
    store().setInt("Tdead", 41);
    PlayScene& s = play("mission 1");
    frames(1);
    EXPECT_EQ(s.deaths->text(), "0 deaths");
    die();
    EXPECT_EQ(store().getInt("Tdead"), 42);
    EXPECT_EQ(s.deaths->text(), "1 deaths");
}

TEST_F(GamePlayUIDeaths, AsksForAnInterstitialOnEverySecondDeath) {
    play("mission 1");
    frames(1);
    std::vector<int> requests;
    for (int i = 0; i < 4; ++i) {
        die();
        // Read straight after each death, so the list shows which death asked. 0, 1, 1, 2 means
        // that the second and fourth did.
        requests.push_back(adRequests(AdRequestKind::Interstitial));
        // Longer than the half-second merge window, so that each die() counts as a death of its
        // own.
        seconds(0.6);
    }
    EXPECT_EQ(requests, (std::vector<int>{0, 1, 1, 2}));
}

// Starting from 98, the first death gives 99 and must earn nothing, the second reaches 100 and
// earns the trophy, and the third gives 101 and must not show the banner again. The list of shown
// texts holds one entry at the end, which proves the "once".
TEST_F(GamePlayUIDeaths, TheHundredthDeathEarnsTheTrophyOnce) {
    store().setInt("Tdead", 98);
    PlayScene& s = play("mission 1");
    frames(1);
    die();
    EXPECT_EQ(store().getInt("Killes"), 0);
    EXPECT_TRUE(NotificationScript::shownTexts().empty());
    seconds(0.6);
    die();
    EXPECT_EQ(store().getInt("Tdead"), 100);
    EXPECT_EQ(store().getInt("Killes"), 100);
    EXPECT_EQ(s.bannerText->text(), "Death X 100");
    EXPECT_TRUE(s.bannerHolder->activeSelf());
    seconds(0.6);
    die();
    EXPECT_EQ(store().getInt("Tdead"), 101);
    EXPECT_EQ(NotificationScript::shownTexts(), std::vector<std::string>{"Death X 100"});
}

// On the hub the label follows the stored total and not the deaths of this visit, so it starts at
// 7 and the wording changes to match.
TEST_F(GamePlayUIDeaths, OnTheHubMapShowsTheStoredTotal) {
    store().setInt("Tdead", 7);
    PlayScene& s = play("map");
    frames(1);
    EXPECT_EQ(s.deaths->text(), "7 total deaths");
    die();
    EXPECT_EQ(s.deaths->text(), "8 total deaths");
}

TEST_F(GamePlayUIDeaths, StopsCountingWhenDisabled) {
    PlayScene& s = play("mission 1");
    frames(1);
    s.ui->setEnabled(false);
    die();
    EXPECT_EQ(store().getInt("Tdead"), 0);
    // The next die() follows with no frame and no wait between. Enabling must therefore subscribe
    // again at once, and the revival missed while disabled must not have opened a merge window.
    s.ui->setEnabled(true);
    die();
    EXPECT_EQ(store().getInt("Tdead"), 1);
}

// Runs to just short of the 45 s record and then steps one frame at a time. The old display's
// reference turns false when the reload destroys it, which ends the loop.
TEST_F(GamePlayUIAutoRestart, ReloadsTheLevelOnceItRunsSlowerThanItsRecordedTime) {
    store().setInt("AutoResetA", 1);
    store().setFloat("LevelBestTime3", 45.0f);
    PlayScene& s = play("mission 3", {.levelNum = 3});
    const Ref<GamePlayUI> first = s.ui;
    seconds(44.9);
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->ThisLevelBestTime, 45.0f);
    float lastClock = 0.0f;
    while (first) {
        // Taken before the frame runs, because the display can no longer be read once that frame
        // has reloaded the scene.
        lastClock = first->GameTimer;
        frames(1);
    }
    EXPECT_GT(lastClock + kFrame, 45.0f);  // the frame that passed 45 s reloaded the scene
    EXPECT_LT(lastClock, 45.0f);
    // The reload runs the scene's builder again and refills s, so s.ui is now the new display with
    // its clock at 0, while `first` still refers to the destroyed one.
    ASSERT_TRUE(s.ui);
    EXPECT_FLOAT_EQ(s.ui->GameTimer, 0.0f);
}

// The first pass has the switch on but no record, and the second has a record of 45 s but the
// switch off. The order matters: a record stored in the first pass would still be there in the
// second. Each pass runs to 100 s, well beyond the record.
TEST_F(GamePlayUIAutoRestart, NeverReloadsWithoutARecordedTimeOrWithTheSwitchOff) {
    for (const bool autoReset : {true, false}) {
        store().setInt("AutoResetA", autoReset ? 1 : 0);
        if (!autoReset) store().setFloat("LevelBestTime3", 45.0f);
        PlayScene& s = play("mission 3", {.levelNum = 3});
        const Ref<GamePlayUI> first = s.ui;
        seconds(100.0);
        EXPECT_TRUE(first) << "AutoReset " << autoReset;
    }
}

// The clock passes the 5 s record with the switch off, and nothing happens. Once the switch is
// stored and the notice raised, the clock is already late, so a single frame is enough to reload.
TEST_F(GamePlayUIAutoRestart, FollowsTheSwitchWhenTheSettingsNoticeIsRaised) {
    store().setFloat("LevelBestTime3", 5.0f);
    PlayScene& s = play("mission 3", {.levelNum = 3});
    const Ref<GamePlayUI> first = s.ui;
    seconds(6.0);
    ASSERT_TRUE(first);
    store().setInt("AutoResetA", 1);
    OptionsScript::onOptionChanges.raise();
    frames(1);
    EXPECT_FALSE(first);
}

TEST_F(GamePlayUIAutoRestart, RestartRaisesThePauseToggleThenReloads) {
    PlayScene& s = play("mission 2");
    seconds(1.0);
    const Ref<GamePlayUI> first = s.ui;
    s.flow->pause();
    s.ui->Restart();
    // The pause ends inside Restart() itself, before a frame has run. The reload follows on the
    // next frame.
    EXPECT_FALSE(s.flow->isPaused());
    frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(SceneManager::activeScene().name, "mission 2");
    // A time scale left at 0 would carry over into the reloaded level and hold its clock still.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GamePlayUIAutoRestart, AFinishJustUnderTheRecordedTimeGoesToTheMapThroughTheFade) {
    // Beaten by a tenth of a second, less than the loader's fade: the clock must not run on past the old
    // time during the fade and reload the level instead of going to the map.
    store().setInt("AutoResetA", 1);
    store().setFloat("LevelBestTime3", 10.0f);
    loadBuilt("map", [] {});
    PlayScene& s = play("mission 3", {.levelNum = 3, .extra = [](PlayScene&) {
                                          auto& exit = GameObject::create("Finish").addComponent<LevelExit>();
                                          exit.targetScene = "map";
                                          GameObject::create("Loader").addComponent<LevelLoader>();
                                      }});
    seconds(9.9);
    ASSERT_EQ(SceneManager::activeScene().name, "mission 3");
    // About 9.9 s. The clock must keep this value through the fade, since running on for another
    // 0.1 s would reach the old record and set off the automatic reload.
    const float atFinish = s.ui->GameTimer;
    s.save->SetLastAct();
    GameObject::find("Finish")->getComponent<LevelExit>()->goToTargetScene();
    frames(5);
    EXPECT_FLOAT_EQ(s.ui->GameTimer, atFinish) << "the clock stops at the finish";
    EXPECT_EQ(s.timer->text(), "00:00:09");
    s.ui->Restart();  // nor does a restart pressed during the fade undo the way to the map
    seconds(1.0);
    EXPECT_EQ(SceneManager::activeScene().name, "map");
    // The record has dropped from 10 s to the clock's value at the finish, with no fade time added
    // to it.
    EXPECT_FLOAT_EQ(store().getFloat("LevelBestTime3"), atFinish);
}

// The hub's percentage fits eight per LevelNum: 3 gives 24% and 11 gives 88%. In a level the title
// comes from the scene's own number and not from LevelNum, which is why LevelNum 3 still shows
// "Act 7". The tenth has a name in place of a number.
TEST_F(GamePlayUITitles, ShowTheActOrTheHubAndItsProgress) {
    struct Row {
        const char* scene;
        int levelNum;
        const char* title;
        const char* progress;  // null: the holder is hidden in levels
    };
    const std::vector<Row> rows = {
        {"map", 3, "Level Hub", "24%"},         {"map", 11, "Level Hub", "88%"},
        {"map", 0, "Level Hub", "0%"},          {"mission 7", 3, "Act 7", nullptr},
        {"mission 10", 3, "Keshmire", nullptr},
    };
    for (const Row& row : rows) {
        store().setInt("LevelNum", row.levelNum);
        PlayScene& s = play(row.scene);
        EXPECT_EQ(s.title->text(), row.title) << row.scene;
        EXPECT_EQ(s.progressHolder->activeSelf(), row.progress != nullptr) << row.scene;
        if (row.progress) {
            EXPECT_EQ(s.progress->text(), row.progress) << row.scene;
        }
    }
}

// Both interstitial calls ask at once, giving two requests without any death. The
// every-second-death rule belongs to the death count and not to these calls.
TEST_F(GamePlayUITitles, AChallengeSoundIsTheAchievement) {
    PlayScene& s = play("mission 1");
    frames(1);
    s.ui->NewChallange();
    EXPECT_EQ(played(), std::vector<std::string>{"Achievement"});
    s.ui->ShowInterstitial();
    s.ui->showInterstitialAfterReload();
    EXPECT_EQ(adRequests(AdRequestKind::Interstitial), 2);
}

}  // namespace
}  // namespace tenacts::testing
