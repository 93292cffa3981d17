// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Action.h"

namespace tenacts {

/// A timed list of presses and releases of the game's actions: what the headless front end plays
/// and what the desktop records. The text format is in docs/input-script.md.
class InputScript {
public:
    /// One change of one action, on a frame counted from the start of the run (frame 0 is the first).
    struct Change {
        long frame = 0;
        Action action = Action::Jump;
        bool down = true;
        bool operator==(const Change&) const = default;
    };

    /// The latest time a script may name, in seconds: the longest run --seconds allows.
    static constexpr double kLongestScriptSeconds = 24.0 * 3600.0;
    /// The largest script file load() reads, in bytes (a long recording is a few MiB).
    static constexpr std::size_t kLargestScriptBytes = std::size_t{32} << 20;

    /// The script, or an error "<file>:<line>: <problem>". Linear in the length of the text.
    struct Parsed;
    static Parsed parse(std::string_view text, const std::string& fileName, float frameTime);
    static Parsed load(const std::filesystem::path& file, float frameTime);

    /// Changes in frame order (stable for changes on the same frame).
    const std::vector<Change>& changes() const { return changes_; }
    void add(Change c);
    /// The frame after the last change.
    long length() const { return changes_.empty() ? 0 : changes_.back().frame + 1; }

    /// Writes the script in the text format, with frame-exact times.
    std::string toText(float frameTime) const;

private:
    std::vector<Change> changes_;
};

struct InputScript::Parsed {
    std::optional<InputScript> script;
    std::string error;
};

/// Plays a script into Input, one frame at a time.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(const InputScript& script) : script_(script) {}
    /// Call once per frame, before Engine::step: applies this frame's changes to Input.
    void applyFrame(long frame);

private:
    const InputScript& script_;
    size_t next_ = 0;
};

/// Notes what the player does, frame by frame, for --record.
class InputRecorder {
public:
    /// Call once per frame after the devices have written Input.
    void captureFrame(long frame);
    const InputScript& script() const { return script_; }

private:
    InputScript script_;
    std::array<bool, kAllActions.size()> held_{};
};

}  // namespace tenacts
