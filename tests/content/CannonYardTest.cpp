// SPDX-License-Identifier: MIT
// The cannon yard played headless with its input script: the cannon chain, the rotating arm and the box
// on the conveyor, as a player would go through them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "support/ReportLog.h"
#include "support/ScriptedScene.h"

namespace tenacts::testing {
namespace {

namespace fs = std::filesystem;

TEST(CannonYard, TheScriptRidesBothCannonsSwingsOverThePitAndDrivesTheBoxToTheWall) {
    const nlohmann::json report =
        playScripted({.assets = TENACTS_ASSETS_DIR,
                      .scene = "cannon yard",
                      .script = fs::path(TENACTS_ASSETS_DIR) / "scripts" / "cannon-yard.txt",
                      .seconds = 16.0});
    ASSERT_FALSE(report.is_null());

    EXPECT_EQ(report["scenes"], nlohmann::json({"cannon yard", "map"})) << "reached the exit";
    const nlohmann::json& sounds = report["sounds"];
    EXPECT_EQ(countOf(sounds, "cannon_Enter"), 2);
    EXPECT_EQ(countOf(sounds, "cannon_fire"), 2);
    EXPECT_EQ(countOf(sounds, "ding"), 1);
    EXPECT_EQ(countOf(sounds, "pole_swing"), 1);
    EXPECT_EQ(countOf(sounds, "pole_woosh"), 1);
    // Onto the belt, then nothing while the belt carries the box, then again against the wall.
    EXPECT_EQ(countOf(sounds, "kick"), 3);

    std::vector<std::string> shots;
    for (const std::string& line : logLines(report)) {
        if (line.starts_with("(")) shots.push_back(line);
    }
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(shots[0].ends_with(", 20, 0)")) << "straight up: " << shots[0];
    EXPECT_EQ(shots[1], "(14.142131, 14.142141, 0)") << "up and to the right";
    EXPECT_EQ(logCount(report, "jump now"), 1);
}

}  // namespace
}  // namespace tenacts::testing
