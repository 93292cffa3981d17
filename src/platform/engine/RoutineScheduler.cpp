// SPDX-License-Identifier: MIT
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

namespace tenacts {

// Runs routines in steps: start() takes a coroutine frame and runs its first step, and an
// awaitable then files an Entry in one of three queues through suspendOn() and wait(). The phase
// calls empty those queues through resume(), which notes the running task, and finishIfDone()
// frees what has ended. tasks_ owns the records while entries hold plain pointers to them, so a
// record must outlive its queued entry. That is why cancelling a waiting task frees the frame
// first and the record later.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    // A nested routine hands control straight to the one awaiting it, within the same step. Only
    // the outermost frame, which has no continuation, marks the task finished.
    if (promise.continuation) return promise.continuation;
    if (promise.task) promise.task->finished = true;
    return std::noop_coroutine();
}

namespace {

RoutineScheduler& scheduler() {
    return Engine::current().routines();
}

// `h` may be a nested frame: it is the one to resume, while the task's root stays the outermost
// frame, the one to destroy.
void suspendOn(WaitKind kind, Routine::Handle h, double wakeTime) {
    scheduler().wait(kind, h, h.promise().task, wakeTime);
}

}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
    // Asked at time 10 for 1.5 seconds, the wait is due once the clock reads 11.5. Zero seconds
    // still waits for a later frame, because resumeTimed() also compares frame numbers.
    suspendOn(WaitKind::Seconds, h, Time::time() + static_cast<double>(seconds));
}
void NextFrame::await_suspend(Routine::Handle h) const {
    // Minus infinity is at or before whatever time it is, so the frame number alone decides when
    // this wait ends.
    suspendOn(WaitKind::NextFrame, h, -std::numeric_limits<double>::infinity());
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
    suspendOn(WaitKind::EndOfFrame, h, 0.0);
}
void NextPhysicsStep::await_suspend(Routine::Handle h) const {
    suspendOn(WaitKind::PhysicsStep, h, 0.0);
}

RoutineScheduler::~RoutineScheduler() {
    // Coroutine handles do not own their frames, so those still suspended must be destroyed by
    // hand before the records go.
    for (auto& task : tasks_) {
        if (task->root) task->root.destroy();
    }
}

detail::RoutineTask* RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle root = routine.release();
    if (!root) return nullptr;
    auto task = std::make_unique<detail::RoutineTask>();
    task->owner = &owner;
    task->root = root;
    task->index = tasks_.size();
    // Set before the first step, since the first `co_await` reads the task from the promise.
    root.promise().task = task.get();
    detail::RoutineTask* raw = task.get();
    tasks_.push_back(std::move(task));
    owner.routines_.push_back(raw);

    // A routine may start another during its own step, so the outer task is put back afterwards.
    detail::RoutineTask* outer = std::exchange(running_, raw);
    root.resume();
    running_ = outer;
    if (raw->finished || raw->cancelled) {
        finishIfDone(*raw);
        // Null even when the first step cancelled the task: the record may already be freed, so
        // `raw` must not be handed out.
        return nullptr;
    }
    return raw;
}

void RoutineScheduler::cancel(detail::RoutineTask& task) {
    if (task.cancelled) return;
    task.cancelled = true;
    if (task.owner) std::erase(task.owner->routines_, &task);
    task.owner = nullptr;
    if (running_ == &task) return;  // destroyed once its current step returns
    // A queued entry may still hold a handle into this frame. It is never resumed, because the
    // queues check `cancelled` first.
    if (task.root) task.root.destroy();
    task.root = nullptr;
    // While an entry still points at the record, the record stays, and the queue that holds the
    // entry releases it.
    if (!task.waiting) release(task);
}

void RoutineScheduler::wait(WaitKind kind, std::coroutine_handle<> h, detail::RoutineTask* task,
                            double wakeTime) {
    task->waiting = true;
    // Inside a physics step (its messages, or its routines being resumed) the step under way is already
    // past: the next one is the one after it.
    const Engine* engine = Engine::currentOrNull();
    const bool inStep = engine && engine->inPhysicsStep();
    // With 5 steps done, a wait asked between steps gets step 6. Asked during step 6, when the
    // count is still 5, it gets step 7.
    const Entry entry{task, h, wakeTime, frame_, physicsStepsDone_ + (inStep ? 2u : 1u)};
    switch (kind) {
        case WaitKind::Seconds:
        case WaitKind::NextFrame:
            timed_.push_back(entry);
            break;
        case WaitKind::EndOfFrame:
            endOfFrame_.push_back(entry);
            break;
        case WaitKind::PhysicsStep:
            physics_.push_back(entry);
            break;
    }
}

void RoutineScheduler::resume(const Entry& e) {
    detail::RoutineTask& task = *e.task;
    // Cleared before resuming, because the step may wait again and set it anew, and finishIfDone()
    // relies on the new value.
    task.waiting = false;
    if (task.cancelled) {
        release(task);
        return;
    }
    detail::RoutineTask* outer = std::exchange(running_, &task);
    e.handle.resume();
    running_ = outer;
    finishIfDone(task);
}

void RoutineScheduler::finishIfDone(detail::RoutineTask& task) {
    if (task.cancelled && !task.waiting) {
        if (task.root) task.root.destroy();
        task.root = nullptr;
        release(task);
        return;
    }
    if (task.cancelled) {
        // Cancelled during its own step and then suspended: drop the frame now, the record with its entry.
        if (task.root) task.root.destroy();
        task.root = nullptr;
        return;
    }
    if (!task.finished) return;
    if (task.owner) std::erase(task.owner->routines_, &task);
    task.owner = nullptr;
    task.root.destroy();
    task.root = nullptr;
    release(task);
}

void RoutineScheduler::release(detail::RoutineTask& task) {
    const size_t i = task.index;
    if (i >= tasks_.size() || tasks_[i].get() != &task) return;
    if (task.root) task.root.destroy();
    // Fills the gap with the last task, so removal does not shift the list. Releasing index 1 of 4
    // moves task 3 to slot 1, and its index must follow.
    std::swap(tasks_[i], tasks_.back());
    tasks_[i]->index = i;
    tasks_.pop_back();
}

void RoutineScheduler::resumeTimed(double now) {
    const std::uint64_t frame = frame_;
    // The queue is swapped out first, so that waits asked by resumed routines go into an empty
    // list and not into the one being walked.
    scratch_.clear();
    std::swap(scratch_, timed_);
    std::vector<Entry>& kept = kept_;
    kept.clear();
    // Resume in the order the waits were asked; waits asked meanwhile join the queue behind the kept ones.
    for (const Entry& e : scratch_) {
        // A cancelled wait is dropped even before its time has come, which frees its record early.
        if (e.task->cancelled) {
            e.task->waiting = false;
            release(*e.task);
        } else if (e.frame < frame && e.wakeTime <= now) {
            resume(e);
        } else {
            kept.push_back(e);
        }
    }
    kept.insert(kept.end(), timed_.begin(), timed_.end());
    // The three lists trade places, so that a steady frame reuses their storage.
    std::swap(timed_, kept);
}

void RoutineScheduler::resumeAll(std::vector<Entry>& queue) {
    scratch_.clear();
    // A routine that waits on the same queue again lands in the emptied list and runs at the next
    // pass, not in this one.
    std::swap(scratch_, queue);
    for (const Entry& e : scratch_) resume(e);
}

void RoutineScheduler::resumeEndOfFrame() {
    resumeAll(endOfFrame_);
}

void RoutineScheduler::resumePhysicsStep() {
    const std::uint64_t step = physicsStepsDone_ + 1;
    scratch_.clear();
    std::swap(scratch_, physics_);
    // Those not due yet go back in order; waits asked by the routines resumed here join them.
    for (const Entry& e : scratch_) {
        if (e.step <= step) {
            resume(e);
        } else {
            physics_.push_back(e);
        }
    }
    // Raised only after the loop, so that waits asked by the routines resumed above still count
    // from the old value and fall to the following step.
    physicsStepsDone_ = step;
}

size_t RoutineScheduler::waitingCount() const {
    // Counts queued entries, so a cancelled wait is included until its queue drops it.
    return timed_.size() + endOfFrame_.size() + physics_.size();
}

}  // namespace tenacts
