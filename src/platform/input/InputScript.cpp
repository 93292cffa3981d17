// SPDX-License-Identifier: MIT
#include "platform/input/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <string_view>

#include "platform/engine/SafeText.h"
#include "platform/input/Input.h"

namespace tenacts {
namespace {

// Splits on blanks without copying; a script may hold a million lines.
void words(std::string_view line, std::vector<std::string_view>& out) {
    // Clearing keeps the capacity, so one vector can serve line after line. The views put in it
    // point into the caller's text and must not outlive it.
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Trailing blanks bring i to the end with nothing after start, which must not count as a
        // word.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
}

std::optional<double> number(std::string_view word) {
    double v = 0.0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, v);
    // The whole word must be used up, so "1.5s" fails although 1.5 was read. The finite test is
    // needed because from_chars also accepts "inf" and "nan".
    if (ec != std::errc{} || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string knownActions() {
    std::string names;
    for (Action a : kAllActions) names += (names.empty() ? "" : ", ") + std::string(actionName(a));
    return names;
}

}  // namespace

void InputScript::add(Change c) {
    // Keep frame order; a change on the same frame goes after the ones already there.
    const auto at = std::upper_bound(changes_.begin(), changes_.end(), c.frame,
                                     [](long f, const Change& e) { return f < e.frame; });
    // With changes on frames 3, 5 and 8, a new one for frame 5 lands just before the 8.
    changes_.insert(at, c);
}

InputScript::Parsed InputScript::parse(std::string_view text, const std::string& fileName, float frameTime) {
    InputScript script;
    std::vector<std::string_view> w;
    std::string_view line;
    int lineNo = 0;
    auto fail = [&](const std::string& problem) {
        return Parsed{std::nullopt, safeText(fmt::format("{}:{}: {}", fileName, lineNo, problem))};
    };
    // fmt rather than "\"" + std::string(word): GCC 12 at -O2 warns (falsely) of overlapping copies there.
    auto quoted = [](std::string_view word) { return fmt::format("\"{}\"", word); };
    // Rounds to the nearest frame: at 0.02 seconds a frame, 0.5 becomes frame 25. frameTime must
    // be above zero.
    auto toFrame = [frameTime](double seconds) { return std::lround(seconds / frameTime); };

    // Lines are gathered in the order written and sorted once at the end: inserting each in place would
    // take quadratic time on a long recording.
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Without a further newline find gives npos, which min turns into the text's end, so the
        // last line needs no newline.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // The comment is cut off before splitting, so a line holding nothing else yields no words
        // and is skipped, yet still counts in lineNo.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        words(line, w);
        if (w.empty()) continue;
        if (w.size() < 3) {
            return fail("expected \"<seconds> <press|release|tap|hold> <action> [seconds]\", got \"" +
                        std::string(line) + "\"");
        }
        const auto at = number(w[0]);
        if (!at || *at < 0.0) return fail(quoted(w[0]) + " is not a time in seconds (a number, 0 or more)");
        // Tested before toFrame, so that a huge time is refused rather than rounded into a long.
        if (*at > kLongestScriptSeconds) {
            return fail(fmt::format("{} is later than {} seconds, the longest run", quoted(w[0]),
                                    kLongestScriptSeconds));
        }
        const auto action = actionFromName(std::string(w[2]));
        if (!action) return fail("unknown action " + quoted(w[2]) + " (known: " + knownActions() + ")");
        const long frame = toFrame(*at);
        const std::string_view verb = w[1];
        if (verb == "press" || verb == "release") {
            if (w.size() != 3) return fail(quoted(verb) + " takes no duration");
            script.changes_.push_back({frame, *action, verb == "press"});
        } else if (verb == "tap") {
            if (w.size() != 3) return fail("\"tap\" takes no duration (use \"hold\")");
            script.changes_.push_back({frame, *action, true});
            // Released on the very next frame, so the action is down for a single frame.
            script.changes_.push_back({frame + 1, *action, false});
        } else if (verb == "hold") {
            if (w.size() != 4) return fail("\"hold\" needs a duration in seconds");
            const auto duration = number(w[3]);
            if (!duration || *duration <= 0.0) {
                return fail(quoted(w[3]) + " is not a duration in seconds (more than 0)");
            }
            if (*duration > kLongestScriptSeconds) {
                return fail(fmt::format("{} is longer than {} seconds, the longest run", quoted(w[3]),
                                        kLongestScriptSeconds));
            }
            script.changes_.push_back({frame, *action, true});
            // A short hold can round to no frames, which would put press and release on the same
            // frame and hide the press; it gets one frame instead. At 0.02 seconds a frame, 0.004
            // gives 1 and 0.5 gives 25.
            script.changes_.push_back({frame + std::max(1L, toFrame(*duration)), *action, false});
        } else {
            return fail("unknown verb " + quoted(verb) + " (known: press, release, tap, hold)");
        }
    }
    // Stable: changes on the same frame apply in the order written.
    std::stable_sort(script.changes_.begin(), script.changes_.end(),
                     [](const Change& a, const Change& b) { return a.frame < b.frame; });
    return Parsed{std::move(script), {}};
}

InputScript::Parsed InputScript::load(const std::filesystem::path& file, float frameTime) {
    const std::string name = file.string();
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        return Parsed{std::nullopt, name + ": is a folder, not an input script"};
    std::ifstream in(file, std::ios::binary);
    if (!in) return Parsed{std::nullopt, name + ": cannot be read"};
    std::string text;
    char buffer[1 << 16];
    // The final short read fails but still delivers bytes, so gcount() keeps them: 70000 bytes
    // arrive as 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked as the text grows, so an oversized file is given up early instead of being read
        // whole.
        if (text.size() > kLargestScriptBytes) {
            return Parsed{std::nullopt,
                          fmt::format("{}: is larger than {} MiB, the most an input script may be", name,
                                      kLargestScriptBytes >> 20)};
        }
    }
    // Reaching the end also sets the fail state; only bad() marks a real read error.
    if (in.bad()) return Parsed{std::nullopt, name + ": cannot be read"};
    return parse(text, name, frameTime);
}

std::string InputScript::toText(float frameTime) const {
    std::string out = "# tenacts input script: <seconds> <press|release> <action>\n";
    for (const Change& c : changes_) {
        // Four decimals are off by at most 0.00005 seconds, so parsing with the same frameTime
        // finds the same frame while a frame lasts longer than 0.0001 seconds. A tap or hold comes
        // out as separate press and release lines.
        out += fmt::format("{:.4f} {} {}\n", static_cast<double>(c.frame) * frameTime,
                           c.down ? "press" : "release", actionName(c.action));
    }
    return out;
}

void InputScriptPlayer::applyFrame(long frame) {
    const auto& changes = script_.changes();
    // next_ only moves forward, so frames must be passed in rising order. A skipped frame's
    // changes are applied late, in order, and the last one for an action decides its state.
    while (next_ < changes.size() && changes[next_].frame <= frame) {
        Input::setHeld(changes[next_].action, changes[next_].down);
        ++next_;
    }
}

// Records differences from the last capture, so it must run after the frame's input is written. An
// action that goes down and up between two captures leaves no trace.
void InputRecorder::captureFrame(long frame) {
    for (Action a : kAllActions) {
        const bool down = Input::held(a);
        bool& was = held_[static_cast<size_t>(a)];
        if (down == was) continue;
        was = down;
        script_.add({frame, a, down});
    }
}

}  // namespace tenacts
