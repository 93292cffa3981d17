// SPDX-License-Identifier: MIT
// Scene load time against parsing the same JSON alone, for every bundled scene (with the game's components
// registered, as the game does) and for a generated scene of about 2,000 objects. Goal: a load (read,
// check, build the scene and the templates it leads to) costs at most twice the parse of those files.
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

/// Every bundled scene's name (its file's stem).
std::vector<std::string> bundledScenes() {
    std::vector<std::string> scenes;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(TENACTS_ASSETS_DIR) / "scenes", ec)) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "scenes.json") continue;
        scenes.push_back(entry.path().stem().string());
    }
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

/// The template files a document leads to (what it copies and what its fields name, and theirs in
/// turn): every one of them is read when the scene is first loaded.
void templatesOf(SceneLibrary& library, const PreparedDocument& doc, std::vector<std::string>& names) {
    for (const auto* list : {&doc.copiedTemplates, &doc.referencedTemplates}) {
        for (const std::string& name : *list) {
            if (std::find(names.begin(), names.end(), name) != names.end()) continue;
            names.push_back(name);
            if (const auto t = library.templateFile(name)) templatesOf(library, *t, names);
        }
    }
}

/// Seconds taken by one run of `work`.
double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

/// Reads, checks and builds the scene with `library` into the current engine.
void loadWith(SceneLibrary& library, const std::shared_ptr<const PreparedDocument>& doc) {
    const SceneManager::Build build = library.buildFor(doc);
    ObjectBatch batch;
    if (build) build();
}

/// A scene's first load in a process (a fresh library and engine: the scene and every template it
/// leads to are read, checked and built) against the bare parse of the same files. A reload, with the
/// templates kept from the first load, is timed beside it against the same parse.
void BM_SceneLoad(benchmark::State& state, const std::string& name, const std::string& text) {
    const fs::path assets(TENACTS_ASSETS_DIR);
    std::vector<std::string> texts{text};
    {
        Engine engine;
        auto library = std::make_shared<SceneLibrary>(assets);
        const auto doc = library->readSceneText(text, name);
        if (!library->problemsOf(*doc).empty()) {
            state.SkipWithError(("the scene \"" + name + "\" does not check clean").c_str());
            return;
        }
        std::vector<std::string> templates;
        templatesOf(*library, *doc, templates);
        for (const std::string& t : templates) {
            std::string file;
            std::string error;
            if (readTextFile(library->templatePath(t), file, error)) texts.push_back(std::move(file));
        }
    }

    std::unique_ptr<Engine> engine;
    std::shared_ptr<SceneLibrary> library;
    auto fresh = [&] {
        library.reset();
        engine.reset();
        engine = std::make_unique<Engine>();
        engine->setCopier(&ComponentRegistry::shared().copier());
        library = std::make_shared<SceneLibrary>(assets);
    };
    auto firstLoad = [&] { loadWith(*library, library->readSceneText(text, name)); };
    for (auto _ : state) {
        state.PauseTiming();
        fresh();
        state.ResumeTiming();
        firstLoad();
    }

    // All figures from the same warm process, taken in turn so that a busy machine slows each alike;
    // the objects' destruction is not part of a load.
    constexpr int kRounds = 21;
    std::vector<double> parse, parseKept, sceneParse, first, reload;
    double objects = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Each file parsed and its document freed, as the bench has always timed a parse; and beside
        // it with the templates' documents kept, as a load keeps them (freed only after the timing).
        parse.push_back(secondsOf([&] {
            for (const std::string& t : texts) benchmark::DoNotOptimize(nlohmann::json::parse(t));
        }));
        std::vector<nlohmann::json> templates(texts.size());
        parseKept.push_back(secondsOf([&] {
            benchmark::DoNotOptimize(nlohmann::json::parse(texts.front()));
            for (std::size_t i = 1; i < texts.size(); ++i) templates[i] = nlohmann::json::parse(texts[i]);
        }));
        templates.clear();
        sceneParse.push_back(secondsOf([&] { benchmark::DoNotOptimize(nlohmann::json::parse(text)); }));
        fresh();
        first.push_back(secondsOf(firstLoad));
        objects = static_cast<double>(engine->objects().size());
        engine->destroySceneObjects();
        reload.push_back(secondsOf(firstLoad));
        engine->destroySceneObjects();
    }
    library.reset();
    engine.reset();
    state.counters["objects"] = objects;
    state.counters["files"] = static_cast<double>(texts.size());
    state.counters["parse_ms"] = median(parse) * 1e3;
    state.counters["scene_parse_ms"] = median(sceneParse) * 1e3;
    state.counters["load_ms"] = median(first) * 1e3;
    state.counters["reload_ms"] = median(reload) * 1e3;
    state.counters["parse_kept_ms"] = median(parseKept) * 1e3;
    state.counters["load_per_parse"] = median(first) / median(parse);
    state.counters["load_per_parse_kept"] = median(first) / median(parseKept);
    state.counters["reload_per_parse"] = median(reload) / median(parse);
}

int registerScenes() {
    GameSetup::registerComponents();
    registerBenchComponents(ComponentRegistry::shared());
    for (const std::string& name : bundledScenes()) {
        std::string text;
        std::string error;
        if (!readTextFile(SceneLibrary(TENACTS_ASSETS_DIR).scenePath(name), text, error)) continue;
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
