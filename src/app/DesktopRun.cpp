// SPDX-License-Identifier: MIT
// The desktop front end: an SDL window, its sound and its controls file around the desktop's turns
// (DesktopFrame), which step the same fixed frames as the headless run, so that what is played here
// replays frame for frame without a window.
#include "app/DesktopRun.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/DesktopEventQueue.h"
#include "app/DesktopFrame.h"
#include "app/GameSetup.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/sdl/SdlAudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SafeText.h"
#include "platform/input/Controls.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/AdvertisingService.h"
#include "platform/services/PreferencesStore.h"
#include "platform/services/QuitRequest.h"

namespace tenacts {
namespace {

/// Window pixels at start.
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 180;
/// Milliseconds to sleep between turns while in the background.
constexpr int kBackgroundWaitMs = 100;
constexpr const char* kControlsFileName = "controls.json";

/// Keeps the sound library's own complaints (a machine without a sound device prints several lines of
/// them) off the terminal while the device opens; the game says it in one line instead.
class QuietStderr {
public:
    QuietStderr() : saved_(::dup(STDERR_FILENO)) {
        const int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && devnull >= 0) ::dup2(devnull, STDERR_FILENO);
        if (devnull >= 0) ::close(devnull);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

/// A folder of its own for a screenshot or a replay without --data-dir: the player's save stays untouched.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tenacts-shot-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Sends the game's log to stderr for --log.
class LogToStream {
public:
    LogToStream(bool on, std::ostream& out) {
        if (on) handle_ = Log::addSink([&out](std::string_view line) { out << line << '\n' << std::flush; });
    }
    ~LogToStream() {
        if (handle_) Log::removeSink(*handle_);
    }
    LogToStream(const LogToStream&) = delete;
    LogToStream& operator=(const LogToStream&) = delete;

private:
    std::optional<int> handle_;
};

/// SDL, SDL_ttf and the window's renderer, released in the right order whatever happens.
struct SdlContext {
    bool video = false;
    bool ttf = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    SdlContext() = default;
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;
    ~SdlContext() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (ttf) TTF_Quit();
        if (video) SDL_Quit();
    }
};

class DesktopGame {
public:
    DesktopGame(const LaunchOptions& options, std::ostream& err)
        : options_(options),
          err_(err),
          log_(options.log, err),
          screenshot_(options.screenshot.has_value()),
          playback_(options.input.has_value()) {}
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    ExitCode run();

private:
    ExitCode start();
    bool openWindow();
    Controls loadControls();
    void openAudio();
    void setUpAdvertising();
    ExitCode playInteractive();
    ExitCode playScreenshot();
    bool saveScreenshot(const std::filesystem::path& file);
    bool saveRecording(const std::filesystem::path& file);

    LaunchOptions options_;
    std::ostream& err_;
    LogToStream log_;
    const bool screenshot_;
    /// --input: the window shows a script or recording play, frame for frame as a headless run would.
    const bool playback_;
    std::optional<InputScript> script_;
    std::string playbackNotice_;
    /// Set when the data folder cannot be written: the player is told on screen for the whole run.
    std::string notSaved_;
    std::optional<TemporaryFolder> temporaryData_;

    Engine engine_;
    SdlContext sdl_;
    std::unique_ptr<SdlAudioOutput> audio_;
    std::optional<DesktopFrame> frame_;
    DesktopEventQueue events_;
    bool vsync_ = false;
};

ExitCode DesktopGame::run() {
    ExitCode code = start();
    if (code != ExitCode::Ok) return code;
    code = screenshot_ ? playScreenshot() : playInteractive();
    GameSetup::shutdown();
    if (options_.record && !saveRecording(*options_.record) && code == ExitCode::Ok)
        code = ExitCode::DataDirUnusable;
    frame_.reset();
    audio_.reset();
    return code;
}

ExitCode DesktopGame::start() {
    if (playback_) {
        auto parsed = InputScript::load(*options_.input, DesktopFrame::kFrameTime);
        if (!parsed.script) {
            err_ << "tenacts: " << parsed.error << "\n";
            return ExitCode::BadInputFile;
        }
        script_ = std::move(parsed.script);
        // Said to someone watching; a screenshot is taken with no one there.
        if (!screenshot_)
            playbackNotice_ = "Playing " + safeText(options_.input->filename().string()) + " (Esc stops)";
    }
    // Neither a screenshot nor a replay is the player's own play: without --data-dir they start from an
    // empty store, as a headless run with a fresh folder does, and leave the player's save as it was.
    if ((screenshot_ || playback_) && !options_.dataDir) {
        temporaryData_.emplace();
        if (temporaryData_->path().empty()) {
            err_ << "tenacts: no temporary folder for the run's preferences\n";
            return ExitCode::DataDirUnusable;
        }
        options_.dataDir = temporaryData_->path();
    }
    // A screenshot run is a test harness and a playback is a replay: neither opens anything outside itself.
    AddressOpener::setMode(screenshot_ || playback_ ? AddressOpener::Mode::Record
                                                    : AddressOpener::Mode::Launch);
    setUpAdvertising();
    Input::reset();
    QuitRequest::clear();

    if (auto failed = GameSetup::prepare(engine_, options_, err_, &notSaved_)) return *failed;
    if (!notSaved_.empty()) err_ << "tenacts: " << notSaved_ << "\n";
    const std::string first = GameSetup::startScene(engine_, options_);
    if (auto failed = GameSetup::loadStartScene(engine_, options_, first, err_)) return *failed;
    if (!openWindow()) return ExitCode::DisplayFailed;

    Controls controls = loadControls();
    if (!screenshot_) openAudio();
    DesktopFrame::Setup setup;
    setup.screenshot = screenshot_;
    setup.script = script_ ? &*script_ : nullptr;
    setup.record = options_.record.has_value();
    setup.fullscreen = options_.fullscreen && !screenshot_;
    setup.playbackNotice = playbackNotice_;
    setup.notSaved = notSaved_;
    frame_.emplace(engine_, DesktopFrame::Target{sdl_.renderer, sdl_.window}, std::move(controls),
                   std::move(setup), audio_.get());
    return ExitCode::Ok;
}

void DesktopGame::setUpAdvertising() {
    AdvertisingService& ads = AdvertisingService::shared();
    if (!playback_) {
        ads.setPolicy(AdvertisingService::policyFromName(options_.ads.empty() ? "house" : options_.ads)
                          .value_or(AdPolicy::House));
        return;
    }
    // As in a headless run, so that the replay takes the same turns: every interstitial is there and every
    // rewarded video is watched, and no card waits for a click.
    ads.reset();
    ads.setPolicy(AdvertisingService::policyFromName(options_.ads.empty() ? "scripted" : options_.ads)
                      .value_or(AdPolicy::Scripted));
    ads.script().interstitialAvailable = true;
    ads.script().rewardedOutcome = true;
}

void DesktopGame::openAudio() {
    {
        QuietStderr quiet;
        audio_ = std::make_unique<SdlAudioOutput>(AudioMixer::shared());
    }
    if (!audio_->isOpen()) err_ << "tenacts: no sound device found: playing without sound\n";
}

bool DesktopGame::openWindow() {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse is the mouse; fingers come as fingers
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, screenshot_ ? "0" : "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err_ << "tenacts: cannot open a window: " << SDL_GetError()
             << "\n(no display available? tenacts --headless plays without one)\n";
        return false;
    }
    sdl_.video = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::write(std::string("GAMEPAD none: ") + SDL_GetError());
    }

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen && !screenshot_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sdl_.window = SDL_CreateWindow("tenacts", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                                   kDefaultHeight, flags);
    if (!sdl_.window) {
        err_ << "tenacts: cannot open a window: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_SetWindowMinimumSize(sdl_.window, kMinimumWidth, kMinimumHeight);
    sdl_.renderer = SDL_CreateRenderer(sdl_.window, -1, screenshot_ ? 0 : SDL_RENDERER_PRESENTVSYNC);
    if (!sdl_.renderer) {
        Log::write(std::string("DESKTOP no accelerated renderer (") + SDL_GetError() +
                   "), drawing in software");
        sdl_.renderer = SDL_CreateRenderer(sdl_.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl_.renderer) {
        err_ << "tenacts: cannot draw in the window: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl_.renderer, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::write(std::string("DESKTOP renderer ") + info.name + (vsync_ ? " with vsync" : ""));
    }

    if (TTF_Init() == 0) {
        sdl_.ttf = true;
    } else {
        Log::write(std::string("TEXT SDL_ttf cannot start: ") + TTF_GetError());
    }
    return true;
}

Controls DesktopGame::loadControls() {
    const std::filesystem::path prefs = PreferencesStore::shared().file();
    Controls controls = Controls::defaults();
    if (!prefs.empty()) {
        // Beside the preferences, never inside them: remapping keys must not touch the player's progress.
        const std::filesystem::path file = prefs.parent_path() / kControlsFileName;
        std::vector<std::string> problems;
        controls = Controls::load(file, problems);
        std::error_code ec;
        for (const std::string& problem : problems) {
            err_ << "tenacts: " << problem << "\n";
            Log::write("CONTROLS " + problem);
        }
        if (problems.empty() && !screenshot_ && !std::filesystem::exists(file, ec)) {
            // Written once so that players find a file to edit.
            controls.save(file);
        }
    }
    Controls::setCurrent(controls);
    return controls;
}

ExitCode DesktopGame::playInteractive() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const DesktopFrame::Turn turn = frame_->run(events_, static_cast<double>(now - last) / frequency);
        last = now;
        if (!turn.running) return ExitCode::Ok;
        if (turn.drawn) SDL_RenderPresent(sdl_.renderer);
        if (turn.idle) {
            SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
        } else if (turn.steps == 0 && !vsync_) {
            SDL_Delay(1);
        }
    }
}

ExitCode DesktopGame::playScreenshot() {
    // No waiting for real time: the frames are stepped back to back and only the last is drawn.
    for (long f = 1; f <= options_.frames; ++f)
        frame_->runSteps(events_, 1,
                         f == options_.frames ? DesktopFrame::Picture::Drawn : DesktopFrame::Picture::None);
    const bool saved = saveScreenshot(*options_.screenshot);
    SDL_RenderPresent(sdl_.renderer);
    return saved ? ExitCode::Ok : ExitCode::DataDirUnusable;
}

bool DesktopGame::saveScreenshot(const std::filesystem::path& file) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(sdl_.renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    bool ok =
        shot &&
        SDL_RenderReadPixels(sdl_.renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, file.c_str()) == 0;
    if (!ok)
        err_ << "tenacts: cannot write the screenshot '" << file.string() << "': " << SDL_GetError() << "\n";
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

bool DesktopGame::saveRecording(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << frame_->recorder()->script().toText(DesktopFrame::kFrameTime);
    out.close();
    if (!out) {
        err_ << "tenacts: the recording cannot be written to '" << file.string() << "'\n";
        return false;
    }
    return true;
}

}  // namespace

ExitCode runDesktop(const LaunchOptions& options, std::ostream& err) {
    DesktopGame game(options, err);
    return game.run();
}

}  // namespace tenacts
