// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>

#include "app/LaunchOptions.h"

namespace tenacts {

/// Opens the game's window and plays until it is closed. Returns the process's exit code.
ExitCode runDesktop(const LaunchOptions& options, std::ostream& err);

}  // namespace tenacts
