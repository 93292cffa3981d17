// SPDX-License-Identifier: MIT
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "platform/engine/BlockPool.h"

namespace tenacts {

namespace detail {
struct RoutineTask;
}

/// A timed routine: a coroutine that runs in steps and waits between them. Start one with
/// Component::startRoutine; its first step runs at once. Inside, `co_await` one of WaitSeconds,
/// NextFrame, EndOfFrame, NextPhysicsStep, or another Routine (which runs to its end first).
/// The engine destroys a routine, never resuming it again, when its component's object is hidden or
/// destroyed, or when the component stops it.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    // Frames of one routine lie together (see BlockPool): a physics step resumes many in a row.
    struct promise_type : detail::Pooled {
        detail::RoutineTask* task = nullptr;   // the started routine this frame runs under
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };

    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroyFrame();
            handle_ = std::exchange(o.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroyFrame(); }

    // Awaiting a routine from another runs it as a nested step.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().task = parent.promise().task;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

    /// For the scheduler: hands over the coroutine frame.
    Handle release() { return std::exchange(handle_, nullptr); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void destroyFrame() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }
    Handle handle_;
};

/// Waits `seconds` of scaled game time (paused while the time scale is 0). Resumes on a later frame,
/// after the frame's updates, never on the frame it was asked in.
struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until after the updates of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until the end of the current frame (after late updates and drawing).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until after the next physics step and its trigger and collision messages. Awaited inside a
/// physics message (or by a routine resumed after a step), "next" is the step after the current one.
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace tenacts
