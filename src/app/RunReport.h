// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"

namespace tenacts {

class Engine;

/// Gathers what a headless run showed: the scenes it went through, the level's clock, rank and deaths,
/// the sounds and notifications, advertising and address requests, the log, the saved store, and a
/// timeline of frame-stamped events. Make it before the first scene loads, so that load is on the timeline.
/// A frame costs a few comparisons; text is copied only when something happened.
class RunReport {
public:
    /// Distinct log lines kept; later new ones are only counted.
    static constexpr std::size_t kMaxLogEntries = 2000;

    explicit RunReport(Engine& engine);
    ~RunReport();
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    /// Call after every frame: notes the level state and what the frame started.
    void afterFrame(const Engine& engine);
    /// The report as JSON.
    nlohmann::json finish(const Engine& engine) const;

private:
    enum class Kind { SceneLoad, Death, Revival, Sound, Notification, Advertising, Rank, Finish };
    struct Entry {
        long frame = 0;
        double time = 0.0;
        Kind kind = Kind::SceneLoad;
        std::string detail;
        float clock = 0.0f;  // the level clock (finish only)
    };
    struct LogEntry {
        long frame = 0;
        std::string line;
        long count = 1;
    };
    struct LastLevel {
        bool seen = false;
        float clock = 0.0f;
        std::string rank;
        int deaths = 0;
    };

    void note(Kind kind, std::string detail = {}, float clock = 0.0f);
    void noteLog(std::string_view line);
    static const char* kindName(Kind kind);

    const Engine& engine_;
    Object listener_;  // owns the report's event subscriptions
    int logSink_ = 0;
    std::vector<std::string> scenes_;
    long frames_ = 0;
    LastLevel lastLevel_;  // the level display's state in the last frame it existed
    std::vector<Entry> timeline_;
    std::vector<LogEntry> log_;
    std::unordered_map<std::string, std::size_t> logIndex_;
    long droppedLogLines_ = 0;
    std::size_t soundsSeen_ = 0;
    std::size_t notificationsSeen_ = 0;
    std::size_t requestsSeen_ = 0;
};

}  // namespace tenacts
