// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "app/LaunchOptions.h"

namespace tenacts {

/// Plays the game without a window: the start scene, the input script, a fixed frame time, at full
/// speed. Prints the run's JSON report (or with --summary its summary line) to `out`, and the report to
/// --report. Returns the process's exit code.
ExitCode runHeadless(const LaunchOptions& options, std::ostream& out, std::ostream& err);

/// One line for people: where the run ended, after how long, and the level's clock, rank and deaths.
std::string summaryLine(const nlohmann::json& report);

/// The same run, returning the report instead of printing it (tests). Errors go to `err`.
struct HeadlessResult {
    ExitCode code = ExitCode::Ok;
    nlohmann::json report;
};
HeadlessResult playHeadless(const LaunchOptions& options, std::ostream& err);

}  // namespace tenacts
