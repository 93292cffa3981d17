// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tenacts {

/// Typed int / float / string values under case-sensitive keys, kept in one JSON file.
/// Main thread only; nothing is locked.
class PreferencesStore {
public:
    /// The steps of one flush, in the order they run.
    enum class FlushStep { WriteTemp, SyncTemp, Rename, SyncFolder };

    /// Seconds (unscaled) that a change may wait in memory before tick() writes it.
    static constexpr double autoFlushDelay = 3.0;

    /// The store the whole game reads and writes. In memory until open() binds it to a file.
    static PreferencesStore& shared();

    /// An empty in-memory store; tests make their own instead of touching shared().
    PreferencesStore() = default;
    /// Never flushes: the game flushes on quit, so an exit by error keeps the last good file.
    ~PreferencesStore() = default;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    /// Replaces every value with the file's (absent file = empty store); unsaved values are dropped, so
    /// flush first. An unreadable file is moved aside to "<file>.corrupt-<UTC yyyymmdd-hhmmss>[-N]" with one
    /// log line and the store starts empty. Returns false only when the move failed too: the store then
    /// stays in memory and never writes over that file.
    bool open(const std::filesystem::path& file);
    /// Back to an empty in-memory store without writing anything; call flush() first to keep changes.
    void close();
    /// The bound file; empty while in memory.
    const std::filesystem::path& file() const { return file_; }

    /// Reads an int; a missing key or a key holding another kind reads as `fallback`.
    int getInt(const std::string& key, int fallback = 0) const;
    /// Reads a float; a missing key or a key holding another kind (an int too) reads as `fallback`.
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    /// Reads a string; a missing key or a key holding another kind reads as `fallback`.
    std::string getString(const std::string& key, const std::string& fallback = "") const;

    /// Stores an int, replacing a value of any kind. A key that is not valid UTF-8 is refused (one log line).
    void setInt(const std::string& key, int value);
    /// Stores a float bit-exactly, replacing a value of any kind. NaN and infinities are refused (one log
    /// line, old value kept): the file could not hold them.
    void setFloat(const std::string& key, float value);
    /// Stores a string, replacing a value of any kind. A key or value that is not valid UTF-8 is refused.
    void setString(const std::string& key, const std::string& value);

    /// Whether the key holds a value of any kind.
    bool hasKey(const std::string& key) const;
    /// Removes the key; a missing key is no change.
    void deleteKey(const std::string& key);
    /// Removes every key, the advertising service's own entries included.
    void deleteAll();
    /// Every key in byte order, for reports.
    std::vector<std::string> keys() const;
    /// The values as the file holds them (floats in their shortest form), for the headless report.
    nlohmann::json toJson() const;

    /// Whether a change has not reached the file yet. Setting a value a key already holds is no change.
    bool dirty() const { return dirty_; }

    /// Writes the file atomically: temp file "<file>.tmp" beside it, write, fsync, rename over, fsync the
    /// folder. On failure: one log line, the old file untouched, still dirty, returns false.
    /// No-op (true) when in memory or clean.
    bool flush();

    /// Called once per frame with unscaled seconds (>= 0); flushes once the oldest unsaved change is more
    /// than autoFlushDelay old. After a failed flush it waits a full delay again before retrying.
    void tick(double unscaledSeconds);

    /// Test seam: called before each step of a flush; returning false simulates a crash right there (the
    /// flush stops and returns false, leaving whatever is on disk). Pass {} to remove. Never in game code.
    static void setFlushFaultForTesting(std::function<bool(FlushStep)> hook);

private:
    using Value = std::variant<int, float, std::string>;

    void put(const std::string& key, Value value);
    void markDirty();
    std::string serialize() const;
    bool failFlush(std::string_view what, const std::filesystem::path& path, int error);

    std::map<std::string, Value> values_;
    std::filesystem::path file_;
    bool dirty_ = false;
    double dirtySeconds_ = 0.0;
};

}  // namespace tenacts
