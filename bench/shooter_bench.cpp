// SPDX-License-Identifier: MIT
// Real shooters in a real level: the hazard course with burst shooters added over it, each firing the bundled
// throwing-star template (kinematic body, trigger, MovingObject, DamageOnTouch, DestroyOnCollision), so that
// hundreds to thousands of projectiles are alive at once and are made and removed every frame.
// It reports the whole frame per live projectile beside the Box2D step alone on the same world.
// Goals: the frame cost per projectile stays flat from 250 to 4,000 (growth_4000_over_250 near 1), and the
// game's own share of the frame (everything but Box2D's step) stays within a few times the Box2D step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameSetup.h"
#include "objects/MovingObject.h"
#include "objects/MovingObjectsShooter.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scenes/SceneLibrary.h"
#include "platform/services/AdvertisingService.h"

namespace tenacts {
namespace {

constexpr float kStep = 0.02f;  // seconds: one frame is one physics step here
/// Each shooter fires 8 stars 0.1 s apart that live 1.6 s: about 16 of its stars are in the air at once.
constexpr int kLivePerShooter = 16;

/// The hazard course with `projectiles / 16` shooters spread over its sky, warmed up until the number
/// of stars in the air has settled.
class ShotCourse {
public:
    explicit ShotCourse(int projectiles) {
        LaunchOptions options;
        options.assetsDir = TENACTS_ASSETS_DIR;
        options.dataDir = std::filesystem::temp_directory_path() / "tenacts-shooter-bench";
        std::ostringstream err;
        library_ = std::make_shared<SceneLibrary>(TENACTS_ASSETS_DIR);
        if (GameSetup::prepare(engine, options, err) || !engine.scenes().loadNow("hazard course")) {
            error = "cannot load the hazard course: " + err.str();
            return;
        }
        AdvertisingService::shared().setPolicy(AdPolicy::None);
        // The phase timings (Box2D's step among them) are taken only while the world measures.
        world().setMeasuring(true);
        Input::reset();
        const TemplateRef star = library_->templateRef("throwing-star");
        if (!star) {
            error = "no throwing-star template";
            return;
        }
        const int shooters = projectiles / kLivePerShooter;
        for (int i = 0; i < shooters; ++i) {
            GameObject& go = GameObject::create("Shooter");
            // Rows over the course, alternately firing left and right, a little up or down.
            const float x = 8.0f + static_cast<float>(i % 32) * 2.0f;
            const float y = 14.0f + static_cast<float>(i / 32) * 0.5f;
            const float turn = (i % 2 == 0 ? 90.0f : -90.0f) + static_cast<float>(i % 7 - 3) * 4.0f;
            go.transform().setPosition({x, y, 0.0f});
            go.transform().setEulerAngles({0.0f, 0.0f, turn});
            auto& shooter = go.addComponent<MovingObjectsShooter>();
            shooter.Stars = star;
            shooter.StarsNumber = 8;
            shooter.BetweenDelay = 0.1f;
            shooter.Delay = 0.0f;
            shooter.StarsLife = 1.6f;
            shooter.StarsSpeed = 8.0f;
        }
        for (int i = 0; i < 150; ++i) engine.step(kStep);
    }

    int live() const { return static_cast<int>(engine.findAll<MovingObject>().size()); }
    PhysicsWorld& world() { return PhysicsWorld::of(engine); }

    Engine engine;
    std::string error;

private:
    std::shared_ptr<SceneLibrary> library_;
};

struct FrameCost {
    double frame = 0.0;    // seconds, the whole engine step
    double box2d = 0.0;    // seconds, b2World::Step alone
    double physics = 0.0;  // seconds, the whole physics step (sync, Box2D, triggers, messages)
};

FrameCost stepTimed(ShotCourse& course) {
    const auto start = std::chrono::steady_clock::now();
    course.engine.step(kStep);
    const auto end = std::chrono::steady_clock::now();
    const PhysicsWorld::StepTimings& t = course.world().lastStepTimings();
    return {std::chrono::duration<double>(end - start).count(), t.solver,
            t.toBodies + t.solver + t.toTransforms + t.triggers + t.messages};
}

void BM_ShooterFrame(benchmark::State& state) {
    ShotCourse course(static_cast<int>(state.range(0)));
    if (!course.error.empty()) {
        state.SkipWithError(course.error.c_str());
        return;
    }
    FrameCost sum;
    for (auto _ : state) {
        const FrameCost c = stepTimed(course);
        sum.frame += c.frame;
        sum.box2d += c.box2d;
        sum.physics += c.physics;
    }
    const double n = static_cast<double>(state.iterations());
    const double live = course.live();
    state.counters["live_projectiles"] = live;
    state.counters["frame_us"] = sum.frame / n * 1e6;
    state.counters["box2d_step_us"] = sum.box2d / n * 1e6;
    state.counters["physics_us"] = sum.physics / n * 1e6;
    state.counters["game_us"] = (sum.frame - sum.physics) / n * 1e6;
    state.counters["frame_ns_per_projectile"] = sum.frame / n / live * 1e9;
    state.counters["frame_over_box2d"] = sum.frame / sum.box2d;
}
BENCHMARK(BM_ShooterFrame)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_ShooterFrameGrowth(benchmark::State& state) {
    // Every size in one run, so that the ratio between the largest and the smallest can be printed.
    std::map<int, double> perProjectile;
    for (auto _ : state) {
        for (const int count : {250, 1000, 4000}) {
            ShotCourse course(count);
            if (!course.error.empty()) {
                state.SkipWithError(course.error.c_str());
                return;
            }
            double frame = 0.0;
            for (int i = 0; i < 200; ++i) frame += stepTimed(course).frame;
            perProjectile[count] = frame / 200.0 / course.live() * 1e9;
            state.counters["frame_ns_per_projectile_" + std::to_string(count)] = perProjectile[count];
        }
    }
    state.counters["growth_4000_over_250"] = perProjectile[4000] / perProjectile[250];
}
BENCHMARK(BM_ShooterFrameGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tenacts
