// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/HeadlessRun.h"
#include "platform/input/InputScript.h"

namespace tenacts {
namespace {

namespace fs = std::filesystem;

/// A run of the small walk scene in tests/data/headless, with a fresh data folder per run.
class HeadlessRun : public ::testing::Test {
public:
    // Process id and test name keep parallel test processes apart, and clearing first drops what
    // an earlier process with the same id left.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tenacts-headless-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The stream is a temporary that closes at the end of its statement, so the text is complete
    // on disk when the path is returned. Writing the same name again replaces the file.
    fs::path write(const std::string& name, const std::string& text) {
        const fs::path file = dir_ / name;
        std::ofstream(file) << text;
        return file;
    }
    // A valid run that tests then spoil or extend in one place. Tests that compare two runs pass
    // different data names, so that nothing saved by the first can affect the second.
    LaunchOptions options(const fs::path& script, const std::string& dataName = "data") {
        LaunchOptions o;
        o.headless = true;
        o.assetsDir = fs::path(TENACTS_TEST_DATA) / "headless";
        o.scene = "walk";
        o.input = script;
        o.seconds = 5.0;
        o.dataDir = dir_ / dataName;
        return o;
    }
    // Empties err_ first, so it holds only this run's messages. Tests that call runHeadless
    // directly pass err_ themselves and skip this step.
    HeadlessResult run(const LaunchOptions& o) {
        err_.str("");
        return playHeadless(o, err_);
    }

    fs::path dir_;
    std::ostringstream err_;
};

// At 60 frames per second the jump starts at frame 60 and right is released at frame 240; the
// timeline test relies on these bounds.
constexpr const char* kWalk =
    "# run right, hop once\n"
    "0 press right\n"
    "1.0 hold jump 0.3\n"
    "4 release right\n";

// Runs twice with separate data folders and compares the whole reports, so anything that varies
// between runs, such as a clock time or a path in the report, would fail it.
TEST_F(HeadlessRun, WalksThroughTheExitAndReportsItTheSameWayTwice) {
    const auto script = write("walk.txt", kWalk);
    const HeadlessResult first = run(options(script, "first"));
    ASSERT_EQ(first.code, ExitCode::Ok) << err_.str();
    EXPECT_EQ(first.report["scene"], "end");
    EXPECT_EQ(first.report["scenes"], nlohmann::json({"walk", "end"}));
    // 5 seconds at 60 frames each; the run goes on to its full length after the exit is reached.
    EXPECT_EQ(first.report["frames"], 300);

    const HeadlessResult second = run(options(script, "second"));
    ASSERT_EQ(second.code, ExitCode::Ok) << err_.str();
    // The JSON library keeps object keys sorted, so equal contents give equal text.
    EXPECT_EQ(first.report.dump(), second.report.dump()) << "the same scene and script give the same run";
}

// The counterpart of the walk: it shows that the exit is reached through the input and not by the
// scene itself.
TEST_F(HeadlessRun, StandingStillNeverReachesTheExit) {
    const HeadlessResult result = run(options(write("idle.txt", "# nothing pressed\n")));
    ASSERT_EQ(result.code, ExitCode::Ok) << err_.str();
    EXPECT_EQ(result.report["scene"], "walk");
}

TEST_F(HeadlessRun, ARecordingReplaysToTheSameRun) {
    // What the desktop writes with --record is frame-exact text; replaying it must end where the script did.
    const auto parsed = InputScript::parse(kWalk, "walk.txt", 1.0f / 60.0f);
    ASSERT_TRUE(parsed.script);
    // Written with the same step of 1/60 s that it was parsed with, so each event lands on the
    // frame it had before.
    const auto recording = write("recording.txt", parsed.script->toText(1.0f / 60.0f));
    const HeadlessResult original = run(options(write("walk.txt", kWalk), "a"));
    const HeadlessResult replay = run(options(recording, "b"));
    ASSERT_EQ(replay.code, ExitCode::Ok) << err_.str();
    EXPECT_EQ(original.report.dump(), replay.report.dump());
}

// Each case spoils one option of a valid run, then checks the exit code and a piece of the
// message.
TEST_F(HeadlessRun, RefusesBadInputWithTheRightExitCodeAndMessage) {
    struct Case {
        const char* name;
        // A function and not ready options, so that a case's files are written only when its turn
        // comes.
        std::function<LaunchOptions(HeadlessRun&)> make;
        ExitCode code;
        // Looked for anywhere in the error text, so it may leave out parts that vary, such as the
        // temp folder's path.
        std::string message;
    };
    const std::vector<Case> cases = {
        {"unknown scene",
         [](HeadlessRun& t) {
             auto o = t.options(t.write("ok.txt", kWalk));
             o.scene = "nowhere";
             return o;
         },
         ExitCode::UnknownScene, "tenacts: unknown scene \"nowhere\" (known: \"walk\", \"end\")\n"},
        {"a folder as the script", [](HeadlessRun& t) { return t.options(t.dir_); }, ExitCode::BadInputFile,
         "is a folder, not an input script"},
        {"a data folder that cannot be written",
         [](HeadlessRun& t) {
             auto o = t.options(t.write("ok.txt", kWalk));
             o.dataDir = "/proc";  // a folder even root cannot make files in
             return o;
         },
         ExitCode::DataDirUnusable, "the data folder '/proc' cannot be created or written: cannot write in"},
        {"missing script", [](HeadlessRun& t) { return t.options(t.dir_ / "missing.txt"); },
         ExitCode::BadInputFile, "missing.txt: cannot be read"},
        {"malformed script",
         [](HeadlessRun& t) { return t.options(t.write("bad.txt", "0 press right\n1 jump\n")); },
         ExitCode::BadInputFile, "bad.txt:2: expected"},
        {"data folder under a file",
         [](HeadlessRun& t) {
             auto o = t.options(t.write("ok.txt", kWalk));
             // The parent is a plain file, so no folder can be made under it, whatever the user's
             // rights.
             o.dataDir = t.write("plain-file", "x") / "data";
             return o;
         },
         ExitCode::DataDirUnusable, "cannot be created or written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // run() clears err_, so the message of an earlier case cannot satisfy this one.
        const HeadlessResult result = run(c.make(*this));
        EXPECT_EQ(result.code, c.code);
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    }
    EXPECT_FALSE(fs::exists("/proc/preferences.json"));
}

TEST_F(HeadlessRun, AReportIntoAMissingFolderIsRefusedBeforeTheRun) {
    LaunchOptions o = options(write("walk.txt", kWalk));
    o.report = dir_ / "missing" / "report.json";
    std::ostringstream out;
    // Goes through runHeadless and not the fixture's run(), since playHeadless hands its report
    // back in the result and the check of the report path is what matters here.
    EXPECT_EQ(runHeadless(o, out, err_), ExitCode::BadCommandLine);
    EXPECT_EQ(out.str(), "") << "nothing is printed for a run that cannot be kept";
    EXPECT_NE(err_.str().find("does not exist"), std::string::npos) << err_.str();
}

// Follows bad bytes all the way: from the scene file into the log, from the log into the report,
// and back through a strict parser.
TEST_F(HeadlessRun, ASceneWithBytesThatAreNotUtf8StillGivesAReadableReport) {
    // The walk's exit leads to a scene file that a broken disk left with raw bytes and control codes.
    const fs::path assets = dir_ / "assets";
    fs::copy(fs::path(TENACTS_TEST_DATA) / "headless", assets, fs::copy_options::recursive);
    // Replaces the copied scene in the test's own folder, so the shared test data stays as it is.
    // The text breaks off inside a string, after a byte that cannot occur in UTF-8 and a terminal
    // escape sequence.
    std::ofstream(assets / "scenes" / "end.json", std::ios::binary | std::ios::trunc)
        << "{\"objects\": [\xFF\x1B[2J";
    LaunchOptions o = options(write("walk.txt", kWalk));
    o.assetsDir = assets;
    o.report = dir_ / "report.json";
    std::ostringstream out;
    ASSERT_EQ(runHeadless(o, out, err_), ExitCode::Ok) << err_.str();
    std::ifstream in(*o.report);
    const nlohmann::json report = nlohmann::json::parse(in);  // throws on bytes that are not UTF-8
    EXPECT_EQ(report["scene"], "walk") << "the broken scene is refused and the walk stays";
    bool quoted = false;
    for (const auto& entry : report["log"]) {
        const std::string line = entry["line"];
        // The escape byte would be valid JSON once escaped, so parsing alone does not show that it
        // was kept out of the log line.
        EXPECT_EQ(line.find('\x1B'), std::string::npos) << line;
        // One line that names the file is enough; it proves that the refusal was logged and not
        // silent.
        quoted = quoted || line.find("end.json") != std::string::npos;
    }
    EXPECT_TRUE(quoted) << report["log"].dump();
}

TEST_F(HeadlessRun, TheTimelineStampsEachEventWithItsFrame) {
    const HeadlessResult result = run(options(write("walk.txt", kWalk)));
    ASSERT_EQ(result.code, ExitCode::Ok) << err_.str();
    std::vector<std::pair<std::string, std::string>> events;
    long exitFrame = -1;
    for (const auto& e : result.report["timeline"]) {
        events.emplace_back(e["event"], e.value("scene", ""));
        if (e.value("scene", "") == "end") exitFrame = e["frame"];
        // The time may differ from frame / 60 by one frame, so a stamp from either the start or
        // the end of the frame passes; 1e-6 allows for rounding.
        EXPECT_NEAR(e["time"].get<double>(), e["frame"].get<double>() / 60.0, 1.0 / 60.0 + 1e-6);
    }
    const std::vector<std::pair<std::string, std::string>> expected = {{"scene load", "walk"},
                                                                       {"scene load", "end"}};
    // Compares the whole list, so an extra event of any kind fails too.
    EXPECT_EQ(events, expected);
    // The exit must come after the jump at frame 60 and before right is released at frame 240.
    EXPECT_GT(exitFrame, 60);
    EXPECT_LT(exitFrame, 240);
}

}  // namespace
}  // namespace tenacts

namespace tenacts {
namespace {

// Plays a level from the game's own assets and checks the timeline against the totals in the same
// report, so the two cannot drift apart.
TEST_F(HeadlessRun, TheTimelineOfALevelRunHoldsItsRankItsFinishAndTheWayOut) {
    LaunchOptions o = options(fs::path(TENACTS_ASSETS_DIR) / "scripts" / "mission1-main.txt");
    o.assetsDir = TENACTS_ASSETS_DIR;
    o.scene = "mission 1";
    o.seconds = 16.0;
    const HeadlessResult result = run(o);
    ASSERT_EQ(result.code, ExitCode::Ok) << err_.str();
    const nlohmann::json& report = result.report;
    std::vector<std::string> order;
    nlohmann::json sounds = nlohmann::json::array();
    int deaths = 0;
    long last = 0;
    for (const auto& e : report["timeline"]) {
        // Equal frames are allowed, because several events can happen within one frame.
        EXPECT_GE(e["frame"].get<long>(), last) << "in frame order";
        last = e["frame"];
        const std::string event = e["event"];
        // Gathered in timeline order and compared below with the report's own list, so order and
        // repeats count as well as names.
        if (event == "sound") sounds.push_back(e["clip"]);
        if (event == "death") ++deaths;
        if (event == "finish") {
            EXPECT_EQ(e["rank"], report["rank"]);
        }
        if (event == "scene load" || event == "finish" || event == "rank") {
            // Adds the scene only where the event has one: a load becomes "scene load map", while
            // a finish stays "finish".
            order.push_back(event + (e.contains("scene") ? " " + e["scene"].get<std::string>() : ""));
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"scene load mission 1", "rank", "finish", "scene load map"}));
    EXPECT_EQ(sounds, report["sounds"]);
    EXPECT_EQ(deaths, report["deaths"]);
}

}  // namespace
}  // namespace tenacts

namespace tenacts {
namespace {

TEST(HeadlessSummary, SaysWhereTheRunEndedAndHowTheLevelWent) {
    // The two clock values differ on purpose: the summary must quote 13.87 from the finish event
    // and not the 14.2 at the end of the run. A single death also checks the singular.
    const nlohmann::json finished = {
        {"scene", "map"}, {"seconds", 20.0},
        {"clock", 14.2},  {"rank", "PERFECT"},
        {"deaths", 1},    {"timeline", {{{"event", "finish"}, {"clock", 13.87}, {"rank", "PERFECT"}}}}};
    EXPECT_EQ(
        summaryLine(finished),
        "Ended in \"map\" after 20.0 s; level finished with 13.87 s on the clock, rank PERFECT, 1 death");
    // A null clock, an empty timeline and no rank or deaths keys: the summary must cope with their
    // absence and give only the scene and the time.
    const nlohmann::json left = {
        {"scene", "walk"}, {"seconds", 5.0}, {"clock", nullptr}, {"timeline", nlohmann::json::array()}};
    EXPECT_EQ(summaryLine(left), "Ended in \"walk\" after 5.0 s");
}

}  // namespace
}  // namespace tenacts

namespace tenacts {
namespace {

// The two files fail differently: bad layers are reported and the run goes on with the built-in
// ones, while a bad clip list ends it with BadInputFile.
TEST_F(HeadlessRun, TakesTheLayersAndTheSoundsFromTheAssetsFolder) {
    const fs::path assets = dir_ / "assets";
    fs::copy(fs::path(TENACTS_TEST_DATA) / "headless", assets, fs::copy_options::recursive);
    fs::create_directories(assets / "audio");
    LaunchOptions o = options(write("walk.txt", kWalk));
    o.assetsDir = assets;

    // 1e400 is beyond the largest double, about 1.8e308, so the JSON parser refuses it although
    // the syntax is correct.
    std::ofstream(assets / "layers.json") << "{\"layers\": [1e400]}";
    HeadlessResult result = run(o);
    EXPECT_EQ(result.code, ExitCode::Ok) << "the built-in layers serve";
    EXPECT_NE(err_.str().find((assets / "layers.json").string()), std::string::npos) << err_.str();
    // Removed so that the second run can fail only because of the clip list.
    fs::remove(assets / "layers.json");

    std::ofstream(assets / "audio" / "clips.json") << "{\"clips\": 1e400}";
    result = run(o);
    EXPECT_EQ(result.code, ExitCode::BadInputFile);
    EXPECT_NE(err_.str().find((assets / "audio" / "clips.json").string() + ": not valid JSON"),
              std::string::npos)
        << err_.str();
}

}  // namespace
}  // namespace tenacts
