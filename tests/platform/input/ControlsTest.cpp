// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/input/Controls.h"

namespace tenacts {
namespace {

std::filesystem::path tempFile(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("tenacts-controls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST(Controls, DefaultsCoverArrowsWasdAndTheGamepad) {
    const Controls c = Controls::defaults();
    EXPECT_EQ(c.actionsForKey("Left"), std::vector<Action>{Action::Left});
    EXPECT_EQ(c.actionsForKey("D"), std::vector<Action>{Action::Right});
    EXPECT_EQ(c.actionsForKey("Z"), std::vector<Action>{Action::Jump});
    EXPECT_EQ(c.actionsForKey("Escape"), std::vector<Action>{Action::Menu});
    EXPECT_EQ(c.actionsForButton("a"), (std::vector<Action>{Action::Jump, Action::Confirm}));
}

TEST(Controls, RemappingSurvivesSaveAndLoad) {
    Controls c = Controls::defaults();
    c.setKeys(Action::Jump, {"X"});
    const auto file = tempFile("round-trip.json");
    ASSERT_TRUE(c.save(file));
    std::string error;
    const Controls back = Controls::load(file, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(back.keys(Action::Jump), std::vector<std::string>{"X"});
    EXPECT_TRUE(back.actionsForKey("Space").empty());
}

TEST(Controls, ABrokenFileGivesTheDefaultsAndSaysWhereWithoutTouchingIt) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"keys\": {\"jump\": [\"X\"]", "not valid JSON"},
        {"[1, 2]", "expected an object of \"keys\" and \"buttons\""},
        {"{\"keys\": {\"fly\": [\"X\"]}}", "keys: unknown action \"fly\""},
        {"{\"buttons\": {\"jump\": \"a\"}}", "buttons.jump: expected a list of names"},
    };
    for (const auto& [text, problem] : cases) {
        const auto file = tempFile("broken.json");
        std::ofstream(file) << text;
        std::string error;
        const Controls c = Controls::load(file, error);
        EXPECT_NE(error.find(file.string() + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(problem), std::string::npos) << error;
        EXPECT_EQ(c.keys(Action::Jump), Controls::defaults().keys(Action::Jump));
        std::ifstream in(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << "the player's file stays as it was";
    }
}

}  // namespace
}  // namespace tenacts
