// SPDX-License-Identifier: MIT
// Trigger projectiles over static geometry: the cost of our trigger pass beside Box2D's own step on the same
// world, and how the whole physics step grows with the number of projectiles.
// Goals: the trigger pass costs no more than the Box2D step (pass_over_step <= 1); from 500 to 4,000
// projectiles our phases' cost per projectile grows no more than Box2D's own (ours_over_box2d_growth <= 1;
// Box2D's own is its step and the broad-phase queries it answers for our trigger pass);
// our per-platform work outside Box2D at 10,000 moving platforms is at most 1.2 times that at 1,000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/kit/MovingPlatform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/AllocationCounter.h"

namespace tenacts {
namespace {

constexpr float kStep = 0.02f;  // seconds: one frame is one physics step here

/// Brings a projectile that left the arena back in on the far side, as a shooter would fire a new one.
struct Wrap : Component {
    float half = 0.0f;  /// world units
    void onUpdate() override {
        const Vec3 p = transform().position();
        if (std::abs(p.x) <= half && std::abs(p.y) <= half) return;
        auto wrap = [h = half](float v) { return v > h ? v - 2.0f * h : (v < -h ? v + 2.0f * h : v); };
        transform().setPosition({wrap(p.x), wrap(p.y), p.z});
    }
};

/// An arena at the same density whatever the count: 4 square units per projectile, one static platform
/// per 16, and kinematic trigger projectiles flying every way at 8 units per second.
class Arena {
public:
    explicit Arena(int projectiles) {
        PhysicsWorld::of(engine).setGravity({0.0f, 0.0f});
        PhysicsWorld::of(engine).setMeasuring(true);
        std::mt19937 random(1234);
        half_ = std::sqrt(4.0f * static_cast<float>(projectiles)) * 0.5f;
        std::uniform_real_distribution<float> anywhere(-half_, half_);
        std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
        const int platforms = projectiles / 4;
        for (int i = 0; i < platforms; ++i) {
            GameObject& go = GameObject::create("Platform");
            go.setLayer(Layers::nameToLayer("Ground"));
            go.transform().setPosition({anywhere(random), anywhere(random), 0.0f});
            auto box = Component::make<BoxCollider2D>();
            box->size = {3.0f, 0.5f};
            go.addComponent(std::move(box));
        }
        for (int i = 0; i < projectiles; ++i) {
            GameObject& go = GameObject::create("Projectile");
            go.setLayer(Layers::nameToLayer("Projectile"));
            go.transform().setPosition({anywhere(random), anywhere(random), 0.0f});
            auto body = Component::make<Rigidbody2D>();
            body->bodyType = BodyType::Kinematic;
            auto& rb = static_cast<Rigidbody2D&>(go.addComponent(std::move(body)));
            const float a = turn(random);
            rb.setVelocity({8.0f * std::cos(a), 8.0f * std::sin(a)});
            auto circle = Component::make<CircleCollider2D>();
            circle->radius = 0.2f;
            circle->isTrigger = true;
            go.addComponent(std::move(circle));
            go.addComponent<Wrap>().half = half_;
        }
        for (int i = 0; i < 50; ++i) engine.step(kStep);  // settle the broad phase and the pair tables
    }

    PhysicsWorld& world() { return PhysicsWorld::of(engine); }
    Engine engine;

private:
    float half_ = 0.0f;
};

/// Mean seconds per step of each phase over `steps` steps.
PhysicsWorld::StepTimings measure(Arena& arena, int steps) {
    PhysicsWorld::StepTimings sum;
    for (int i = 0; i < steps; ++i) {
        arena.engine.step(kStep);
        const PhysicsWorld::StepTimings& t = arena.world().lastStepTimings();
        sum.toBodies += t.toBodies;
        sum.solver += t.solver;
        sum.toTransforms += t.toTransforms;
        sum.triggers += t.triggers;
        sum.triggerQueries += t.triggerQueries;
        sum.messages += t.messages;
    }
    const double n = steps;
    return {sum.toBodies / n, sum.solver / n,         sum.toTransforms / n,
            sum.triggers / n, sum.triggerQueries / n, sum.messages / n};
}

double total(const PhysicsWorld::StepTimings& t) {
    return t.toBodies + t.solver + t.toTransforms + t.triggers + t.messages;
}

/// Box2D's own work in a step: its step, and the broad-phase queries (its tree walks) our trigger pass asks.
double box2dOwn(const PhysicsWorld::StepTimings& t) {
    return t.solver + t.triggerQueries;
}

/// The median of `values`: a burst of load from the rest of the machine moves a mean, seldom a median.
double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The growth figures compare sizes measured one after the other on a shared machine: each size is built
// kRepeats times, each time measured in kRounds short rounds, and the median round stands for it.
constexpr int kRepeats = 3;
constexpr int kRounds = 8;

void BM_TriggerPassBesideBox2DStep(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    PhysicsWorld::StepTimings sum;
    double pairs = 0.0;
    const long allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        arena.engine.step(kStep);
        const PhysicsWorld::StepTimings& t = arena.world().lastStepTimings();
        sum.solver += t.solver;
        sum.triggers += t.triggers;
        sum.triggerQueries += t.triggerQueries;
        sum.messages += t.messages;
        pairs += static_cast<double>(arena.world().triggerPairCount());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["heap_allocations_per_step"] =
        static_cast<double>(bench::allocationCount() - allocationsBefore) / n;
    state.counters["box2d_step_us"] = sum.solver / n * 1e6;
    state.counters["trigger_pass_us"] = sum.triggers / n * 1e6;
    state.counters["trigger_queries_us"] = sum.triggerQueries / n * 1e6;  // part of the pass
    state.counters["messages_us"] = sum.messages / n * 1e6;
    state.counters["pass_over_step"] = sum.triggers / sum.solver;
    state.counters["pairs"] = pairs / n;
}
BENCHMARK(BM_TriggerPassBesideBox2DStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepPerProjectile(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Arena arena(count);
    double physics = 0.0;
    for (auto _ : state) {
        arena.engine.step(kStep);
        physics += total(arena.world().lastStepTimings());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["step_ns_per_projectile"] =
        physics / static_cast<double>(state.iterations()) / count * 1e9;
}
BENCHMARK(BM_PhysicsStepPerProjectile)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMicrosecond);

void BM_StepGrowth(benchmark::State& state) {
    // Every size in one run, so that the ratio between the largest and the smallest can be printed.
    constexpr int kSizes[] = {500, 1000, 2000, 4000};
    std::map<int, std::vector<double>> ours;       // ns per projectile, one entry per round
    std::map<int, std::vector<double>> box2d;      // Box2D's step and its queries for the trigger pass
    std::map<int, std::vector<double>> oursAll;    // ours with those queries counted as ours
    std::map<int, std::vector<double>> box2dStep;  // Box2D's step alone
    std::map<int, std::map<std::string, std::vector<double>>> phases;
    for (auto _ : state) {
        for (int repeat = 0; repeat < kRepeats; ++repeat) {
            for (int count : kSizes) {
                Arena arena(count);
                for (int round = 0; round < kRounds; ++round) {
                    const PhysicsWorld::StepTimings t = measure(arena, 25);
                    const double perProjectile = 1e9 / count;
                    ours[count].push_back((total(t) - box2dOwn(t)) * perProjectile);
                    box2d[count].push_back(box2dOwn(t) * perProjectile);
                    oursAll[count].push_back((total(t) - t.solver) * perProjectile);
                    box2dStep[count].push_back(t.solver * perProjectile);
                    // The phases, per projectile, to see which one grows.
                    auto& p = phases[count];
                    p["to_bodies_ns_"].push_back(t.toBodies * perProjectile);
                    p["to_transforms_ns_"].push_back(t.toTransforms * perProjectile);
                    p["triggers_ns_"].push_back((t.triggers - t.triggerQueries + t.messages) * perProjectile);
                    p["trigger_queries_ns_"].push_back(t.triggerQueries * perProjectile);
                    p["box2d_step_ns_"].push_back(t.solver * perProjectile);
                }
            }
        }
    }
    for (int count : kSizes) {
        for (const auto& [name, values] : phases[count]) {
            state.counters[name + std::to_string(count)] = median(values);
        }
    }
    auto growth = [](std::map<int, std::vector<double>>& perRound) {
        return median(perRound[4000]) / median(perRound[500]);
    };
    const double oursGrowth = growth(ours);
    const double box2dGrowth = growth(box2d);
    state.counters["ours_growth_4000_over_500"] = oursGrowth;
    state.counters["box2d_growth_4000_over_500"] = box2dGrowth;
    state.counters["ours_over_box2d_growth"] = oursGrowth / box2dGrowth;
    // The same with the queries on our side and Box2D's step alone on the other, for comparison.
    state.counters["queries_as_ours_over_step_growth"] = growth(oursAll) / growth(box2dStep);
}
BENCHMARK(BM_StepGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Kinematic platforms on the kit's MovingPlatform, each shuttling between two way points, in rows that
/// never touch: every physics step moves every piece.
class PlatformField {
public:
    explicit PlatformField(int platforms) {
        PhysicsWorld::of(engine).setMeasuring(true);
        build(platforms);
        for (int i = 0; i < 20; ++i) engine.step(kStep);
    }
    /// Makes the platforms in the current engine.
    static void build(int platforms) {
        const int columns = static_cast<int>(std::sqrt(static_cast<float>(platforms)));
        for (int i = 0; i < platforms; ++i) {
            GameObject& go = GameObject::create("Platform");
            go.setLayer(Layers::nameToLayer("Ground"));
            go.transform().setPosition(
                {static_cast<float>(i % columns) * 8.0f, static_cast<float>(i / columns) * 2.0f, 0.0f});
            auto box = Component::make<BoxCollider2D>();
            box->size = {3.0f, 0.5f};
            go.addComponent(std::move(box));
            auto mover = Component::make<MovingPlatform>();
            mover->wayPoints = {{0.0f, 0.0f}, {4.0f, 0.0f}};
            mover->speed = 2.0f + static_cast<float>(i % 5) * 0.25f;
            mover->waitTime = 0.0f;
            go.addComponent(std::move(mover));
        }
    }
    Engine engine;
};

void BM_MovingPlatformWork(benchmark::State& state) {
    // Both sizes in one run: our work per piece is the whole frame less Box2D's own step.
    constexpr int kFramesPerRound = 20;
    std::map<int, std::vector<double>> ours;   // ns per piece, one entry per round
    std::map<int, std::vector<double>> box2d;  // ns per piece
    for (auto _ : state) {
        for (int repeat = 0; repeat < kRepeats; ++repeat) {
            for (int count : {1000, 10000}) {
                PlatformField field(count);
                PhysicsWorld& world = PhysicsWorld::of(field.engine);
                for (int round = 0; round < kRounds; ++round) {
                    double frame = 0.0;
                    double inBox2d = 0.0;
                    for (int i = 0; i < kFramesPerRound; ++i) {
                        const auto start = std::chrono::steady_clock::now();
                        field.engine.step(kStep);
                        frame +=
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                        inBox2d += world.lastStepTimings().solver;
                    }
                    const double perPiece = 1e9 / kFramesPerRound / count;
                    ours[count].push_back((frame - inBox2d) * perPiece);
                    box2d[count].push_back(inBox2d * perPiece);
                }
            }
        }
    }
    for (int count : {1000, 10000}) {
        state.counters["box2d_ns_per_piece_" + std::to_string(count)] = median(box2d[count]);
        state.counters["ours_ns_per_piece_" + std::to_string(count)] = median(ours[count]);
    }
    state.counters["ours_10000_over_1000"] = median(ours[10000]) / median(ours[1000]);
}
BENCHMARK(BM_MovingPlatformWork)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MovingPlatformStep(benchmark::State& state) {
    // One size at a time, for profiles: the frame and the physics phases per piece.
    const int count = static_cast<int>(state.range(0));
    PlatformField field(count);
    const PhysicsWorld& world = PhysicsWorld::of(field.engine);
    PhysicsWorld::StepTimings sum;
    for (auto _ : state) {
        field.engine.step(kStep);
        const PhysicsWorld::StepTimings& t = world.lastStepTimings();
        sum.toBodies += t.toBodies;
        sum.solver += t.solver;
        sum.toTransforms += t.toTransforms;
        sum.triggers += t.triggers;
    }
    state.SetItemsProcessed(state.iterations() * count);
    const double perPiece = 1e9 / static_cast<double>(state.iterations()) / count;
    state.counters["to_bodies_ns"] = sum.toBodies * perPiece;
    state.counters["box2d_ns"] = sum.solver * perPiece;
    state.counters["to_transforms_ns"] = sum.toTransforms * perPiece;
    state.counters["triggers_ns"] = sum.triggers * perPiece;
}
BENCHMARK(BM_MovingPlatformStep)->Arg(1000)->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MovingPlatformStep)->Arg(10000)->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_PlatformFieldLoadAndUnload(benchmark::State& state) {
    // The platforms made as a scene makes them (in one batch) and taken through their first step, then all
    // destroyed: entering and leaving the world should stay linear in the count (per piece, only memory
    // should make 10,000 dearer than 1,000).
    std::map<int, std::vector<double>> load;  // ns per piece
    std::map<int, std::vector<double>> unload;
    for (auto _ : state) {
        for (int repeat = 0; repeat < kRepeats; ++repeat) {
            for (int count : {1000, 10000}) {
                Engine engine;
                const auto start = std::chrono::steady_clock::now();
                {
                    ObjectBatch batch;
                    PlatformField::build(count);
                }
                engine.step(kStep);
                const auto loaded = std::chrono::steady_clock::now();
                std::vector<GameObject*> all;
                for (const auto& go : engine.objects()) all.push_back(go.get());
                for (GameObject* go : all) destroy(*go);
                engine.step(kStep);
                const auto unloaded = std::chrono::steady_clock::now();
                const double perPiece = 1e9 / count;
                load[count].push_back(std::chrono::duration<double>(loaded - start).count() * perPiece);
                unload[count].push_back(std::chrono::duration<double>(unloaded - loaded).count() * perPiece);
            }
        }
    }
    for (int count : {1000, 10000}) {
        state.counters["load_ns_per_piece_" + std::to_string(count)] = median(load[count]);
        state.counters["unload_ns_per_piece_" + std::to_string(count)] = median(unload[count]);
    }
}
BENCHMARK(BM_PlatformFieldLoadAndUnload)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tenacts
