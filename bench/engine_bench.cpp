// SPDX-License-Identifier: MIT
// The frame loop's own cost: per idle component per frame, and per routine resumed.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"

namespace tenacts {
namespace {

struct Idle : Component {
    int frames = 0;
    void onUpdate() override { ++frames; }
};

void BM_FramePerIdleComponent(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::create("idle").addComponent<Idle>();
    engine.step(1.0f / 60.0f);
    for (auto _ : state) engine.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    // Goal: at most 30 ns per component per frame at 10,000 components.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerIdleComponent)->Arg(1000)->Arg(10000);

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
    for (auto _ : state) engine.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    // Goal: at most 100 ns per routine resumed (the idle frame cost of the hosts included).
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace tenacts
