// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <optional>

#include "app/LaunchOptions.h"

namespace tenacts {

/// Reads the command line into `options` (whose assetsDir holds the default). Returns the exit code when
/// the process ends here: Ok after --help (printed to `out`), BadCommandLine for an unknown option, a bad
/// value or an option that does not apply to the mode asked for (the reason on `err`).
std::optional<ExitCode> parseCommandLine(int argc, const char* const* argv, LaunchOptions& options,
                                         std::ostream& out, std::ostream& err);

}  // namespace tenacts
