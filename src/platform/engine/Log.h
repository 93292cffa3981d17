// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tenacts {

/// The engine's log. Lines go to every sink added; with no sink they are dropped.
/// Single-threaded like the rest of the engine.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    /// Writes one line (without a trailing newline) to every sink.
    static void write(std::string_view line);

    /// Adds a sink; returns a handle for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int handle);
};

/// Keeps every log line written while it lives; tests assert on these.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view line) const;
    int count(std::string_view line) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    int handle_;
};

}  // namespace tenacts
