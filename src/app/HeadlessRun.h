// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>

#include <nlohmann/json.hpp>

#include "app/LaunchOptions.h"

namespace tenacts {

/// Plays the game without a window: the start scene, the input script, a fixed frame time, at full
/// speed. Prints the run's JSON report to `out` (and to --report). Returns the process's exit code.
ExitCode runHeadless(const LaunchOptions& options, std::ostream& out, std::ostream& err);

/// The same run, returning the report instead of printing it (tests). Errors go to `err`.
struct HeadlessResult {
    ExitCode code = ExitCode::Ok;
    nlohmann::json report;
};
HeadlessResult playHeadless(const LaunchOptions& options, std::ostream& err);

}  // namespace tenacts
