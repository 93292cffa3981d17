// SPDX-License-Identifier: MIT
#include "platform/input/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/input/Input.h"

namespace tenacts {
namespace {

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::optional<double> number(const std::string& word) {
    double v = 0.0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, v);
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
    changes_.insert(at, c);
}

InputScript::Parsed InputScript::parse(const std::string& text, const std::string& fileName, float frameTime) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& problem) { return Parsed{std::nullopt, fmt::format("{}:{}: {}", fileName, lineNo, problem)}; };
    auto toFrame = [frameTime](double seconds) { return std::lround(seconds / frameTime); };

    while (std::getline(in, line)) {
        ++lineNo;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto w = words(line);
        if (w.empty()) continue;
        if (w.size() < 3) return fail("expected \"<seconds> <press|release|tap|hold> <action> [seconds]\", got \"" + line + "\"");
        const auto at = number(w[0]);
        if (!at || *at < 0.0) return fail("\"" + w[0] + "\" is not a time in seconds (a number, 0 or more)");
        const auto action = actionFromName(w[2]);
        if (!action) return fail("unknown action \"" + w[2] + "\" (known: " + knownActions() + ")");
        const long frame = toFrame(*at);
        const std::string& verb = w[1];
        if (verb == "press" || verb == "release") {
            if (w.size() != 3) return fail("\"" + verb + "\" takes no duration");
            script.add({frame, *action, verb == "press"});
        } else if (verb == "tap") {
            if (w.size() != 3) return fail("\"tap\" takes no duration (use \"hold\")");
            script.add({frame, *action, true});
            script.add({frame + 1, *action, false});
        } else if (verb == "hold") {
            if (w.size() != 4) return fail("\"hold\" needs a duration in seconds");
            const auto duration = number(w[3]);
            if (!duration || *duration <= 0.0) return fail("\"" + w[3] + "\" is not a duration in seconds (more than 0)");
            script.add({frame, *action, true});
            script.add({frame + std::max(1L, toFrame(*duration)), *action, false});
        } else {
            return fail("unknown verb \"" + verb + "\" (known: press, release, tap, hold)");
        }
    }
    return Parsed{std::move(script), {}};
}

InputScript::Parsed InputScript::load(const std::filesystem::path& file, float frameTime) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Parsed{std::nullopt, file.string() + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), frameTime);
}

std::string InputScript::toText(float frameTime) const {
    std::string out = "# tenacts input script: <seconds> <press|release> <action>\n";
    for (const Change& c : changes_) {
        out += fmt::format("{:.4f} {} {}\n", static_cast<double>(c.frame) * frameTime, c.down ? "press" : "release",
                           actionName(c.action));
    }
    return out;
}

void InputScriptPlayer::applyFrame(long frame) {
    const auto& changes = script_.changes();
    while (next_ < changes.size() && changes[next_].frame <= frame) {
        Input::setHeld(changes[next_].action, changes[next_].down);
        ++next_;
    }
}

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
