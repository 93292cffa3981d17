// SPDX-License-Identifier: MIT
// Headless frames per second of each bundled scene (goal: at least 10,000 for a level on one core), and the
// process's peak memory after running them (goal: under 64 MB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <sstream>

#include "app/GameSetup.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scenes/SceneLibrary.h"
#include "platform/services/AdvertisingService.h"

namespace tenacts {
namespace {

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_HeadlessFrames(benchmark::State& state, std::string scene) {
    LaunchOptions options;
    options.assetsDir = TENACTS_ASSETS_DIR;
    options.dataDir = std::filesystem::temp_directory_path() / "tenacts-level-bench";
    std::ostringstream err;
    Engine engine;
    if (GameSetup::prepare(engine, options, err) || !engine.scenes().loadNow(scene)) {
        state.SkipWithError(("cannot load " + scene + ": " + err.str()).c_str());
        return;
    }
    AdvertisingService::shared().setPolicy(AdPolicy::None);
    Input::reset();
    constexpr float kFrame = 1.0f / 60.0f;
    for (auto _ : state) {
        Input::beginFrame();
        engine.step(kFrame);
        // A level that ends (or reloads) mid-run is started again so every frame measures the level.
        if (SceneManager::activeScene().name != scene) engine.scenes().loadNow(scene);
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakMegabytes();
}

int registerScenes() {
    GameSetup::registerComponents();
    std::vector<SceneProblem> problems;
    SceneLibrary library(TENACTS_ASSETS_DIR);
    for (const std::string& scene : library.readBuildList(problems)) {
        benchmark::RegisterBenchmark(("BM_HeadlessFrames/" + scene).c_str(), BM_HeadlessFrames, scene)
            ->MinTime(2.0);
    }
    return 0;
}
const int registered = registerScenes();

}  // namespace
}  // namespace tenacts
