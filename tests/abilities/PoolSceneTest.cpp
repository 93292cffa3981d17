// SPDX-License-Identifier: MIT
// The pool test scene played headless with its input script, through the game's own front end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/HeadlessRun.h"

namespace tenacts::testing {
namespace {

namespace fs = std::filesystem;

TEST(PoolScene, TheScriptSwimsAcrossClimbsOutAndGoesUpTheWallByItsCorner) {
    const fs::path data = TENACTS_TEST_DATA;
    const fs::path dir = fs::temp_directory_path() / ("tenacts-pool-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    LaunchOptions o;
    o.headless = true;
    o.assetsDir = data;
    o.scene = "pool-test";
    o.input = data / "scenes" / "pool-test.txt";
    o.seconds = 12.0;
    o.dataDir = dir;
    o.stopAtSceneChange = true;
    std::ostringstream err;
    const HeadlessResult result = playHeadless(o, err);
    fs::remove_all(dir);
    ASSERT_EQ(result.code, ExitCode::Ok) << err.str();
    const nlohmann::json& report = result.report;

    // The exit lies beyond the pool, the low bank and the top of the tall wall.
    EXPECT_EQ(report["scenes"], nlohmann::json({"pool-test", "pool-ashore"}));
    const auto& sounds = report["sounds"];
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "splash"), 2) << "in once and out once: " << sounds;
    EXPECT_LT(report["seconds"].get<double>(), 10.0);
}

}  // namespace
}  // namespace tenacts::testing
