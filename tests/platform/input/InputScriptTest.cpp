// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace tenacts {
namespace {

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
    const std::vector<C> expected = {{0, Action::Right, true},  {30, Action::Jump, true}, {31, Action::Jump, false},
                                     {60, Action::Jump, true},  {75, Action::Jump, false}, {120, Action::Right, false}};
    EXPECT_EQ(parsed.script->changes(), expected);
}

TEST(InputScript, NamesTheFileAndLineOfEveryMistake) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0 press right\nsoon press jump\n", "bad.txt:2: \"soon\" is not a time in seconds (a number, 0 or more)"},
        {"-1 press jump\n", "bad.txt:1: \"-1\" is not a time in seconds (a number, 0 or more)"},
        {"1 press fly\n", "bad.txt:1: unknown action \"fly\" (known: left, right, up, down, jump, menu, confirm, back)"},
        {"1 smash jump\n", "bad.txt:1: unknown verb \"smash\" (known: press, release, tap, hold)"},
        {"1 hold jump\n", "bad.txt:1: \"hold\" needs a duration in seconds"},
        {"1 hold jump 0\n", "bad.txt:1: \"0\" is not a duration in seconds (more than 0)"},
        {"1 press jump 2\n", "bad.txt:1: \"press\" takes no duration"},
        {"# fine\n\n1 jump\n", "bad.txt:3: expected \"<seconds> <press|release|tap|hold> <action> [seconds]\", got \"1 jump\""},
        {"nan press jump\n", "bad.txt:1: \"nan\" is not a time in seconds (a number, 0 or more)"},
    };
    for (const auto& [text, error] : cases) {
        const auto parsed = InputScript::parse(text, "bad.txt", kFrame);
        EXPECT_FALSE(parsed.script) << text;
        EXPECT_EQ(parsed.error, error) << text;
    }
    EXPECT_EQ(InputScript::load("/nonexistent/script.txt", kFrame).error, "/nonexistent/script.txt: cannot be read");
}

TEST(InputScript, ARecordingWrittenAndReadBackIsTheSameFrameForFrame) {
    Input::reset();
    InputRecorder recorder;
    const std::vector<std::pair<long, Action>> flips = {{3, Action::Right}, {10, Action::Jump}, {11, Action::Jump},
                                                        {250, Action::Right}, {251, Action::Down}};
    for (long frame = 0; frame < 300; ++frame) {
        for (auto [f, a] : flips) {
            if (f == frame) Input::setHeld(a, !Input::held(a));
        }
        recorder.captureFrame(frame);
    }
    const auto reread = InputScript::parse(recorder.script().toText(kFrame), "rec.txt", kFrame);
    ASSERT_TRUE(reread.script) << reread.error;
    EXPECT_EQ(reread.script->changes(), recorder.script().changes());

    Input::reset();
    InputScriptPlayer player(*reread.script);
    for (long frame = 0; frame <= 251; ++frame) {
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
    EXPECT_TRUE(Input::held(Action::Down));
    Input::reset();
}

}  // namespace
}  // namespace tenacts
