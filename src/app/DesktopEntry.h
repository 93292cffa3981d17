// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>

#include "app/LaunchOptions.h"

/// The desktop module's entry point, found by name when the executable loads the module: runs the
/// desktop game and returns the process's exit code.
extern "C" int tenactsRunDesktop(const tenacts::LaunchOptions* options, std::ostream* err);

namespace tenacts {
/// The entry point's name in the module.
inline constexpr const char* kDesktopEntryName = "tenactsRunDesktop";
/// The module's file name, beside the executable.
inline constexpr const char* kDesktopModuleFile = "tenacts-desktop.so";
}  // namespace tenacts
