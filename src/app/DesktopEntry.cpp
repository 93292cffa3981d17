// SPDX-License-Identifier: MIT
#include "app/DesktopEntry.h"

#include "app/DesktopRun.h"

// Runs the desktop game from two pointers, neither of which may be null.
extern "C" int tenactsRunDesktop(const tenacts::LaunchOptions* options, std::ostream* err) {
    return static_cast<int>(tenacts::runDesktop(*options, *err));
}
