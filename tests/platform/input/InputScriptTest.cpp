// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace tenacts {
namespace {

// Covers the text format for timed input from parsing to replay. The lines of a script give
// seconds, which parse turns into frame numbers for the given frame time and keeps as a list of
// changes in frame order. InputRecorder builds such a list from the live Input state and
// InputScriptPlayer applies one to it, which lets the last test go full circle. Input is shared
// state, so that test resets it before recording, before replay and at the end.
constexpr float kFrame = 1.0f / 60.0f;

TEST(InputScript, ReadsTimedPressesTapsAndHoldsIntoFrames) {
    const auto parsed = InputScript::parse(
        "# walk right, hop\n"
        "0 press right\n"
        "\n"
        "0.5 tap jump   # a one-frame press\n"
        "1.0 hold jump 0.25\n"
        "2 release right\n",
        "walk.txt", kFrame);
    ASSERT_TRUE(parsed.script) << parsed.error;
    using C = InputScript::Change;
    // At 60 frames a second 0.5 s is frame 30, and the tap releases one frame later, at 31. The
    // hold starts at frame 60 and lasts 0.25 s, or 15 frames, so it ends at 75.
    const std::vector<C> expected = {{0, Action::Right, true},  {30, Action::Jump, true},
                                     {31, Action::Jump, false}, {60, Action::Jump, true},
                                     {75, Action::Jump, false}, {120, Action::Right, false}};
    EXPECT_EQ(parsed.script->changes(), expected);
}

TEST(InputScript, NamesTheFileAndLineOfEveryMistake) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0 press right\nsoon press jump\n",
         "bad.txt:2: \"soon\" is not a time in seconds (a number, 0 or more)"},
        {"-1 press jump\n", "bad.txt:1: \"-1\" is not a time in seconds (a number, 0 or more)"},
        {"1 press fly\n",
         "bad.txt:1: unknown action \"fly\" (known: left, right, up, down, jump, menu, confirm, back)"},
        {"1 smash jump\n", "bad.txt:1: unknown verb \"smash\" (known: press, release, tap, hold)"},
        {"1 hold jump\n", "bad.txt:1: \"hold\" needs a duration in seconds"},
        {"1 hold jump 0\n", "bad.txt:1: \"0\" is not a duration in seconds (more than 0)"},
        {"1 press jump 2\n", "bad.txt:1: \"press\" takes no duration"},
        {"# fine\n\n1 jump\n",
         "bad.txt:3: expected \"<seconds> <press|release|tap|hold> <action> [seconds]\", got \"1 jump\""},
        {"nan press jump\n", "bad.txt:1: \"nan\" is not a time in seconds (a number, 0 or more)"},
        {"1e30 press jump\n", "bad.txt:1: \"1e30\" is later than 86400 seconds, the longest run"},
        {"1.5e17 hold jump 1\n", "bad.txt:1: \"1.5e17\" is later than 86400 seconds, the longest run"},
        {"1 hold jump 1e30\n", "bad.txt:1: \"1e30\" is longer than 86400 seconds, the longest run"},
        {"1 press \x1b[2J\n",
         "bad.txt:1: unknown action \"\\x1b[2J\" (known: left, right, up, down, jump, menu, confirm, back)"},
    };
    for (const auto& [text, error] : cases) {
        const auto parsed = InputScript::parse(text, "bad.txt", kFrame);
        EXPECT_FALSE(parsed.script) << text;
        EXPECT_EQ(parsed.error, error) << text;
    }
    EXPECT_EQ(InputScript::load("/nonexistent/script.txt", kFrame).error,
              "/nonexistent/script.txt: cannot be read");
    EXPECT_EQ(InputScript::load("/tmp", kFrame).error, "/tmp: is a folder, not an input script");
}

TEST(InputScript, SortsALongScriptWrittenOutOfOrderKeepingTheOrderOnEachFrame) {
    // Half a million lines, latest first: the order of a long recording edited by hand.
    constexpr long kLines = 500000;
    std::string text;
    for (long i = kLines - 1; i >= 0; --i)
        text += std::to_string(i / 60) + "." + std::to_string(i % 60 * 100 / 60) + " tap jump\n";
    // Written last, yet these two belong to frame 0, so they have to move ahead of nearly the
    // whole list.
    text += "0 press right\n0 release right\n";
    const auto parsed = InputScript::parse(text, "long.txt", kFrame);
    ASSERT_TRUE(parsed.script) << parsed.error;
    const auto& changes = parsed.script->changes();
    // A tap becomes a press and a release, so the loop's lines give two changes each, and the two
    // lines after it add one each.
    ASSERT_EQ(changes.size(), static_cast<size_t>(2 * kLines + 2));
    EXPECT_TRUE(std::is_sorted(changes.begin(), changes.end(),
                               [](const auto& a, const auto& b) { return a.frame < b.frame; }));
    std::vector<InputScript::Change> first;
    for (const auto& c : changes) {
        if (c.frame == 0) first.push_back(c);
    }
    // The loop's last line taps jump at time 0, ahead of the two lines for right; its release
    // falls on frame 1 and is not listed. A sort that did not keep equal frames in order could put
    // the release of right before its press and leave it held.
    const std::vector<InputScript::Change> expected = {
        {0, Action::Jump, true}, {0, Action::Right, true}, {0, Action::Right, false}};
    EXPECT_EQ(first, expected) << "lines on the same frame apply in the order written";
}

TEST(InputScript, RefusesAFileLargerThanTheLimitBeforeReadingItAll) {
    const std::string file = "/tmp/tenacts-large-script-" + std::to_string(::getpid()) + ".txt";
    {
        // The enclosing block closes the stream, so the whole file is written out before load
        // looks at it.
        std::ofstream out(file, std::ios::binary);
        // With its newline a line takes 1024 bytes, and the <= in the loop adds one more after the
        // limit is reached, so the file ends just above it. The lines are blank, which the format
        // allows, so only the size can be at fault.
        const std::string line(1023, ' ');
        for (std::size_t written = 0; written <= InputScript::kLargestScriptBytes; written += 1024)
            out << line << '\n';
    }
    EXPECT_EQ(InputScript::load(file, kFrame).error,
              file + ": is larger than 32 MiB, the most an input script may be");
    std::remove(file.c_str());
}

TEST(InputScript, ARecordingWrittenAndReadBackIsTheSameFrameForFrame) {
    Input::reset();
    InputRecorder recorder;
    const std::vector<std::pair<long, Action>> flips = {{3, Action::Right},
                                                        {10, Action::Jump},
                                                        {11, Action::Jump},
                                                        {250, Action::Right},
                                                        {251, Action::Down}};
    for (long frame = 0; frame < 300; ++frame) {
        for (auto [f, a] : flips) {
            // Each entry toggles its action: right is down from frame 3 to 250, jump from 10 to
            // 11, and down from 251 on. The toggles come before captureFrame so that the recorder
            // sees them on the same frame.
            if (f == frame) Input::setHeld(a, !Input::held(a));
        }
        recorder.captureFrame(frame);
    }
    const auto reread = InputScript::parse(recorder.script().toText(kFrame), "rec.txt", kFrame);
    ASSERT_TRUE(reread.script) << reread.error;
    // The text holds seconds, and a time such as 11/60 has no exact decimal form, so reading it
    // back must round to the frame it came from.
    EXPECT_EQ(reread.script->changes(), recorder.script().changes());

    Input::reset();
    InputScriptPlayer player(*reread.script);
    for (long frame = 0; frame <= 251; ++frame) {
        // Goes before the frame's changes, so that pressed and released show the edges made by
        // this frame.
        Input::beginFrame();
        player.applyFrame(frame);
        if (frame == 10) {
            EXPECT_TRUE(Input::pressed(Action::Jump));
        }
        if (frame == 11) {
            EXPECT_TRUE(Input::released(Action::Jump));
        }
        if (frame == 100) {
            EXPECT_EQ(Input::horizontal(), 1.0f);
        }
    }
    // The recording ends with down still held, and the player must not release it on its own.
    EXPECT_TRUE(Input::held(Action::Down));
    Input::reset();
}

}  // namespace
}  // namespace tenacts
