// SPDX-License-Identifier: MIT
// The pool test scene played headless with its input script, through the game's own front end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/ScriptedScene.h"

namespace tenacts::testing {
namespace {

namespace fs = std::filesystem;

TEST(PoolScene, TheScriptSwimsAcrossClimbsOutAndGoesUpTheWallByItsCorner) {
    const fs::path data = TENACTS_TEST_DATA;
    const nlohmann::json report = playScripted({.assets = data,
                                                .scene = "pool-test",
                                                .script = data / "scenes" / "pool-test.txt",
                                                .seconds = 12.0,
                                                .stopAtSceneChange = true});
    ASSERT_FALSE(report.is_null());

    // The exit lies beyond the pool, the low bank and the top of the tall wall.
    EXPECT_EQ(report["scenes"], nlohmann::json({"pool-test", "pool-ashore"}));
    const auto& sounds = report["sounds"];
    EXPECT_EQ(countOf(sounds, "splash"), 2) << "in once and out once: " << sounds;
    EXPECT_LT(report["seconds"].get<double>(), 10.0);
}

}  // namespace
}  // namespace tenacts::testing
