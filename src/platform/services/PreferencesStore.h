// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tenacts {

/// Typed int / float / string values under case-sensitive keys, kept in one JSON file of flat key-value
/// pairs. A flush replaces the file atomically, so a crash leaves the old or the new version, never a torn
/// one. A file that cannot be read, or holds a value of an unknown kind, is moved aside to
/// "<file>.corrupt-<UTC yyyymmdd-hhmmss>[-N]" (never over an earlier copy) with one log line.
/// Main thread only; nothing is locked.
class PreferencesStore {
public:
    /// The steps of one flush, in the order they run.
    enum class FlushStep { WriteTemp, SyncTemp, Rename, SyncFolder };

    /// Seconds (unscaled) that a change may wait in memory before tick() writes it.
    static constexpr double autoFlushDelay = 3.0;

    /// The store the whole game reads and writes; in memory until open() binds it to a file.
    static PreferencesStore& shared();

    /// An empty in-memory store; tests make their own instead of touching shared().
    PreferencesStore() = default;
    /// Never flushes: the game flushes on quit, so an exit by error keeps the last good file.
    ~PreferencesStore() = default;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    /// Drops unsaved values, loads `file` (absent = empty); false only if it is unreadable AND unmovable.
    bool open(const std::filesystem::path& file);
    /// Back to an empty in-memory store without writing anything; flush() first to keep changes.
    void close();
    /// The bound file; empty while in memory (never opened, closed, or open() returned false).
    const std::filesystem::path& file() const { return file_; }

    /// The int under `key`; missing, or holding another kind, reads as `fallback`.
    int getInt(const std::string& key, int fallback = 0) const;
    /// The float under `key`; missing, or holding another kind (an int too), reads as `fallback`.
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    /// The string under `key`; missing, or holding another kind, reads as `fallback`.
    std::string getString(const std::string& key, const std::string& fallback = "") const;

    /// Replaces a value of any kind; a key that is not UTF-8 is refused with a log line.
    void setInt(const std::string& key, int value);
    /// Replaces a value of any kind, bit-exactly; NaN and infinities are refused with a log line.
    void setFloat(const std::string& key, float value);
    /// Replaces a value of any kind; a key or value that is not UTF-8 is refused with a log line.
    void setString(const std::string& key, const std::string& value);

    /// Whether `key` holds a value of any kind.
    bool hasKey(const std::string& key) const;
    /// Removes `key`; a missing key is no change.
    void deleteKey(const std::string& key);
    /// Removes every key, the advertising service's own entries included.
    void deleteAll();
    /// Every key in byte order, for reports.
    std::vector<std::string> keys() const;
    /// The values as the file holds them (floats in their shortest form), for the headless report.
    nlohmann::json toJson() const;

    /// Whether a change has not reached the file; storing the value a key already holds is no change.
    bool dirty() const { return dirty_; }

    /// Temp file, fsync, rename over, fsync folder; on failure one log line, old file kept, still dirty.
    bool flush();

    /// Once per frame, unscaled seconds >= 0: flushes when the oldest unsaved change is over 3 s old.
    void tick(double unscaledSeconds);

    /// Tests only: called before each flush step; false stops the flush there like a crash. {} removes it.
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
