// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "support/GameFixture.h"

namespace tenacts::testing {
namespace {

using ::testing::ElementsAre;

/// Runs the routine it is given, noting the frame of each step.
class Runner : public Component {
public:
    // Each entry is a label and a relative frame number, such as "after@1". Routines and the
    // runner's own moments write to the same list, so an entry's position shows the phase in which
    // a routine resumed.
    std::vector<std::string> steps;
    std::uint64_t firstFrame = 0;  // frames are noted relative to this one
    void note(const std::string& what) {
        steps.push_back(what + "@" + std::to_string(Time::frameCount() - firstFrame));
    }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
};

// The runner is held by reference across the wait, so it must still exist whenever the routine
// resumes. This also goes for the three routines below.
Routine waitSeconds(Runner& r, float s) {
    r.note("begin");
    co_await WaitSeconds{s};
    r.note("after");
}
Routine nextFrame(Runner& r) {
    r.note("begin");
    co_await NextFrame{};
    r.note("after");
}
Routine endOfFrame(Runner& r) {
    r.note("begin");
    co_await EndOfFrame{};
    r.note("after");
}
Routine physicsStep(Runner& r) {
    r.note("begin");
    co_await NextPhysicsStep{};
    r.note("after");
}

class Routines : public GameFixture {
protected:
    // Creates the runner on the first call and returns the same one afterwards.
    Runner& runner() {
        if (!runner_) runner_ = &object("runner").addComponent<Runner>();
        return *runner_;
    }
    Runner* runner_ = nullptr;
};

struct AwaitableCase {
    const char* name;
    // A function rather than a finished routine, because the runner it writes to exists only once
    // the case has its own engine.
    std::function<Routine(Runner&)> make;
    float frameTime;
    std::vector<std::string> expected;  // after starting at frame 0 and stepping two frames
};

// The update and late entries mark the phases of each frame. A wait of zero seconds still gives up
// the current step and resumes in the next frame. A wait of 1.5 frames is not over after one
// frame, so it resumes in the second.
TEST_F(Routines, EachAwaitableResumesAtItsPhase) {
    const std::vector<AwaitableCase> cases = {
        {"next frame", nextFrame, kFrame, {"begin@0", "update@1", "after@1", "late@1", "update@2", "late@2"}},
        {"end of frame",
         endOfFrame,
         kFrame,
         {"begin@0", "update@1", "late@1", "after@1", "update@2", "late@2"}},
        {"zero seconds",
         [](Runner& r) { return waitSeconds(r, 0.0f); },
         kFrame,
         {"begin@0", "update@1", "after@1", "late@1", "update@2", "late@2"}},
        {"a frame and a half",
         [](Runner& r) { return waitSeconds(r, 1.5f * kFrame); },
         kFrame,
         {"begin@0", "update@1", "late@1", "update@2", "after@2", "late@2"}},
        // Physics steps come first in a frame: with 0.02 s frames one is due every frame.
        {"physics step",
         physicsStep,
         0.02f,
         {"begin@0", "after@1", "update@1", "late@1", "update@2", "late@2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // GameObject::create is not told which engine to use, and r has to live in the one stepped
        // below, so fresh is built first.
        Engine fresh;  // each case from frame 0
        Runner& r = GameObject::create("r").addComponent<Runner>();
        fresh.step(0.0f);  // first frame: onStart
        // The first frame has already written an update and a late entry. Clearing them and taking
        // the current frame as zero makes the expected lists start with "begin@0".
        r.steps.clear();
        r.firstFrame = Time::frameCount();
        r.startRoutine(c.make(r));
        fresh.step(c.frameTime);
        fresh.step(c.frameTime);
        EXPECT_EQ(r.steps, c.expected);
    }
}

// No frame is run here, so the single entry can only come from inside startRoutine. The routine is
// then left waiting.
TEST_F(Routines, FirstStepRunsBeforeStartRoutineReturns) {
    Runner& r = runner();
    r.startRoutine(waitSeconds(r, 1.0f));
    EXPECT_EQ(r.steps.size(), 1u);
    EXPECT_EQ(r.runningRoutineCount(), 1);
}

TEST_F(Routines, WaitSecondsFollowsScaledTime) {
    Runner& r = runner();
    frames(1);
    r.steps.clear();
    r.startRoutine(waitSeconds(r, 1.0f));
    // The scale is changed after the wait has begun, so the wait must follow the current scale
    // rather than an end time fixed at the start.
    Time::setTimeScale(0.0f);
    seconds(2.0);
    EXPECT_EQ(std::count(r.steps.begin(), r.steps.end(), "after@" + std::to_string(Time::frameCount())), 0);
    EXPECT_EQ(r.runningRoutineCount(), 1) << "paused time must hold the wait";
    // At double speed, 0.45 s counts as 0.9 s of game time, still short of 1. Another 0.1 s brings
    // it to 1.1 and ends the wait.
    Time::setTimeScale(2.0f);
    seconds(0.45);
    EXPECT_EQ(r.runningRoutineCount(), 1);
    seconds(0.1);
    EXPECT_EQ(r.runningRoutineCount(), 0);
}

// Never finishes by itself, so only an outside cause can end it. The counter is held by reference
// and has to outlive the last resume.
Routine forever(int& resumes) {
    for (;;) {
        co_await NextFrame{};
        ++resumes;
    }
}

TEST_F(Routines, EndWhenTheirObjectIsHiddenOrDestroyedAndNeverResumeAfter) {
    for (const char* how : {"hide", "destroy", "stop", "hide parent"}) {
        SCOPED_TRACE(how);
        Engine fresh;
        GameObject& parent = GameObject::create("parent");
        GameObject& go = GameObject::create("go");
        go.transform().setParent(&parent.transform());
        auto& r = go.addComponent<Runner>();
        int resumes = 0;
        r.startRoutine(forever(resumes));
        fresh.step(kFrame);
        fresh.step(kFrame);
        ASSERT_EQ(resumes, 2);
        // Turned into a string so that the comparisons below look at the text and not at pointers.
        const std::string h = how;
        if (h == "hide") go.setActive(false);
        if (h == "hide parent") parent.setActive(false);
        if (h == "destroy") destroy(go);
        if (h == "stop") r.stopAllRoutines();
        // A routine that kept running would reach 7 after these five frames. Hiding and stopping
        // end it at once and leave 2, while destruction waits for the end of a frame and so allows
        // a third resume.
        for (int i = 0; i < 5; ++i) fresh.step(kFrame);
        EXPECT_EQ(resumes, h == "destroy" ? 3 : 2) << "a destroyed object still runs out its last frame";
        EXPECT_EQ(fresh.routines().waitingCount(), 0u);
        if (h == "hide") {
            go.setActive(true);
            fresh.step(kFrame);
            EXPECT_EQ(resumes, 2) << "showing the object again does not bring its routines back";
        }
    }
}

TEST_F(Routines, ARoutineCanAwaitAnotherAndStopItselfByHidingItsObject) {
    Runner& r = runner();
    frames(1);
    auto inner = [](Runner& rr) -> Routine {
        rr.note("inner");
        co_await NextFrame{};
        rr.note("inner done");
    };
    // inner is captured by reference, and a coroutine lambda reads its captures from the lambda
    // object itself. Both lambdas must therefore stay alive until the routine has ended, which is
    // why they are named locals.
    auto outer = [&inner](Runner& rr) -> Routine {
        co_await inner(rr);
        rr.note("outer");
        // Hiding ends the routine only at its next wait. The step in progress runs on, so the
        // following note is still written but "never" is not.
        rr.gameObject().setActive(false);
        rr.note("still in the step that hid it");
        co_await NextFrame{};
        rr.note("never");
    };
    r.steps.clear();
    r.startRoutine(outer(r));
    frames(3);
    std::vector<std::string> names;
    for (auto& s : r.steps) names.push_back(s.substr(0, s.find('@')));
    // "inner" is written during startRoutine, before any frame. There is no "late", because the
    // runner was hidden earlier in that same frame, and the two frames after it add nothing.
    EXPECT_THAT(names,
                ElementsAre("inner", "update", "inner done", "outer", "still in the step that hid it"));
    EXPECT_EQ(engine.routines().waitingCount(), 0u);
}

// The routine is not kept for later either: the running count is zero straight after the call.
TEST_F(Routines, StartingOnAHiddenObjectDoesNothing) {
    Runner& r = runner();
    r.gameObject().setActive(false);
    int resumes = 0;
    r.startRoutine(forever(resumes));
    EXPECT_EQ(r.runningRoutineCount(), 0);
}

}  // namespace
}  // namespace tenacts::testing
