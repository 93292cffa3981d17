// SPDX-License-Identifier: MIT
// The bundled scenes headless, as the game runs them. For each: frames per second (goal: at least 10,000
// for a level on one core), the frame against Box2D's own work in it (its step and its ray casts; goal:
// frame_over_box2d <= 2), heap allocations per steady frame (goal: 0), and the process's peak memory
// (goal: under 64 MB). The desktop's frame on the same scene, drawing into an offscreen software renderer
// (goal: unpolled_turn_over_headless_frame <= 1.5: the turn with no event queue to poll, against the
// headless front end's whole frame), and the process's start to its first frame (goal: 20 ms).
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/DesktopEventQueue.h"
#include "app/DesktopFrame.h"
#include "app/DesktopOffscreen.h"
#include "app/GameSetup.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/input/Controls.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scenes/SceneLibrary.h"
#include "platform/services/AdvertisingService.h"
#include "platform/services/PreferencesStore.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/UiInput.h"
#include "support/AllocationCounter.h"

extern char** environ;

namespace tenacts {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

/// No window system: the events a browser is handed, or none, with no queue to poll.
class NoEvents final : public DesktopEvents {
public:
    bool next(SDL_Event&) override { return false; }
};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// What one steady_clock read costs, to take out of the Box2D figures (each timed call carries about one).
double clockReadSeconds() {
    constexpr int kReads = 200000;
    const auto start = Clock::now();
    for (int i = 0; i < kReads; ++i) benchmark::DoNotOptimize(Clock::now());
    return secondsSince(start) / kReads;
}

/// A scene loaded the way the headless front end loads it.
class HeadlessScene {
public:
    explicit HeadlessScene(const std::string& scene) : scene_(scene) {
        LaunchOptions options;
        options.assetsDir = TENACTS_ASSETS_DIR;
        options.dataDir = std::filesystem::temp_directory_path() / "tenacts-level-bench";
        std::ostringstream err;
        if (GameSetup::prepare(engine, options, err) || !engine.scenes().loadNow(scene)) {
            error = "cannot load " + scene + ": " + err.str();
            return;
        }
        AdvertisingService::shared().setPolicy(AdPolicy::None);
        Input::reset();
        // Past the first frames' set-up, so that what follows is the level's steady frame.
        for (int i = 0; i < 120; ++i) step();
    }

    void step() {
        Input::beginFrame();
        engine.step(kFrame);
        keepScene();
    }

    /// A level that ends (or reloads) mid-run is started again so every frame measures the level.
    void keepScene() {
        if (SceneManager::activeScene().name != scene_) engine.scenes().loadNow(scene_);
    }

    Engine engine;
    std::string error;

private:
    std::string scene_;
};

void BM_HeadlessFrames(benchmark::State& state, const std::string& scene) {
    HeadlessScene run(scene);
    if (!run.error.empty()) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    if (const char* trace = std::getenv("TENACTS_TRACE_ALLOCATIONS"))
        bench::traceAllocations(std::atoi(trace));
    const long allocationsBefore = bench::allocationCount();
    const auto timed = Clock::now();
    for (auto _ : state) run.step();
    const double frame = secondsSince(timed) / static_cast<double>(state.iterations());
    const double frames = static_cast<double>(state.iterations());
    state.counters["heap_allocations_per_frame"] =
        static_cast<double>(bench::allocationCount() - allocationsBefore) / frames;

    // Box2D's share, measured apart: the world's stopwatch reads the clock around each of its calls into
    // Box2D, which the timed frames above must not pay for.
    PhysicsWorld& world = PhysicsWorld::of(run.engine);
    world.setMeasuring(true);
    world.takeBox2DWork();
    constexpr int kMeasured = 3000;
    for (int i = 0; i < kMeasured; ++i) run.step();
    const PhysicsWorld::Box2DWork work = world.takeBox2DWork();
    const double box2d = (work.seconds - static_cast<double>(work.calls) * clockReadSeconds()) / kMeasured;
    world.setMeasuring(false);
    state.counters["box2d_us_per_frame"] = box2d * 1e6;
    state.counters["frame_us"] = frame * 1e6;
    state.counters["frame_over_box2d"] = frame / box2d;
    state.counters["box2d_calls_per_frame"] = static_cast<double>(work.calls) / kMeasured;
    state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakMegabytes();
}

/// The desktop's own turn (DesktopFrame, the body of the window's loop) without a window: one fixed frame
/// per turn, drawing into an offscreen software renderer, against the headless frame of the same scene.
/// Timed twice: back to back, the picture composed (the draw list built at the engine's drawing moment and
/// the front end's overlay) but not rasterised, as on a device whose graphics processor draws the list (the
/// goal's figure, fed from an empty event list); and with the list drawn into the software renderer between
/// the turns, whose pixel work empties the caches the next turn starts from. How the desktop's frame is
/// measured: the scene as it plays, or with its in-level menu open, as the desktop opens it when its window
/// goes to the background (the interface's menu navigation then runs with a panel open every frame).
enum class DesktopState { Playing, InLevelMenu };

void BM_DesktopFrames(benchmark::State& state, const std::string& scene, DesktopState desktopState) {
    HeadlessScene run(scene);
    if (!run.error.empty()) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    constexpr int kWidth = 1280;
    constexpr int kHeight = 720;
    DesktopOffscreen offscreen(kWidth, kHeight);
    // The window's event queue, polled every turn as the desktop polls it (empty here).
    if (!offscreen.renderer() || SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const bool ttf = TTF_Init() == 0;
    {
        DesktopEventQueue events;
        DesktopFrame frame(run.engine, {offscreen.renderer(), nullptr}, Controls::defaults(), {}, nullptr);
        using Picture = DesktopFrame::Picture;
        NoEvents noEvents;
        auto turnFrom = [&](DesktopEvents& from, Picture picture) {
            frame.runSteps(from, 1, picture);
            run.keepScene();
        };
        auto turn = [&](Picture picture) { turnFrom(events, picture); };

        if (desktopState == DesktopState::InLevelMenu) {
            // Away and back: the desktop presses Menu for the one frame it steps in the background.
            for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
                SDL_Event e{};
                e.type = SDL_WINDOWEVENT;
                e.window.event = what;
                SDL_PushEvent(&e);
                turn(Picture::Composed);
            }
            // A key press puts the keyboard focus on the menu's first button, as a player with keys or a pad
            // has it.
            for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
                SDL_Event e{};
                e.type = type;
                e.key.keysym.scancode = SDL_SCANCODE_DOWN;
                SDL_PushEvent(&e);
                turn(Picture::Composed);
            }
            if (!ModalPanel::anyOpen()) {
                state.SkipWithError("the in-level menu did not open");
                return;
            }
        }
        // One drawn turn first: it fills what the builder and the renderers keep between frames, a cost
        // the desktop pays once, not per frame (the timed loop runs only a few dozen frames).
        turn(Picture::Drawn);

        double coldSeconds = 0.0;
        double drawSeconds = 0.0;
        for (auto _ : state) {
            const auto start = Clock::now();
            turn(Picture::Composed);
            const auto drawn = Clock::now();
            coldSeconds += std::chrono::duration<double>(drawn - start).count();
            frame.drawComposed();
            drawSeconds += secondsSince(drawn);
        }

        // Back to back, the list left to a rasteriser that is not this processor. The turns drawn above
        // swept the caches with their pixels; a tenth of the turns first, untimed, so the timed ones are as
        // warm as the headless frames they are set against.
        constexpr int kSteps = 3000;
        for (int i = 0; i < kSteps / 10; ++i) turn(Picture::Composed);
        const long allocationsBefore = bench::allocationCount();
        auto start = Clock::now();
        for (int i = 0; i < kSteps; ++i) turn(Picture::Composed);
        const double warm = secondsSince(start) / kSteps;
        state.counters["desktop_heap_allocations_per_frame"] =
            static_cast<double>(bench::allocationCount() - allocationsBefore) / kSteps;

        // The same turns with no queue to poll, as a browser build runs them: the window system's read
        // costs more than its own time, as what it leaves in the caches and predictors slows the turn
        // after it, so taking only its time out (below) still counts part of it as the engine's.
        for (int i = 0; i < kSteps / 10; ++i) turnFrom(noEvents, Picture::Composed);
        start = Clock::now();
        for (int i = 0; i < kSteps; ++i) turnFrom(noEvents, Picture::Composed);
        const double unpolled = secondsSince(start) / kSteps;

        // The window system's part of each turn: reading its (empty) event queue, once a turn as the turn
        // reads it. Timed apart, back to back, rather than by a clock around each read inside the turns,
        // which would add two clock reads to every turn it is taken out of.
        SDL_Event none;
        start = Clock::now();
        for (int i = 0; i < kSteps; ++i) benchmark::DoNotOptimize(events.next(none));
        const double eventRead = secondsSince(start) / kSteps;

        // The headless step of the same scene, in the same process, for the ratio (the drawing moment
        // handed back first: the headless run has none).
        run.engine.setRenderer({});
        start = Clock::now();
        for (int i = 0; i < kSteps; ++i) run.step();
        const double headless = secondsSince(start) / kSteps;
        // The headless front end's whole frame, as HeadlessRun runs it: around the step it also runs the
        // menus' keys and the services' clocks, as the desktop's turn does (its report and script player
        // left out). The goal sets the desktop's turn against this: the same work on both sides, so the
        // ratio is what the desktop adds.
        UiInput ui;
        ui.setWindowSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        start = Clock::now();
        for (int i = 0; i < kSteps; ++i) {
            Input::beginFrame();
            ui.update(kFrame);
            run.engine.step(kFrame);
            AdvertisingService::shared().tick(kFrame);
            PreferencesStore::shared().tick(kFrame);
            run.keepScene();
        }
        const double headlessFrame = secondsSince(start) / kSteps;

        const double frames = static_cast<double>(state.iterations());
        const double cold = coldSeconds / frames;
        state.counters["desktop_step_us"] = warm * 1e6;
        state.counters["headless_step_us"] = headless * 1e6;
        state.counters["desktop_over_headless"] = warm / headless;
        // The turn less the event read's own time, against the bare step and against the headless frame
        // (the goal's figure until the unpolled turn below replaced it).
        state.counters["event_read_us"] = eventRead * 1e6;
        state.counters["engine_turn_over_headless"] = (warm - eventRead) / headless;
        state.counters["headless_frame_us"] = headlessFrame * 1e6;
        state.counters["engine_turn_over_headless_frame"] = (warm - eventRead) / headlessFrame;
        // The goal's figure: the turn without the window system's poll against the headless front end's
        // whole frame.
        state.counters["unpolled_turn_us"] = unpolled * 1e6;
        state.counters["unpolled_turn_over_headless_frame"] = unpolled / headlessFrame;
        state.counters["desktop_step_after_pixels_us"] = cold * 1e6;
        state.counters["after_pixels_over_headless"] = cold / headless;
        state.counters["pixels_us"] = drawSeconds / frames * 1e6;
    }
    if (ttf) TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

/// The draw list alone, built again and again from one frame of the scene (what the desktop step adds when
/// nothing changed: the builder is told of changes, so this is its floor).
void BM_DrawListBuild(benchmark::State& state, const std::string& scene) {
    HeadlessScene run(scene);
    if (!run.error.empty()) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    DrawListBuilder builder;
    DrawList list;
    for (auto _ : state) {
        builder.build(list, {1280.0f, 720.0f});
        benchmark::DoNotOptimize(list.world.data());
    }
    state.counters["world_commands"] = static_cast<double>(list.world.size());
    state.counters["ui_commands"] = static_cast<double>(list.ui.size());
}

/// The draw list after each step of the scene: what it costs when the level runs (platforms, the character,
/// its animation, hazards), timed alone. The steps between builds are not timed.
void BM_DrawListAfterStep(benchmark::State& state, const std::string& scene) {
    HeadlessScene run(scene);
    if (!run.error.empty()) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    DrawListBuilder builder;
    DrawList list;
    builder.build(list, {1280.0f, 720.0f});
    for (auto _ : state) {
        run.step();
        const auto start = Clock::now();
        builder.build(list, {1280.0f, 720.0f});
        state.SetIterationTime(secondsSince(start));
        benchmark::DoNotOptimize(list.world.data());
    }
    state.counters["world_commands"] = static_cast<double>(list.world.size());
}

/// Wall seconds of one run of the game's executable with `args`.
double runOnce(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(TENACTS_EXE));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, TENACTS_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return -1.0;
    int status = 0;
    waitpid(pid, &status, 0);
    return secondsSince(start);
}

/// The process from its start to the end of a one-frame headless run of a level (its first frame, its
/// report and its exit: an upper bound of the start to the first frame), and the in-process parts of it.
void BM_StartUp(benchmark::State& state) {
    const std::string dataDir = (std::filesystem::temp_directory_path() / "tenacts-start-bench").string();
    const std::vector<std::string> args = {"--headless", "--scene",    "mission 1", "--seconds",
                                           "0.0167",     "--data-dir", dataDir};
    std::vector<double> runs;
    for (auto _ : state) {
        const double s = runOnce(args);
        if (s < 0.0) {
            state.SkipWithError("cannot start the game's executable");
            return;
        }
        runs.push_back(s);
    }
    std::sort(runs.begin(), runs.end());
    state.counters["process_ms_median"] = runs[runs.size() / 2] * 1e3;

    // What the clip library costs when it is filled, apart.
    const auto start = Clock::now();
    AudioClipLibrary library;
    library.loadFile(AudioClipLibrary::bundledManifest());
    state.counters["clip_library_ms"] = secondsSince(start) * 1e3;
}
BENCHMARK(BM_StartUp)->Iterations(15)->Unit(benchmark::kMillisecond);

/// The build list's scenes, then the other bundled scenes (the rooms the levels share pieces with).
std::vector<std::string> benchedScenes() {
    std::vector<SceneProblem> problems;
    SceneLibrary library(TENACTS_ASSETS_DIR);
    std::vector<std::string> scenes = library.readBuildList(problems);
    std::vector<std::string> others;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TENACTS_ASSETS_DIR) / "scenes", ec)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".json" || name == "scenes") continue;
        if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) others.push_back(name);
    }
    std::sort(others.begin(), others.end());
    scenes.insert(scenes.end(), others.begin(), others.end());
    return scenes;
}

int registerScenes() {
    GameSetup::registerComponents();
    const std::vector<std::string> scenes = benchedScenes();
    for (const std::string& scene : scenes) {
        benchmark::RegisterBenchmark(("BM_HeadlessFrames/" + scene).c_str(), BM_HeadlessFrames, scene)
            ->MinTime(2.0);
    }
    for (const std::string& scene : scenes) {
        benchmark::RegisterBenchmark(("BM_DrawListBuild/" + scene).c_str(), BM_DrawListBuild, scene);
    }
    for (const std::string& scene : scenes) {
        benchmark::RegisterBenchmark(("BM_DrawListAfterStep/" + scene).c_str(), BM_DrawListAfterStep, scene)
            ->UseManualTime();
    }
    for (const std::string& scene : scenes) {
        benchmark::RegisterBenchmark(("BM_DesktopFrames/" + scene).c_str(), BM_DesktopFrames, scene,
                                     DesktopState::Playing)
            ->MinTime(1.0);
    }
    benchmark::RegisterBenchmark("BM_DesktopFrames/mission 1/in-level menu", BM_DesktopFrames, "mission 1",
                                 DesktopState::InLevelMenu)
        ->MinTime(1.0);
    return 0;
}
const int registered = registerScenes();

}  // namespace
}  // namespace tenacts
