// SPDX-License-Identifier: MIT
// Scene load time against parsing the same JSON alone, for every bundled scene (with the game's components
// registered, as the game does) and for a generated scene of about 2,000 objects. Goal: a load (read,
// check, build) costs at most twice the parse.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/scenes/SceneLibrary.h"

namespace tenacts {
namespace {

namespace fs = std::filesystem;

enum class Stance { Idle, Patrol, Chase };

/// Stands in for a typical level piece: a handful of numbers, a vector, a switch, a name and links.
class BenchPiece : public Component {
public:
    float speed = 1.0f;
    float delay = 0.5f;
    int level = 1;
    bool armed = true;
    Stance stance = Stance::Idle;
    Vec2 direction{0, 1};
    std::string label;
    Ref<GameObject> target;
    Ref<BenchPiece> partner;
    std::vector<float> times;
    void Fire() {}
};

void registerBenchComponents(ComponentRegistry& registry) {
    registry.addEnum<Stance>({{"Idle", Stance::Idle}, {"Patrol", Stance::Patrol}, {"Chase", Stance::Chase}});
    registry.add<BenchPiece>("BenchPiece")
        .field("speed", &BenchPiece::speed)
        .field("delay", &BenchPiece::delay)
        .field("level", &BenchPiece::level)
        .field("armed", &BenchPiece::armed)
        .field("stance", &BenchPiece::stance)
        .field("direction", &BenchPiece::direction)
        .field("label", &BenchPiece::label)
        .field("target", &BenchPiece::target)
        .field("partner", &BenchPiece::partner)
        .field("times", &BenchPiece::times)
        .operation("Fire", &BenchPiece::Fire);
}

/// "p<i>" or "p<i>-<c>", built by appending (gcc 12 warns falsely about "literal" + string).
std::string idOf(int i, int c = 0) {
    std::string id(1, 'p');
    id += std::to_string(i);
    if (c > 0) {
        id += '-';
        id += std::to_string(c);
    }
    return id;
}

std::string generatedScene(int objects) {
    nlohmann::json list = nlohmann::json::array();
    const char* stances[] = {"Idle", "Patrol", "Chase"};
    for (int i = 0; i < objects; i += 4) {
        // A parent with three children, the last linking back to the first piece of the group.
        nlohmann::json parent = {
            {"id", idOf(i)},
            {"name", "Piece"},
            {"tag", "Untagged"},
            {"transform", {{"position", {i * 0.5, (i % 7) * 1.0}}, {"rotation", i % 90}}},
            {"components", nlohmann::json::array({{{"type", "BenchPiece"},
                                                   {"speed", 2.5},
                                                   {"level", i % 10},
                                                   {"stance", stances[i % 3]},
                                                   {"direction", {0, 1}},
                                                   {"label", "piece"},
                                                   {"times", {0.1, 0.2, 0.3}}}})}};
        nlohmann::json children = nlohmann::json::array();
        for (int c = 1; c < 4; ++c) {
            children.push_back({{"id", idOf(i, c)},
                                {"transform", {{"position", {c * 1.0, 0.0}}}},
                                {"components", nlohmann::json::array({{{"type", "BenchPiece"},
                                                                       {"target", idOf(i)},
                                                                       {"partner", idOf(i)},
                                                                       {"armed", c % 2 == 0},
                                                                       {"delay", c * 0.25}}})}});
        }
        parent["children"] = children;
        list.push_back(parent);
    }
    return nlohmann::json{{"objects", list}}.dump(2);
}

/// Every bundled scene file by name (its stem), with its text.
std::vector<std::pair<std::string, std::string>> bundledScenes() {
    std::vector<std::pair<std::string, std::string>> scenes;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(TENACTS_ASSETS_DIR) / "scenes", ec)) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "scenes.json") continue;
        std::string text;
        std::string error;
        if (readTextFile(entry.path(), text, error)) scenes.emplace_back(entry.path().stem().string(), text);
    }
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

/// The median of `repeats` timings of `work`; `after` runs untimed between them.
double secondsOf(const std::function<void()>& work, const std::function<void()>& after, int repeats) {
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (after) after();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void BM_SceneLoad(benchmark::State& state, const std::string& name, const std::string& text) {
    auto library = std::make_shared<SceneLibrary>(fs::path(TENACTS_ASSETS_DIR));
    if (!library->problemsOf(*library->readSceneText(text, name)).empty()) {
        state.SkipWithError(("the scene \"" + name + "\" does not check clean").c_str());
        return;
    }

    Engine engine;
    engine.setCopier(&ComponentRegistry::shared().copier());
    auto loadOnce = [&] {
        const auto doc = library->readSceneText(text, name);
        const SceneManager::Build build = library->buildFor(doc);
        ObjectBatch batch;
        if (build) build();
    };
    for (auto _ : state) {
        loadOnce();
        state.PauseTiming();
        engine.destroySceneObjects();
        state.ResumeTiming();
    }

    // Both figures from the same warm process; the objects' destruction is not part of a load.
    const double parse = secondsOf([&] { benchmark::DoNotOptimize(nlohmann::json::parse(text)); }, {}, 15);
    loadOnce();
    const double objects = static_cast<double>(engine.objects().size());
    engine.destroySceneObjects();
    const double load = secondsOf(
        loadOnce, [&] { engine.destroySceneObjects(); }, 15);
    state.counters["objects"] = objects;
    state.counters["parse_ms"] = parse * 1e3;
    state.counters["load_ms"] = load * 1e3;
    state.counters["load_per_parse"] = load / parse;
}

int registerScenes() {
    GameSetup::registerComponents();
    registerBenchComponents(ComponentRegistry::shared());
    for (auto& [name, text] : bundledScenes()) {
        benchmark::RegisterBenchmark(("BM_SceneLoad/" + name).c_str(), BM_SceneLoad, name, text)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_SceneLoad/generated", BM_SceneLoad, "generated", generatedScene(2000))
        ->Unit(benchmark::kMillisecond);
    return 0;
}
const int registered = registerScenes();

}  // namespace
}  // namespace tenacts
