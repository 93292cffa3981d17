// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/input/Controls.h"

namespace tenacts {
namespace {

// Tests how key and gamepad button names map to actions, both in the built-in defaults and in
// controls saved to and loaded from JSON. Loading hands back a usable Controls even when the file
// is bad, and puts what went wrong into a list of problems that start with the file's path. The
// files live in a directory named after the process id, so test processes running at once do not
// overwrite each other's; it is created here, the file itself is not.
std::filesystem::path tempFile(const std::string& name) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tenacts-controls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST(Controls, DefaultsCoverArrowsWasdAndTheGamepad) {
    const Controls c = Controls::defaults();
    EXPECT_EQ(c.actionsForKey("Left"), std::vector<Action>{Action::Left});
    EXPECT_EQ(c.actionsForKey("D"), std::vector<Action>{Action::Right});
    EXPECT_EQ(c.actionsForKey("Z"), std::vector<Action>{Action::Jump});
    // One input may stand for several actions. Vector equality compares element by element, so the
    // order of the actions is fixed too.
    EXPECT_EQ(c.actionsForButton("a"), (std::vector<Action>{Action::Jump, Action::Confirm}));
}

TEST(Controls, DefaultMenuKeysAreEnterOrSpaceToConfirmAndBackspaceOrEscToGoBack) {
    const Controls c = Controls::defaults();
    EXPECT_EQ(c.actionsForKey("Return"), std::vector<Action>{Action::Confirm});
    EXPECT_EQ(c.actionsForKey("Space"), (std::vector<Action>{Action::Jump, Action::Confirm}));
    EXPECT_EQ(c.actionsForKey("Backspace"), std::vector<Action>{Action::Back});
    EXPECT_EQ(c.actionsForKey("Escape"), (std::vector<Action>{Action::Menu, Action::Back}));
    EXPECT_EQ(c.actionsForButton("b"), std::vector<Action>{Action::Back});
}

TEST(Controls, RemappingSurvivesSaveAndLoad) {
    Controls c = Controls::defaults();
    // The new list replaces the old one, so Space and Z no longer jump. That is why Space is left
    // with Confirm alone after the reload.
    c.setKeys(Action::Jump, {"X"});
    const auto file = tempFile("round-trip.json");
    ASSERT_TRUE(c.save(file));
    std::vector<std::string> problems;
    const Controls back = Controls::load(file, problems);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    EXPECT_EQ(back.keys(Action::Jump), std::vector<std::string>{"X"});
    EXPECT_EQ(back.actionsForKey("Space"), std::vector<Action>{Action::Confirm});
}

TEST(Controls, ABrokenFileGivesTheDefaultsAndSaysWhereWithoutTouchingIt) {
    // Each row pairs a file's text with a fragment of the single problem it must cause, from text
    // cut off before its closing braces to valid JSON of the wrong shape.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"keys\": {\"jump\": [\"X\"]", "not valid JSON"},
        {"[1, 2]", "expected an object of \"keys\" and \"buttons\""},
        {"{\"keys\": {\"fly\": [\"X\"]}}", "keys: unknown action \"fly\""},
        {"{\"buttons\": {\"jump\": \"a\"}}", "buttons.jump: expected a list of names"},
        // Too large for a double: not a syntax error, but the file cannot be read all the same.
        {"{\"keys\": {\"jump\": [\"X\"]}, \"size\": 1e400}", "cannot be read"},
    };
    for (const auto& [text, problem] : cases) {
        const auto file = tempFile("broken.json");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before load opens it.
        std::ofstream(file) << text;
        std::vector<std::string> problems;
        const Controls c = Controls::load(file, problems);
        ASSERT_EQ(problems.size(), 1u) << text;
        const std::string& error = problems.front();
        EXPECT_NE(error.find(file.string() + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(problem), std::string::npos) << error;
        EXPECT_EQ(c.keys(Action::Jump), Controls::defaults().keys(Action::Jump));
        std::ifstream in(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text)
            << "the player's file stays as it was";
    }
}

TEST(Controls, AFolderInPlaceOfTheFileIsAProblemNamingItAndGivesTheDefaults) {
    const auto dir = tempFile("a-folder.json");
    std::filesystem::create_directories(dir);
    std::vector<std::string> problems;
    const Controls c = Controls::load(dir, problems);
    ASSERT_EQ(problems.size(), 1u);
    // rfind with start position 0 can match only at the beginning, so a result of 0 means that the
    // message starts with this text.
    EXPECT_EQ(problems.front().rfind(dir.string() + ": cannot be read", 0), 0u) << problems.front();
    EXPECT_EQ(c.keys(Action::Jump), Controls::defaults().keys(Action::Jump));
}

TEST(Controls, AnUnknownKeyOrButtonNameIsReportedAndThatActionKeepsItsDefault) {
    const auto file = tempFile("typo.json");
    std::ofstream(file)
        << R"({"keys": {"jump": ["X", "Spcae"], "left": ["J"]}, "buttons": {"back": ["bb"]}})";
    std::vector<std::string> problems;
    // One bad name discards the action's whole list: the valid "X" next to "Spcae" is dropped as
    // well, and jump keeps Space and Z. Other actions are not affected, so left still becomes J.
    const Controls c = Controls::load(file, problems);
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  file.string() + ": keys.jump: unknown key \"Spcae\" (keeping the default: Space, Z)",
                  file.string() + ": buttons.back: unknown button \"bb\" (keeping the default: b)",
              }));
    EXPECT_EQ(c.keys(Action::Jump), Controls::defaults().keys(Action::Jump));
    EXPECT_EQ(c.buttons(Action::Back), Controls::defaults().buttons(Action::Back));
    EXPECT_EQ(c.keys(Action::Left), std::vector<std::string>{"J"}) << "the valid lines still apply";
}

}  // namespace
}  // namespace tenacts
