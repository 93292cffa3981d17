// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tenacts::testing {

/// A headless report's log keeps each distinct line once, with a count of its repeats: these read it
/// back as the lines that were written.

/// How many times `line` was written.
inline long logCount(const nlohmann::json& report, std::string_view line) {
    long n = 0;
    for (const auto& entry : report["log"]) {
        if (entry["line"].get<std::string>() == line) n += entry.value("count", 1L);
    }
    return n;
}

/// Every distinct line, in the order first written.
inline std::vector<std::string> logLines(const nlohmann::json& report) {
    std::vector<std::string> lines;
    for (const auto& entry : report["log"]) lines.push_back(entry["line"].get<std::string>());
    return lines;
}

}  // namespace tenacts::testing
