// SPDX-License-Identifier: MIT
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/BlockPool.h"
#include "platform/engine/Routine.h"

namespace tenacts {

class Component;

namespace detail {

/// One started routine: its outermost frame and the component it belongs to.
struct RoutineTask : Pooled {
    Component* owner = nullptr;
    Routine::Handle root;
    bool finished = false;
    bool cancelled = false;
    bool waiting = false;
    size_t index = 0;  // place in the scheduler's task list
};

}  // namespace detail

enum class WaitKind { Seconds, NextFrame, EndOfFrame, PhysicsStep };

/// Keeps the routines that are waiting and resumes them at their phase of the frame.
/// Owned by the Engine; components reach it through Component::startRoutine.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes the routine, runs its first step at once and returns its task (null if it already ended).
    detail::RoutineTask* start(Component& owner, Routine routine);
    /// Ends the task now; its frame is destroyed (after its current step, if it is running).
    void cancel(detail::RoutineTask& task);

    /// Called by the awaitables.
    void wait(WaitKind kind, std::coroutine_handle<> h, detail::RoutineTask* task, double wakeTime);

    /// Phase calls from the frame loop.
    void beginFrame(std::uint64_t frame) { frame_ = frame; }
    void resumeTimed(double now);
    void resumeEndOfFrame();
    /// After each physics step's messages: resumes the routines that waited for it. A wait asked during
    /// that step (in one of its messages, or by a routine resumed here) is for the step after.
    void resumePhysicsStep();

    /// Number of routines waiting (for tests and benchmarks).
    size_t waitingCount() const;

private:
    struct Entry {
        detail::RoutineTask* task;
        std::coroutine_handle<> handle;
        double wakeTime;
        std::uint64_t frame;  // the frame it started waiting in
        std::uint64_t step;   // for physics-step waits: the step after which it resumes (1 = the first)
    };

    void resume(const Entry& e);
    void finishIfDone(detail::RoutineTask& task);
    void release(detail::RoutineTask& task);
    void resumeAll(std::vector<Entry>& queue);

    std::vector<Entry> timed_;
    std::vector<Entry> endOfFrame_;
    std::vector<Entry> physics_;
    std::vector<Entry> scratch_;
    std::vector<Entry> kept_;  // resumeTimed's waits that stay
    std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;
    detail::RoutineTask* running_ = nullptr;
    std::uint64_t frame_ = 0;
    std::uint64_t physicsStepsDone_ = 0;  // physics steps whose waiting routines have been resumed
};

}  // namespace tenacts
