// SPDX-License-Identifier: MIT
// The command line: validates scene files, runs headless, or opens the desktop game.
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/DesktopRun.h"
#include "app/GameSetup.h"
#include "app/HeadlessRun.h"
#include "app/LaunchOptions.h"
#include "platform/scenes/SceneCheck.h"

namespace {

constexpr const char* kExitCodes =
    "\nExit codes:\n"
    "  0  success\n"
    "  1  --check found problems in scene or template files\n"
    "  2  an unknown option or a bad option value\n"
    "  3  a file named on the command line cannot be read or is malformed (with its line)\n"
    "  4  the scene asked for is not in the scene list or cannot be loaded\n"
    "  5  the data folder cannot be created or written\n"
    "  6  the desktop could not open a window\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace tenacts;
    LaunchOptions options;
    options.assetsDir = TENACTS_ASSETS_DIR;

    CLI::App app{"tenacts: a 2D precision platformer against the clock"};
    app.footer(kExitCodes);
    app.add_flag("--check", options.check, "Validate the bundled scenes and templates (or the FILES given) and exit");
    app.add_option("files", options.checkFiles, "Scene or template files for --check");
    app.add_flag("--headless", options.headless, "Run without a window, at full speed, with a fixed frame time");
    app.add_option("--scene", options.scene, "Scene to start in (default: the first of the scene list)");
    // Checked by the run itself, so that a missing script is reported like a malformed one (exit 3).
    app.add_option("--input", options.input, "Input script to play (headless, or in the window in place of the devices)");
    app.add_option("--seconds", options.seconds, "How long a headless run lasts, in game seconds")
        ->check(CLI::Range(0.0, 24.0 * 3600.0));
    app.add_option("--data-dir", options.dataDir, "Folder of the preferences file (default: the user's data folder)");
    app.add_option("--report", options.report, "Also write the headless run's JSON report to this file");
    app.add_option("--record", options.record, "Desktop: write what you play as an input script");
    app.add_option("--screenshot", options.screenshot, "Desktop: write a PNG of frame N (see --frames) and exit");
    app.add_option("--frames", options.frames, "The frame that --screenshot captures")->check(CLI::Range(1L, 1000000L));
    app.add_option("--ads", options.ads, "Advertising policy: house, none or scripted")
        ->check(CLI::IsMember({"house", "none", "scripted"}));
    app.add_flag("--log", options.log, "Desktop: show the game's log on stderr");
    app.add_flag("--fullscreen", options.fullscreen, "Desktop: start in fullscreen (F11 toggles)");
    app.add_flag("--stop-at-scene-change", options.stopAtSceneChange,
                 "Headless: end the run when the first scene is left");
    app.add_option("--assets", options.assetsDir, "Folder of the game's assets")->check(CLI::ExistingDirectory);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return static_cast<int>(ExitCode::Ok);
    } catch (const CLI::ParseError& e) {
        std::cerr << "tenacts: " << e.what() << "\n(run tenacts --help for the options)\n";
        return static_cast<int>(ExitCode::BadCommandLine);
    }

    if (!options.checkFiles.empty() && !options.check) {
        std::cerr << "tenacts: file arguments are only taken by --check\n";
        return static_cast<int>(ExitCode::BadCommandLine);
    }
    if (options.check) {
        GameSetup::registerComponents();
        return checkSceneFiles(options.checkFiles, std::cout);
    }
    if (options.headless) return static_cast<int>(runHeadless(options, std::cout, std::cerr));
    return static_cast<int>(runDesktop(options, std::cerr));
}
