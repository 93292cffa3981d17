// SPDX-License-Identifier: MIT
// The rides scene (tests/data/rides) played headless over the bundled templates, as a level designer
// would try the pieces: a drop too high, a trampoline and a zipline.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/HeadlessRun.h"
#include "support/ReportLog.h"

namespace tenacts::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = TENACTS_ASSETS_DIR;
const fs::path kRides = fs::path(TENACTS_TEST_DATA) / "rides";

/// The bundled assets with the rides scene as their only scene, in a folder of its own per test.
class RidesScene : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tenacts-rides-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(kAssets, root_ / "assets", fs::copy_options::recursive);
        fs::remove_all(root_ / "assets" / "scenes");
        fs::copy(kRides / "scenes", root_ / "assets" / "scenes");
        fs::create_directories(root_ / "data");
    }
    void TearDown() override { fs::remove_all(root_); }

    nlohmann::json play(double seconds) {
        LaunchOptions o;
        o.headless = true;
        o.assetsDir = root_ / "assets";
        o.scene = "rides";
        o.input = kRides / "rides.txt";
        o.seconds = seconds;
        o.dataDir = root_ / "data";
        std::ostringstream err;
        HeadlessResult result = playHeadless(o, err);
        EXPECT_EQ(result.code, ExitCode::Ok) << err.str();
        return result.report;
    }

    fs::path root_;
};

TEST_F(RidesScene, TheTowerKillsOnceAndTheTrampolineAndTheZiplineCarryTheCharacterSafelyToTheEnd) {
    const nlohmann::json report = play(7.0);
    ASSERT_FALSE(report.is_null());
    long deadLines = 0;
    for (const std::string& line : logLines(report)) {
        if (line.starts_with("dead -9.9")) deadLines += logCount(report, line);
    }
    EXPECT_EQ(deadLines, 1) << "the 10-unit drop off the tower, measured from its top";
    EXPECT_EQ(logCount(report, "detach"), 1);
    // The first touch of the checkpoint chimes, the drop kills, then back at it (a landing), one bounce,
    // the jump onto the line, the ride's sound and the safe landing after it.
    EXPECT_EQ(report["sounds"],
              nlohmann::json({"ding", "death", "land", "Bounce", "jump", "zipline_slide", "land"}));
}

}  // namespace
}  // namespace tenacts::testing
