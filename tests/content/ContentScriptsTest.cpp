// SPDX-License-Identifier: MIT
// The bundled scenes played headless with their bundled input scripts, through the same front end the
// game uses, and checked by what a player's saved file would hold afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/HeadlessRun.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/scenes/SceneCheck.h"

namespace tenacts::testing {
namespace {

namespace fs = std::filesystem;

// Every test that plays a script goes through playScript, which fills the launch options, runs
// playHeadless and returns its JSON report; the assertions then read the visited scenes, the
// stored preferences, the advertising calls and the sounds from that report. The state shared
// within a test is the data folder dir_: the run saves its store there, and some tests write a
// script into it beforehand or open the store again afterwards. The last test plays nothing and
// checks the asset folder itself.
const fs::path kAssets = TENACTS_ASSETS_DIR;

/// One bundled script run from a fresh store.
struct ScriptRun {
    // File name below the scripts folder; the part before the dot also becomes the test's name.
    const char* script;
    // The scene the run starts in, and so the first entry expected in the report's scene list.
    const char* scene;
    // Forms the suffix of the store keys: 2 reads LevelRank2, LevelBestTime2 and Star2.
    int level;
    /// game seconds to play: enough for the finish and the way back to the hub map
    double seconds;
    /// the script takes the level's star and its challenge
    bool takesStarAndChallenge;
    // Also decides how many interstitials are expected, so a change here moves that check too.
    int deaths;
    // Compared twice, with the rank the report gives and with the one in the store.
    const char* rank;
};

const ScriptRun kLevelRuns[] = {
    {"mission1-main.txt", "mission 1", 1, 16.0, false, 0, "PERFECT"},
    {"mission1-star.txt", "mission 1", 1, 19.0, true, 0, "PERFECT"},
    {"mission1-deaths.txt", "mission 1", 1, 25.0, false, 2, "GOLD"},
    {"mission2-main.txt", "mission 2", 2, 21.0, false, 0, "PERFECT"},
    {"mission2-star.txt", "mission 2", 2, 31.0, true, 0, "GOLD"},
    {"mission2-deaths.txt", "mission 2", 2, 34.0, false, 2, "SILVER"},
};

/// A fresh data folder per test, removed afterwards.
class ContentRun : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart, and the counter keeps the
    // tests of one process apart. The folder is removed before it is created because a process id
    // can come round again, and a store left there would change ranks, unlocks and first-run
    // behaviour.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tenacts-content-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // For bundled scripts only; a test that writes its own script calls playScript with the full
    // path.
    nlohmann::json play(const std::string& script, const std::string& scene, double seconds) {
        return playScript(kAssets / "scripts" / script, scene, seconds);
    }
    // A failed run is recorded without stopping the test, and the report is returned all the same.
    // Callers therefore assert that it is not null before they index it, since indexing a const
    // null value by key throws.
    nlohmann::json playScript(const fs::path& script, const std::string& scene, double seconds) {
        LaunchOptions o;
        o.headless = true;
        o.assetsDir = kAssets;
        o.scene = scene;
        o.input = script;
        o.seconds = seconds;
        o.dataDir = dir_;
        // Collects the run's messages so that a failure shows them beside the exit code.
        std::ostringstream err;
        HeadlessResult result = playHeadless(o, err);
        EXPECT_EQ(result.code, ExitCode::Ok) << err.str();
        return result.report;
    }

    // Counts only full-screen ads; entries such as "initialize" and "hide banner" stand in the
    // same list and are passed over.
    static int interstitials(const nlohmann::json& report) {
        int n = 0;
        for (const auto& entry : report["advertising"]) {
            if (entry["kind"] == "interstitial") ++n;
        }
        return n;
    }

    fs::path dir_;
    static inline int counter_ = 0;
};

// Joins the fixture with the table's rows, so each row runs as a test of its own with its own
// empty store.
class BundledLevelScript : public ContentRun, public ::testing::WithParamInterface<ScriptRun> {};

TEST_P(BundledLevelScript, FinishesTheLevelAndSavesWhatItAchieved) {
    const ScriptRun& run = GetParam();
    const nlohmann::json report = play(run.script, run.scene, run.seconds);
    ASSERT_FALSE(report.is_null());
    EXPECT_EQ(report["scenes"], nlohmann::json({run.scene, "map"})) << "the level is left for the hub map";

    EXPECT_EQ(report["rank"], run.rank) << "the rank the level showed last";
    EXPECT_EQ(report["deaths"], run.deaths) << "the deaths the level counted";

    const nlohmann::json& store = report["preferences"];
    const std::string n = std::to_string(run.level);
    // value() gives the default for a missing key, so a rank that was never saved fails as a plain
    // mismatch instead of throwing.
    EXPECT_EQ(store.value("LevelRank" + n, ""), run.rank);
    // The default of 0 fails the first check when no time was saved. The upper bound holds because
    // the run goes on past the finish to the hub, so the level must take less than the whole run.
    const double best = store.value("LevelBestTime" + n, 0.0);
    EXPECT_GT(best, 0.0);
    EXPECT_LT(best, run.seconds);
    // Mission 2 is the last in the scene list, yet finishing it still stores 3.
    EXPECT_EQ(store.value("LevelNum", 0), run.level + 1) << "the next level is unlocked";
    EXPECT_EQ(store.value("LastPlayerLevel", 0), run.level) << "the hub starts at this level's portal";
    EXPECT_EQ(store.value("storedLevel", 0), run.level);
    // Where 0 is expected, a key that was never written passes as well as a stored 0.
    EXPECT_EQ(store.value("Star" + n, 0), run.takesStarAndChallenge ? 1 : 0);
    EXPECT_EQ(store.value("challange" + n, 0), run.takesStarAndChallenge ? 1 : 0);
    EXPECT_EQ(store.value("Tdead", 0), run.deaths);
    // Integer division: no deaths give 1 + 0 = 1, two deaths give 1 + 1 = 2, and a third death
    // would add nothing.
    EXPECT_EQ(interstitials(report), 1 + run.deaths / 2) << "one on completion and one per second death";
    if (run.takesStarAndChallenge) {
        // The banner shows the name and the level number joined, so level 2 must have shown
        // "Star2".
        EXPECT_NE(std::find(report["notifications"].begin(), report["notifications"].end(), "Star" + n),
                  report["notifications"].end());
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, BundledLevelScript, ::testing::ValuesIn(kLevelRuns),
                         [](const ::testing::TestParamInfo<ScriptRun>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "mission1-main.txt" becomes "mission1main". Two scripts that differ
                             // only in punctuation would get the same name, which the framework
                             // refuses.
                             std::string name;
                             for (const char* c = info.param.script; *c && *c != '.'; ++c) {
                                 // The cast matters because isalnum is undefined for a negative
                                 // char.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

TEST_F(ContentRun, TheLoopFromTheMainMenuFinishesMissionOneAndComesBackToTheHub) {
    const nlohmann::json report = play("menu-to-mission1.txt", "", 20.0);
    ASSERT_FALSE(report.is_null());
    EXPECT_EQ(report["scenes"], nlohmann::json({"main menu", "map", "mission 1", "map"}));
    const nlohmann::json& store = report["preferences"];
    EXPECT_EQ(store.value("LevelRank1", ""), "PERFECT");
    EXPECT_EQ(store.value("LevelNum", 0), 2);
    EXPECT_EQ(store.value("FirstPlay", 0), 1) << "the menu's options screen wrote the first-run settings";
    std::vector<std::string> kinds;
    for (const auto& entry : report["advertising"]) kinds.push_back(entry["kind"]);
    // The whole list is compared, so an extra, missing or reordered advertising call fails here.
    EXPECT_EQ(kinds, (std::vector<std::string>{"initialize", "hide banner", "interstitial"}));
}

TEST_F(ContentRun, JumpsAndDeathsAreHeardThroughTheSoundTable) {
    const nlohmann::json report = play("mission1-deaths.txt", "mission 1", 25.0);
    const auto& sounds = report["sounds"];
    // Agrees with the two deaths the table above expects of the same script.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "death"), 2);
    EXPECT_GE(std::count(sounds.begin(), sounds.end(), "jump"), 10);
    // AudioSystem logs this line when a requested sound has no row, so it would reveal a sound
    // name the scene's table lacks.
    for (const auto& entry : report["log"]) EXPECT_NE(entry["line"], "NO CLIP") << entry;
}

TEST_F(ContentRun, TheHubKeyFromUnderTheGlassOpensTheGardenDoorForGood) {
    const nlohmann::json report = play("map-garden.txt", "map", 6.0);
    ASSERT_FALSE(report.is_null());
    EXPECT_EQ(report["scene"], "map");
    const auto& sounds = report["sounds"];
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "glass"), sounds.end()) << "the glass broke";
    EXPECT_EQ(report["preferences"].value("KeyGarden", 0), 1) << "the door is stored as opened";

    // A second visit, as the game would make it after a restart: the door and its key are gone.
    Engine engine;
    LaunchOptions o;
    o.assetsDir = kAssets;
    // The same folder as the run above, so this engine starts from the store that run saved.
    o.dataDir = dir_;
    std::ostringstream err;
    // An empty result means the set-up succeeded; a value ends the test with the collected
    // messages.
    ASSERT_FALSE(GameSetup::prepare(engine, o, err).has_value()) << err.str();
    ASSERT_TRUE(engine.scenes().loadNow("map"));
    // One frame lets the loaded objects act on the stored KeyGarden before they are looked up.
    engine.step(1.0f / 60.0f);
    EXPECT_EQ(GameObject::find("HubDoor"), nullptr) << "the door stays open";
    EXPECT_EQ(GameObject::find("HubKey"), nullptr) << "and its key is not back under the glass";
    // Taken down in the reverse order of the set-up: first the loaded scene, then what prepare put
    // in place.
    engine.clear();
    GameSetup::shutdown();
}

TEST_F(ContentRun, FourStarsInTheHubsRatingPromptOpenTheStorePage) {
    // The prompt's star buttons pass 6 - k for the k-th star from the left; four stars pass 2, which
    // is 3 or less, so Submit opens the store page.
    const nlohmann::json report = play("mission1-rating.txt", "mission 1", 21.0);
    ASSERT_FALSE(report.is_null());
    EXPECT_EQ(report["scenes"], nlohmann::json({"mission 1", "map"}));
    // Exactly one address, so opening the page twice would fail too.
    EXPECT_EQ(report["addresses"], nlohmann::json({"https://tenacts.example/review"}));
    EXPECT_EQ(report["preferences"].value("ShawRatting", 0), 1) << "the prompt is offered once";
}

/// Writes an input script into the run's data folder and returns its path.
std::string scriptText(const std::filesystem::path& file) {
    // Stream buffer iterators copy the text as it stands, line breaks included, which a script
    // with one action per line depends on.
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ContentRun, KeysInAnOpenPanelNeverPressWhatItCovers) {
    struct Case {
        const char* name;
        const char* scene;
        const char* script;
    };
    const Case cases[] = {
        // Start, Options, Trophies; then three Downs and Confirm inside the trophies screen.
        {"trophies over the main menu", "main menu",
         "0.50 tap down\n0.60 tap down\n0.70 tap down\n0.80 tap confirm\n"
         "1.00 tap down\n1.10 tap down\n1.20 tap down\n1.40 tap confirm\n"},
        // The in-level menu, down to Options, then Down and Confirm inside the options screen.
        {"options over the in-level menu", "mission 1",
         "0.50 tap menu\n0.70 tap down\n0.80 tap down\n0.90 tap down\n1.00 tap confirm\n"
         "1.20 tap down\n1.40 tap confirm\n"},
    };
    for (const Case& k : cases) {
        // Names the case in every failure below, since both cases run in one test.
        SCOPED_TRACE(k.name);
        const std::filesystem::path file = dir_ / "panel.txt";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the run reads it. Opening it again for the second case replaces the
        // first script.
        std::ofstream(file) << k.script;
        // The last tap comes at 1.40, which leaves 1.1 s for a wrongly pressed button to show its
        // effect.
        const nlohmann::json report = playScript(file, k.scene, 2.5);
        ASSERT_FALSE(report.is_null());
        EXPECT_EQ(report["scenes"], nlohmann::json({k.scene}))
            << "nothing behind the panel took the player away";
        // A press on a covered button need not change the scene; it could start a rewarded video
        // instead, so that is ruled out separately.
        for (const auto& entry : report["advertising"]) EXPECT_NE(entry["kind"], "rewarded video");
    }
}

TEST_F(ContentRun, ThePlayerCannotWalkIntoAPortalWhileTheRatingPromptIsOpen) {
    // Mission 1's main path ends on the hub above portal 1; the prompt opens 3 s later. Holding down
    // then used to crouch into the portal and lose the prompt for good.
    const std::filesystem::path file = dir_ / "prompt.txt";
    // The extra lines follow the bundled text directly, so that script has to end with a line
    // break or its last action would run into the first one here. The player stops at 14.20, holds
    // down for one second from 18.50 while the prompt is open, and then taps right twice inside
    // it.
    std::ofstream(file) << scriptText(kAssets / "scripts" / "mission1-main.txt")
                        << "14.20 release right\n18.50 press down\n19.50 release down\n"
                        << "19.60 tap right\n19.80 tap right\n";
    const nlohmann::json report = playScript(file, "mission 1", 21.0);
    ASSERT_FALSE(report.is_null());
    EXPECT_EQ(report["scenes"], nlohmann::json({"mission 1", "map"}));
    // Being on the map is no proof by itself, so the key that entering a portal would write is
    // checked as well.
    EXPECT_EQ(report["preferences"].value("LastAct1", 0), 0) << "no portal was entered";
}

TEST_F(ContentRun, TheMainMenusQuitEndsTheRunWithTheStoreSaved) {
    // Start, Options, Trophies, Quit.
    const std::filesystem::path file = dir_ / "quit.txt";
    // The first Down lands on Start, so the fourth reaches Quit.
    std::ofstream(file) << "0.50 tap down\n0.60 tap down\n0.70 tap down\n0.80 tap down\n0.90 tap confirm\n";
    const nlohmann::json report = playScript(file, "main menu", 5.0);
    ASSERT_FALSE(report.is_null());
    // At 60 frames a second the confirm at 0.90 falls near frame 54, while the full 5 s would be
    // 300 frames.
    EXPECT_LT(report["frames"].get<int>(), 60) << "the run ended at the Quit, not after its 5 s";
    // Reads the file on disk and not the report, because only the file shows that the store was
    // saved on the way out.
    const nlohmann::json saved = nlohmann::json::parse(std::ifstream(dir_ / "preferences.json"));
    // Searching the dumped text finds the key wherever the file nests it.
    EXPECT_NE(saved.dump().find("FirstPlay"), std::string::npos) << saved.dump();
}

TEST(BundledScenes, PassTheCheckInBuildOrder) {
    // No run has prepared the game in this test, so the component types are registered here before
    // the check reads scenes that name them.
    GameSetup::registerComponents();
    std::ostringstream out;
    EXPECT_EQ(checkAssetFolder(kAssets, out), 0) << out.str();
    const auto list = nlohmann::json::parse(std::ifstream(kAssets / "scenes" / "scenes.json"));
    // Arrays compare in order, so swapping two scenes fails even if none is missing.
    EXPECT_EQ(list["scenes"], nlohmann::json({"main menu", "map", "mission 1", "mission 2"}));
}

}  // namespace
}  // namespace tenacts::testing
