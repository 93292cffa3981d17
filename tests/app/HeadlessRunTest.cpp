// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/HeadlessRun.h"
#include "platform/input/InputScript.h"

namespace tenacts {
namespace {

namespace fs = std::filesystem;

/// A run of the small walk scene in tests/data/headless, with a fresh data folder per run.
class HeadlessRun : public ::testing::Test {
public:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tenacts-headless-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& text) {
        const fs::path file = dir_ / name;
        std::ofstream(file) << text;
        return file;
    }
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
    HeadlessResult run(const LaunchOptions& o) {
        err_.str("");
        return playHeadless(o, err_);
    }

    fs::path dir_;
    std::ostringstream err_;
};

constexpr const char* kWalk =
    "# run right, hop once\n"
    "0 press right\n"
    "1.0 hold jump 0.3\n"
    "4 release right\n";

TEST_F(HeadlessRun, WalksThroughTheExitAndReportsItTheSameWayTwice) {
    const auto script = write("walk.txt", kWalk);
    const HeadlessResult first = run(options(script, "first"));
    ASSERT_EQ(first.code, ExitCode::Ok) << err_.str();
    EXPECT_EQ(first.report["scene"], "end");
    EXPECT_EQ(first.report["scenes"], nlohmann::json({"walk", "end"}));
    EXPECT_EQ(first.report["frames"], 300);

    const HeadlessResult second = run(options(script, "second"));
    ASSERT_EQ(second.code, ExitCode::Ok) << err_.str();
    EXPECT_EQ(first.report.dump(), second.report.dump()) << "the same scene and script give the same run";
}

TEST_F(HeadlessRun, StandingStillNeverReachesTheExit) {
    const HeadlessResult result = run(options(write("idle.txt", "# nothing pressed\n")));
    ASSERT_EQ(result.code, ExitCode::Ok) << err_.str();
    EXPECT_EQ(result.report["scene"], "walk");
}

TEST_F(HeadlessRun, ARecordingReplaysToTheSameRun) {
    // What the desktop writes with --record is frame-exact text; replaying it must end where the script did.
    const auto parsed = InputScript::parse(kWalk, "walk.txt", 1.0f / 60.0f);
    ASSERT_TRUE(parsed.script);
    const auto recording = write("recording.txt", parsed.script->toText(1.0f / 60.0f));
    const HeadlessResult original = run(options(write("walk.txt", kWalk), "a"));
    const HeadlessResult replay = run(options(recording, "b"));
    ASSERT_EQ(replay.code, ExitCode::Ok) << err_.str();
    EXPECT_EQ(original.report.dump(), replay.report.dump());
}

TEST_F(HeadlessRun, RefusesBadInputWithTheRightExitCodeAndMessage) {
    struct Case {
        const char* name;
        std::function<LaunchOptions(HeadlessRun&)> make;
        ExitCode code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"unknown scene",
         [](HeadlessRun& t) {
             auto o = t.options(t.write("ok.txt", kWalk));
             o.scene = "nowhere";
             return o;
         },
         ExitCode::UnknownScene, "unknown scene \"nowhere\""},
        {"missing script", [](HeadlessRun& t) { return t.options(t.dir_ / "missing.txt"); },
         ExitCode::BadInputFile, "missing.txt: cannot be read"},
        {"malformed script",
         [](HeadlessRun& t) { return t.options(t.write("bad.txt", "0 press right\n1 jump\n")); },
         ExitCode::BadInputFile, "bad.txt:2: expected"},
        {"data folder under a file",
         [](HeadlessRun& t) {
             auto o = t.options(t.write("ok.txt", kWalk));
             o.dataDir = t.write("plain-file", "x") / "data";
             return o;
         },
         ExitCode::DataDirUnusable, "cannot be created or written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HeadlessResult result = run(c.make(*this));
        EXPECT_EQ(result.code, c.code);
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    }
}

}  // namespace
}  // namespace tenacts
