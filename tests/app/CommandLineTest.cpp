// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace tenacts {
namespace {

// Feeds parseCommandLine argument lists held in memory and checks what it answers, without
// starting the game. parse() turns a list of words into an argv, gives the parser string streams
// in place of the console, and gathers the exit code, the options and both texts in one Parsed.
// The tests then read only that struct: refusals by code and error text, accepted lines by the
// absence of a code, and help by its output.
struct Parsed {
    std::optional<ExitCode> code;
    LaunchOptions options;
    std::string out;
    std::string err;
};

Parsed parse(std::vector<std::string> args) {
    // The tests list only the real arguments, so the program's name goes in front, as main would
    // receive it. This must come before argv is built: inserting moves the strings and would leave
    // earlier pointers dangling.
    args.insert(args.begin(), "tenacts");
    std::vector<const char*> argv;
    // The loop takes references because the pointers borrow from args itself; those of a copied
    // string would die with each pass.
    for (const std::string& a : args) argv.push_back(a.c_str());
    Parsed p;
    p.options.assetsDir = TENACTS_ASSETS_DIR;
    std::ostringstream out;
    std::ostringstream err;
    p.code = parseCommandLine(static_cast<int>(argv.size()), argv.data(), p.options, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

TEST(CommandLine, RefusesValuesAndOptionsThatWouldBeIgnoredOrMisread) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--headless", "--seconds", "nan"}, "'nan' is not a number of seconds"},
        {{"--headless", "--seconds", "-1"}, "--seconds"},
        {{"--headless", "--seconds", "86401"}, "--seconds"},
        {{"--headless", "--screenshot", "shot.png"},
         "--screenshot is for the desktop game, not --headless runs"},
        {{"--headless", "--record", "played.txt"}, "--record is for the desktop game"},
        {{"--headless", "--fullscreen"}, "--fullscreen is for the desktop game"},
        {{"--report", "report.json"}, "--report is for --headless runs only"},
        {{"--seconds", "10"}, "--seconds is for --headless runs only"},
        {{"--input", "walk.txt", "--record", "again.txt"},
         "--record cannot be used while --input plays a script"},
        {{"--frames", "3"}, "--frames is only taken with --screenshot"},
        {{"scene.json"}, "file arguments are only taken by --check"},
        {{"--ads", "always"}, "--ads"},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.args);
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(p.code, ExitCode::BadCommandLine);
        // The message is searched for as a fragment, so the cases that give just "--seconds" or
        // "--ads" leave the rest of the wording free.
        EXPECT_NE(p.err.find(c.message), std::string::npos) << p.err;
    }
}

TEST(CommandLine, TakesEachModesOwnOptions) {
    const std::vector<std::vector<std::string>> accepted = {
        {"--headless", "--seconds", "12.5", "--report", "r.json", "--input", "walk.txt",
         "--stop-at-scene-change"},
        {"--input", "walk.txt", "--screenshot", "shot.png", "--frames", "30"},
        {"--record", "played.txt", "--log", "--fullscreen"},
        {"--check", "a.json", "b.json"},
    };
    for (const auto& args : accepted) {
        const Parsed p = parse(args);
        // This asks whether the optional is empty. Even ExitCode::Ok would fail here, since an
        // accepted line yields no code at all.
        EXPECT_FALSE(p.code) << args.front() << ": " << p.err;
    }
    EXPECT_DOUBLE_EQ(parse(accepted[0]).options.seconds, 12.5);
}

TEST(CommandLine, HelpShowsTheDefaultsAndTheExitCodes) {
    const Parsed p = parse({"--help"});
    EXPECT_EQ(p.code, ExitCode::Ok);
    for (const char* shown : {"=60", "=1", "default: house on the desktop", "~/.local/share/tenacts",
                              "5  the data folder cannot be created or written"}) {
        EXPECT_NE(p.out.find(shown), std::string::npos) << shown;
    }
}

}  // namespace
}  // namespace tenacts
