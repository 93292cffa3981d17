// SPDX-License-Identifier: MIT
// The hazard course played headless with its input script, through the same front end the game uses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/HeadlessRun.h"
#include "app/LaunchOptions.h"

namespace tenacts::testing {
namespace {

namespace fs = std::filesystem;

int count(const nlohmann::json& list, const std::string& entry) {
    return static_cast<int>(std::count(list.begin(), list.end(), entry));
}

TEST(HazardCourse, TheScriptCrossesEveryHazardWithoutADeathAndLeavesByTheExit) {
    const fs::path dir = fs::temp_directory_path() / ("tenacts-hazards-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    LaunchOptions o;
    o.headless = true;
    o.assetsDir = TENACTS_ASSETS_DIR;
    o.scene = "hazard course";
    o.input = fs::path(TENACTS_ASSETS_DIR) / "scripts" / "hazard-course.txt";
    o.seconds = 12.0;
    o.dataDir = dir;
    o.stopAtSceneChange = true;
    std::ostringstream err;
    const HeadlessResult result = playHeadless(o, err);
    fs::remove_all(dir);
    ASSERT_EQ(result.code, ExitCode::Ok) << err.str();
    const nlohmann::json& report = result.report;

    EXPECT_EQ(report["scenes"], (nlohmann::json{"hazard course", "map"}));
    EXPECT_EQ(report["deaths"], 0);
    // Each of the four bricks gave way under the character.
    EXPECT_EQ(count(report["sounds"], "balling_block"), 4);
    // The turret saw the character over the pillar; the wind lifted it up the shaft.
    EXPECT_GT(count(report["log"], "Hit"), 30);
    EXPECT_GT(count(report["log"], "Collide with player"), 10);
    EXPECT_NEAR(report["clock"].get<double>(), 9.2, 0.05);
}

}  // namespace
}  // namespace tenacts::testing
