// SPDX-License-Identifier: MIT
// The hazard course played headless with its input script, through the same front end the game uses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "abilities/LightUpSystem.h"
#include "app/GameSetup.h"
#include "app/HeadlessRun.h"
#include "app/LaunchOptions.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "support/ReportLog.h"
#include "support/ScriptedScene.h"

namespace tenacts::testing {
namespace {

namespace fs = std::filesystem;

TEST(HazardCourse, TheScriptCrossesEveryHazardWithoutADeathAndLeavesByTheExit) {
    // The 12 s limit leaves room beyond the roughly 9.2 s the crossing takes. A character that
    // gets stuck runs into the limit, and the scene list below then lacks the map.
    const nlohmann::json report =
        playScripted({.assets = TENACTS_ASSETS_DIR,
                      .scene = "hazard course",
                      .script = fs::path(TENACTS_ASSETS_DIR) / "scripts" / "hazard-course.txt",
                      .seconds = 12.0,
                      .stopAtSceneChange = true});
    ASSERT_FALSE(report.is_null());

    // The list is compared in order and in full, so a detour through another scene would fail as
    // well.
    EXPECT_EQ(report["scenes"], (nlohmann::json{"hazard course", "map"}));
    EXPECT_EQ(report["deaths"], 0);
    // Each of the four bricks gave way under the character.
    EXPECT_EQ(countOf(report["sounds"], "balling_block"), 4);
    // The turret saw the character over the pillar; the wind lifted it up the shaft.
    EXPECT_GT(logCount(report, "Hit"), 30);
    // Lower bounds leave room for small shifts in how many contacts are logged, while a brief
    // brush with the hazard is not enough.
    EXPECT_GT(logCount(report, "Collide with player"), 10);
    EXPECT_NEAR(report["clock"].get<double>(), 9.2, 0.05);
}

TEST(HazardCourse, TheLampsDarknessCoversTheLevelRoundTheCharacterButNotTheCharacter) {
    // The process id gives test processes running at the same time separate data directories.
    const fs::path dir = fs::temp_directory_path() / ("tenacts-dark-" + std::to_string(::getpid()));
    LaunchOptions o;
    o.assetsDir = TENACTS_ASSETS_DIR;
    o.dataDir = dir;
    std::ostringstream err;
    Engine engine;
    ASSERT_FALSE(GameSetup::prepare(engine, o, err).has_value()) << err.str();
    ASSERT_TRUE(engine.scenes().loadNow("hazard course"));
    // Input is shared state, so it is cleared before the first step lest keys held by an earlier
    // test move the character.
    Input::reset();
    engine.step(1.0f / 60.0f);
    GameObject* player = GameObject::findWithTag("Player");
    ASSERT_NE(player, nullptr);
    const LightUpSystem* lights = player->getComponent<LightUpSystem>();
    ASSERT_NE(lights, nullptr);
    GameObject* overlay = lights->DarknessUI.get();
    ASSERT_NE(overlay, nullptr) << "the character carries its darkness";
    // Hidden at the start, so finding it active later can be put down to the lamp.
    EXPECT_FALSE(overlay->activeSelf());

    const Vec3 lamp = GameObject::find("Lamp")->transform().position();
    player->transform().setPosition({lamp.x, lamp.y + 0.1f, 0.0f});
    // The character is set on the lamp directly, and these steps let the physics report the touch
    // and the overlay catch up.
    for (int i = 0; i < 3; ++i) engine.step(1.0f / 60.0f);
    ASSERT_TRUE(lights->isDark());
    ASSERT_TRUE(overlay->activeSelf());
    // Read after the steps, because the character may have moved from where it was put; the
    // overlay must match where it is now.
    const Vec3 at = player->transform().position();
    const Vec3 window = overlay->transform().position();
    EXPECT_NEAR(window.x, at.x, 1e-4f);
    EXPECT_NEAR(window.y, at.y, 1e-4f);
    EXPECT_NEAR(window.z, -10.0f, 1e-4f);

    // Drawn after every piece of the level (equal orders draw the nearer first) and before the character.
    int darkness = 0;
    // The extremes start far outside the expected range so that the first renderer of each group
    // replaces them.
    int levelTop = -1000;
    int characterBottom = 1000;
    for (const Renderer* r : engine.findAll<Renderer>()) {
        const Transform& t = r->transform();
        // Tested before the character's branch: an overlay placed under the player would otherwise
        // be counted as part of the character.
        if (&t == &overlay->transform() || t.isChildOf(overlay->transform())) {
            darkness = r->sortingOrder();
        } else if (t.isChildOf(player->transform())) {
            characterBottom = std::min(characterBottom, r->sortingOrder());
        } else {
            levelTop = std::max(levelTop, r->sortingOrder());
        }
    }
    EXPECT_GE(darkness, levelTop);
    // Strict, unlike the check against the level: with the darkness at order 5, a level piece at 5
    // passes but a character part at 5 fails.
    EXPECT_LT(darkness, characterBottom);
    // The scene's objects go before the shared setup is shut down, and the data directory is
    // removed last.
    engine.clear();
    GameSetup::shutdown();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tenacts::testing
