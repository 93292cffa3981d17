// SPDX-License-Identifier: MIT
// The one character of every level, as the bundled files author it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace tenacts::testing {
namespace {

namespace fs = std::filesystem;

// Reads the authored JSON directly, without starting an engine. One test walks the component list
// of the player template and pins both its order and its completeness; the other walks the object
// tree of each mission scene, using eachObject and hasComponent, to make sure the character comes
// from that template and respawn points carry their tag.
const fs::path kAssets = TENACTS_ASSETS_DIR;

// A missing or malformed file makes parse throw, which fails the test that asked for it.
nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Visits a parent before its children, at any depth; an object without "children" ends its branch.
void eachObject(const nlohmann::json& objects, const std::function<void(const nlohmann::json&)>& visit) {
    for (const auto& o : objects) {
        visit(o);
        if (o.contains("children")) eachObject(o["children"], visit);
    }
}

// Looks only at components written on the object itself, not at those its template brings. A
// component without a type counts as an empty name and matches none of the types asked for.
bool hasComponent(const nlohmann::json& object, const std::string& type) {
    if (!object.contains("components")) return false;
    return std::any_of(object["components"].begin(), object["components"].end(),
                       [&](const nlohmann::json& c) { return c.value("type", "") == type; });
}

TEST(PlayerTemplate, PutsTheKitComponentsBeforeTheGamesAbilities) {
    // The character refreshes its animator in its own update; abilities after it read this frame's values.
    const std::set<std::string> kit = {"BoxCollider2D",
                                       "Rigidbody2D",
                                       "PlayerInput",
                                       "CharacterMotor",
                                       "PlatformerCharacter",
                                       "CharacterHealth",
                                       "HorizontalMovementAbility",
                                       "JumpAbility",
                                       "WallClingAbility",
                                       "GripAbility"};
    const nlohmann::json player = readJson(kAssets / "templates" / "player.json");
    std::set<std::string> seen;
    // Stays true once the first game component is met: kit, game, kit fails at the third entry.
    bool gameStarted = false;
    for (const auto& c : player["components"]) {
        const std::string type = c["type"];
        if (kit.count(type)) {
            EXPECT_FALSE(gameStarted) << type << " comes after a game ability";
            seen.insert(type);
        } else {
            gameStarted = true;
        }
    }
    // Only kit names enter the set, so a difference here means that one is missing.
    EXPECT_EQ(seen, kit) << "every kit ability is on the character";
}

TEST(PlayerTemplate, IsTheCharacterOfEveryLevelAndEveryCheckpointIsTagged) {
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(kAssets / "scenes")) {
        const std::string name = entry.path().stem().string();
        // A prefix test: "mission 1" passes, while "map", "main menu" and "scenes" are skipped.
        if (name.rfind("mission ", 0) != 0) continue;
        SCOPED_TRACE(name);
        ++levels;
        const nlohmann::json scene = readJson(entry.path());
        // Both counts start again for each scene, so one level cannot make up for another.
        int players = 0;
        int checkpoints = 0;
        eachObject(scene["objects"], [&](const nlohmann::json& o) {
            if (o.value("id", "") == "player") {
                ++players;
                EXPECT_EQ(o.value("template", ""), "player");
            }
            // The scene's player only refers to the template, so this component written in a scene
            // would be a second or overriding character.
            EXPECT_FALSE(hasComponent(o, "PlatformerCharacter")) << "a character authored in the scene";
            if (hasComponent(o, "RespawnPoint")) {
                ++checkpoints;
                EXPECT_EQ(o.value("tag", ""), "CheckPoint") << o.value("id", "?");
            }
        });
        EXPECT_EQ(players, 1);
        EXPECT_GT(checkpoints, 0);
    }
    // Without this the test would pass when no file name matched and the loop checked nothing.
    EXPECT_GE(levels, 2);
}

}  // namespace
}  // namespace tenacts::testing
