// SPDX-License-Identifier: MIT
// How long the preferences store takes to save and load a file of the size a well-played game holds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/services/DataDirectory.h"
#include "platform/services/PreferencesStore.h"

namespace tenacts {
namespace {

namespace fs = std::filesystem;

constexpr int keyCount = 200;

// A folder of its own per run, removed afterwards even when the run is cut short by an error.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& name)
        : path_(fs::temp_directory_path() /
                ("tenacts-store-bench-" + std::to_string(::getpid()) + "-" + name)) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    fs::path file() const { return preferencesFile(path_); }

private:
    fs::path path_;
};

// Every level finished with its star and challenge, the counters, trophies and settings, the advertising
// service's entries, and a hub whose doors make up the rest.
void fillLikeTheGame(PreferencesStore& store) {
    const char* counters[] = {"LevelNum",    "LastPlayerLevel", "LastAct", "LastAct1",
                              "storedLevel", "ShawRatting",     "Tdead",   "Killes",
                              "Pressed",     "FirstPlay",       "Mute"};
    for (const char* key : counters) store.setInt(key, 1);
    store.setInt("Tdead", 137);
    for (int level = 1; level <= 10; ++level) {
        const auto n = std::to_string(level);
        store.setFloat("LevelBestTime" + n, 31.25f + static_cast<float>(level) * 4.7f);
        store.setString("LevelRank" + n, level % 3 == 0 ? "PERFECT" : "GOLD");
        store.setInt("Star" + n, 1);
        store.setInt("challange" + n, 1);
    }
    store.setFloat("EffectVolumA", 0.8f);
    store.setFloat("MusicVolumeA", 0.5f);
    store.setFloat("ParticlesLimitA", 0.5f);
    store.setInt("BlendModeA", 0);
    store.setInt("AutoResetA", 1);
    store.setInt("BackGroundParallaxA", 1);
    store.setString("ads.consent", "granted");
    store.setInt("ads.removed", 0);
    for (int door = 0; static_cast<int>(store.keys().size()) < keyCount; ++door) {
        store.setInt("Keyhub-door-" + std::to_string(door), 1);
    }
}

// The save at a scene load after a death: one counter changed, the whole file written and synced.
void flushAfterOneChange(benchmark::State& state) {
    const BenchFolder folder("flush");
    PreferencesStore store;
    store.open(folder.file());
    fillLikeTheGame(store);
    int deaths = 0;
    for (auto _ : state) {
        store.setInt("Tdead", ++deaths);
        if (!store.flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
    state.counters["keys"] = static_cast<double>(store.keys().size());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(folder.file())));
}
BENCHMARK(flushAfterOneChange)->Unit(benchmark::kMicrosecond);

// The same save stopped before the syncs: what the store itself costs, the rest of the flush is the disk.
void flushWithoutSyncs(benchmark::State& state) {
    const BenchFolder folder("nosync");
    PreferencesStore store;
    store.open(folder.file());
    fillLikeTheGame(store);
    PreferencesStore::setFlushFaultForTesting(
        [](PreferencesStore::FlushStep step) { return step == PreferencesStore::FlushStep::WriteTemp; });
    int deaths = 0;
    for (auto _ : state) {
        store.setInt("Tdead", ++deaths);
        benchmark::DoNotOptimize(store.flush());
    }
    PreferencesStore::setFlushFaultForTesting({});
}
BENCHMARK(flushWithoutSyncs)->Unit(benchmark::kMicrosecond);

// Start-up: reading and checking the whole file.
void openStore(benchmark::State& state) {
    const BenchFolder folder("open");
    {
        PreferencesStore writer;
        writer.open(folder.file());
        fillLikeTheGame(writer);
        writer.flush();
    }
    for (auto _ : state) {
        PreferencesStore store;
        if (!store.open(folder.file()) || static_cast<int>(store.keys().size()) != keyCount) {
            state.SkipWithError("open failed");
            break;
        }
    }
}
BENCHMARK(openStore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tenacts
