// SPDX-License-Identifier: MIT
// The command line: validates scene files, runs headless, or opens the desktop game.
#include <iostream>

#include "app/CommandLine.h"
#include "app/DesktopLoader.h"
#include "app/GameSetup.h"
#include "app/HeadlessRun.h"
#include "app/LaunchOptions.h"
#include "platform/scenes/SceneCheck.h"

// Picks one mode per process and returns its result as the exit code. Checking comes before
// headless play, and the desktop game is what remains when neither was asked for.
int main(int argc, char** argv) {
    using namespace tenacts;
    LaunchOptions options;
    options.assetsDir = TENACTS_ASSETS_DIR;
    // A value here ends the process with that code.
    if (auto done = parseCommandLine(argc, argv, options, std::cout, std::cerr))
        return static_cast<int>(*done);

    if (options.check) {
        GameSetup::registerComponents();
        return checkSceneFiles(options.checkFiles, std::cout, options.assetsDir);
    }
    if (options.headless) return static_cast<int>(runHeadless(options, std::cout, std::cerr));
    return static_cast<int>(runDesktopModule(options, std::cerr));
}
