// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>

#include "app/LaunchOptions.h"

namespace tenacts {

/// Opens the game's window through the desktop module beside the executable and plays until it is
/// closed. Returns the process's exit code (DisplayFailed, with the reason on `err`, when the module
/// cannot be loaded).
ExitCode runDesktopModule(const LaunchOptions& options, std::ostream& err);

}  // namespace tenacts
