// SPDX-License-Identifier: MIT
// The frame loop's own cost: per idle component per frame, and per routine resumed.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/engine/Engine.h"
#include "support/AllocationCounter.h"

namespace tenacts {
namespace {

/// Steps `engine` once per benchmark iteration; returns nanoseconds per frame and counts allocations.
double nanosecondsPerFrame(benchmark::State& state, Engine& engine) {
    const long allocationsBefore = bench::allocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine.step(1.0f / 60.0f);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double frames = static_cast<double>(state.iterations());
    state.counters["heap_allocations_per_frame"] =
        static_cast<double>(bench::allocationCount() - allocationsBefore) / frames;
    return seconds / frames * 1e9;
}

struct Idle : Component {
    int frames = 0;
    void onUpdate() override { ++frames; }
};

void BM_FramePerIdleComponent(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::create("idle").addComponent<Idle>();
    engine.step(1.0f / 60.0f);
    const double ns = nanosecondsPerFrame(state, engine);
    state.SetItemsProcessed(state.iterations() * count);
    // Goal: at most 30 ns per component per frame at 10,000 components.
    state.counters["ns_per_component"] = ns / count;
}
BENCHMARK(BM_FramePerIdleComponent)->Arg(1000)->Arg(10000);

/// Overrides no frame moment, as most components of a level (renderers, colliders, markers).
struct Still : Component {};

void BM_FrameWithStillComponents(benchmark::State& state) {
    // A level's proportions: one component in fifty runs each frame. Goal: the still ones cost nothing.
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& go = GameObject::create("piece");
        if (i % 50 == 0) {
            go.addComponent<Idle>();
        } else {
            go.addComponent<Still>();
        }
    }
    engine.step(1.0f / 60.0f);
    const double ns = nanosecondsPerFrame(state, engine);
    state.counters["ns_per_component"] = ns / count;
}
BENCHMARK(BM_FrameWithStillComponents)->Arg(2000)->Arg(20000);

Routine everyFrame(int& resumes) {
    for (;;) {
        co_await NextFrame{};
        ++resumes;
    }
}

struct Host : Component {};

void BM_RoutineResume(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    int resumes = 0;
    for (int i = 0; i < count; ++i) {
        auto& host = GameObject::create("host").addComponent<Host>();
        host.startRoutine(everyFrame(resumes));
    }
    engine.step(1.0f / 60.0f);
    const double ns = nanosecondsPerFrame(state, engine);
    state.SetItemsProcessed(state.iterations() * count);
    // Goal: at most 100 ns per routine resumed (the idle frame cost of the hosts included).
    state.counters["ns_per_resume"] = ns / count;
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace tenacts
