// SPDX-License-Identifier: MIT
// The desktop front end: an SDL window and its devices around the same fixed-step frame loop as the
// headless run, so that what is played here replays frame for frame without a window.
#include "app/DesktopRun.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/sdl/SdlAudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SafeText.h"
#include "platform/input/Controls.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/sdl/SdlInputDevices.h"
#include "platform/kit/GameFlowManager.h"
#include "platform/kit/LevelLoader.h"
#include "platform/kit/PlayerInput.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Guides.h"
#include "platform/render/sdl/HouseCardView.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/render/sdl/SdlTextCache.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/AdvertisingService.h"
#include "platform/services/PreferencesStore.h"
#include "platform/services/QuitRequest.h"
#include "platform/ui/UiInput.h"

namespace tenacts {
namespace {

/// Seconds of game time per frame: the headless run's, so recordings replay exactly.
constexpr float kFrameTime = 1.0f / 60.0f;
/// Frames stepped at most before one is drawn; a longer stall is dropped rather than raced through.
constexpr int kMaxStepsPerDraw = 5;
/// Window pixels at start.
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 180;
/// The picture is always 16:9 (bars fill the rest), so every player sees the same slice of a level.
constexpr double kAspect = 16.0 / 9.0;
/// Real seconds one loop may account for (a debugger stop, a dragged window).
constexpr double kLongestFrame = 0.25;
/// Real frame times this close to the fixed step count as exactly one step, so vsync jitter at 60 Hz
/// never doubles or skips a frame.
constexpr double kSnapToStep = 0.0005;
/// Milliseconds to sleep between loops while in the background.
constexpr int kBackgroundWaitMs = 100;
/// Stepped frames between clearing the mixer's record of sounds, which only headless reports read.
constexpr long kForgetSoundsEvery = 600;
constexpr const char* kControlsFileName = "controls.json";
/// Pixels: the notice strips along the bottom of the picture (a script playing, progress not saved), out
/// of the way of the level's clock and rank at the top.
constexpr float kNoticeHeight = 26.0f;
constexpr float kNoticeText = 16.0f;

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

/// The largest 16:9 rectangle centred in an output of w x h pixels.
SDL_Rect letterbox(int w, int h) {
    int vw = w;
    int vh = static_cast<int>(std::lround(w / kAspect));
    if (vh > h) {
        vh = h;
        vw = static_cast<int>(std::lround(h * kAspect));
    }
    vw = std::max(vw, 1);
    vh = std::max(vh, 1);
    return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

bool isPointerPress(const SDL_Event& e) {
    if (e.type == SDL_FINGERDOWN) return true;
    return e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID &&
           e.button.button == SDL_BUTTON_LEFT;
}

class DesktopGame {
public:
    DesktopGame(const LaunchOptions& options, std::ostream& err)
        : options_(options),
          err_(err),
          log_(options.log, err),
          screenshot_(options.screenshot.has_value()),
          playback_(options.input.has_value()) {}
    ~DesktopGame() { engine_.setRenderer({}); }
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    ExitCode run();
    /// One turn of the window's loop: events, the frames that are due, the picture. The whole body of
    /// the loop, so that a host which calls it once per display frame (a browser) plays the same game.
    void runFrame();
    bool running() const { return running_; }

private:
    ExitCode start();
    bool openWindow();
    void loadControls();
    void openAudio();
    void setUpAdvertising();
    ExitCode playInteractive();
    ExitCode playScreenshot();
    void sceneLoaded();

    void pollEvents();
    void handle(const SDL_Event& e);
    void windowEvent(const SDL_WindowEvent& e);
    void focusLost();
    void focusGained();
    void cardKeys();
    void choose(HouseCardView::Choice choice);

    int stepsDue(double realSeconds);
    void stepFrame(bool drawAfter);
    void engineDrawing();
    void updateViewport();
    void rebuildList();
    void drawFrame();
    void drawNotices(Vec2 size);
    bool saveScreenshot(const std::filesystem::path& file);
    bool saveRecording(const std::filesystem::path& file);

    LaunchOptions options_;
    std::ostream& err_;
    LogToStream log_;
    const bool screenshot_;
    /// --input: the window shows a script or recording play, frame for frame as a headless run would.
    const bool playback_;
    std::optional<InputScript> script_;
    std::optional<InputScriptPlayer> scriptPlayer_;
    std::string playbackNotice_;
    /// Set when the data folder cannot be written: the player is told on screen for the whole run.
    std::string notSaved_;
    std::optional<TemporaryFolder> temporaryData_;

    Engine engine_;
    /// Owns the front end's subscriptions to engine events.
    Object listener_;
    /// The character's input of the running scene, refreshed at each scene load.
    Ref<PlayerInput> playerInput_;
    SdlContext sdl_;
    std::unique_ptr<SdlTextCache> text_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudioOutput> audio_;
    UiInput ui_;
    std::unique_ptr<SdlInputDevices> devices_;
    std::optional<InputRecorder> recorder_;

    DrawListBuilder builder_;
    DrawList list_;
    std::vector<DrawCommand> overlay_;
    bool haveList_ = false;
    bool drawThisStep_ = false;

    SDL_Rect viewport_{0, 0, kDefaultWidth, kDefaultHeight};
    bool vsync_ = false;
    bool running_ = true;
    bool focused_ = true;
    bool minimized_ = false;
    bool fullscreen_ = false;
    bool guides_ = false;
    /// The window went to the background during play: press Menu for one frame so the game opens its
    /// in-level menu, and the player comes back to it rather than straight into play.
    bool menuPending_ = false;
    bool cardUp_ = false;
    double accumulator_ = 0.0;
    long frame_ = 0;
    double counterFrequency_ = 1.0;
    Uint64 lastCounter_ = 0;
};

ExitCode DesktopGame::run() {
    ExitCode code = start();
    if (code != ExitCode::Ok) return code;
    code = screenshot_ ? playScreenshot() : playInteractive();
    GameSetup::shutdown();
    if (options_.record && !saveRecording(*options_.record) && code == ExitCode::Ok)
        code = ExitCode::DataDirUnusable;
    audio_.reset();
    return code;
}

ExitCode DesktopGame::start() {
    if (playback_) {
        auto parsed = InputScript::load(*options_.input, kFrameTime);
        if (!parsed.script) {
            err_ << "tenacts: " << parsed.error << "\n";
            return ExitCode::BadInputFile;
        }
        script_ = std::move(parsed.script);
        scriptPlayer_.emplace(*script_);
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
    engine_.scenes().loaded.add(listener_, [this] { sceneLoaded(); });
    const std::string first = GameSetup::startScene(engine_, options_);
    if (auto failed = GameSetup::loadStartScene(engine_, options_, first, err_)) return *failed;
    if (!openWindow()) return ExitCode::DisplayFailed;

    loadControls();
    if (!screenshot_) openAudio();
    if (options_.record) recorder_.emplace();
    engine_.setRenderer([this] { engineDrawing(); });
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

void DesktopGame::sceneLoaded() {
    playerInput_ = engine_.findFirst<PlayerInput>();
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
    fullscreen_ = options_.fullscreen && !screenshot_;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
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
    text_ = std::make_unique<SdlTextCache>(sdl_.renderer);
    renderer_ = std::make_unique<SdlRenderer>(sdl_.renderer, text_.get());
    return true;
}

void DesktopGame::loadControls() {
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
    devices_ = std::make_unique<SdlInputDevices>(std::move(controls), ui_);
}

ExitCode DesktopGame::playInteractive() {
    counterFrequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = SDL_GetPerformanceCounter();
    while (running_) runFrame();
    return ExitCode::Ok;
}

void DesktopGame::runFrame() {
    pollEvents();
    if (!running_) return;
    updateViewport();
    cardKeys();

    const Uint64 now = SDL_GetPerformanceCounter();
    const int steps = stepsDue(static_cast<double>(now - lastCounter_) / counterFrequency_);
    lastCounter_ = now;
    for (int i = 0; i < steps; ++i) stepFrame(i == steps - 1);
    // The main menu's Quit: leave as the window's close button does (the store is saved on the way out).
    if (QuitRequest::asked()) {
        running_ = false;
        return;
    }

    if (!minimized_) {
        drawFrame();
        SDL_RenderPresent(sdl_.renderer);
    }
    if (!focused_ && !menuPending_) {
        SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
    } else if (steps == 0 && !vsync_) {
        SDL_Delay(1);
    }
}

ExitCode DesktopGame::playScreenshot() {
    // No waiting for real time: the frames are stepped back to back and only the last is drawn.
    for (long f = 1; f <= options_.frames; ++f) {
        pollEvents();
        updateViewport();
        cardKeys();
        stepFrame(f == options_.frames);
    }
    drawFrame();
    const bool saved = saveScreenshot(*options_.screenshot);
    SDL_RenderPresent(sdl_.renderer);
    return saved ? ExitCode::Ok : ExitCode::DataDirUnusable;
}

void DesktopGame::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void DesktopGame::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            return;
        case SDL_WINDOWEVENT:
            windowEvent(e.window);
            return;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            focusLost();
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            focusGained();
            return;
        case SDL_RENDER_DEVICE_RESET:
            // Every texture went with the device: start the text over.
            renderer_.reset();
            text_ = std::make_unique<SdlTextCache>(sdl_.renderer);
            renderer_ = std::make_unique<SdlRenderer>(sdl_.renderer, text_.get());
            return;
        case SDL_KEYDOWN:
            if (playback_ && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
                Log::write("DESKTOP playback stopped at frame " + std::to_string(frame_));
                running_ = false;
                return;
            }
            if (!e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F1) {
                guides_ = !guides_;
                Guides::setDebugEnabled(guides_);
                haveList_ = false;
            } else if (!e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11 && !screenshot_) {
                fullscreen_ = !fullscreen_;
                SDL_SetWindowFullscreen(sdl_.window, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            }
            break;
        default:
            break;
    }
    // A script is playing: the player's keys, pads and clicks would make it another run.
    if (playback_) return;
    // While a card is up, a press anywhere belongs to it and nothing under it.
    const std::optional<AdCard>& card = AdvertisingService::shared().currentCard();
    if (card && isPointerPress(e)) {
        if (const std::optional<Vec2> pixel = devices_->pointerPixel(e)) {
            choose(HouseCardView::click(
                *card, {static_cast<float>(viewport_.w), static_cast<float>(viewport_.h)}, *pixel));
        }
        return;
    }
    devices_->handle(e);
}

void DesktopGame::windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focusLost();
            return;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimized_ = true;
            focusLost();
            return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            minimized_ = false;
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            minimized_ = false;
            focusGained();
            return;
        default:
            return;
    }
}

void DesktopGame::focusLost() {
    // A screenshot run has no player to leave: it must come out the same whatever the window manager does.
    if (!focused_ || screenshot_) return;
    focused_ = false;
    devices_->releaseAll();
    if (audio_) audio_->setMuted(true);
    // The player may never come back (a log-out, a killed session): save now.
    PreferencesStore::shared().flush();
    const GameFlowManager* flow = GameFlowManager::instance();
    // A playing script is paused by the missing frames alone; a menu press would change the run.
    if (!playback_ && flow && !flow->isPaused() && !AdvertisingService::shared().isShowing())
        menuPending_ = true;
    Log::write("DESKTOP in the background at frame " + std::to_string(frame_) + ": paused");
}

void DesktopGame::focusGained() {
    if (focused_) return;
    focused_ = true;
    // Back before a frame was stepped (window managers blink the focus while mapping a window): the
    // player never left, so the menu stays shut.
    menuPending_ = false;
    if (audio_) audio_->setMuted(false);
    accumulator_ = 0.0;
    Log::write("DESKTOP in the foreground at frame " + std::to_string(frame_));
}

void DesktopGame::cardKeys() {
    const std::vector<Action> presses = devices_->takePresses();
    const std::optional<AdCard>& card = AdvertisingService::shared().currentCard();
    if (!card) return;
    for (Action a : presses) {
        const HouseCardView::Choice choice = HouseCardView::key(*card, a);
        if (choice != HouseCardView::Choice::None) {
            choose(choice);
            return;
        }
    }
}

void DesktopGame::choose(HouseCardView::Choice choice) {
    AdvertisingService& ads = AdvertisingService::shared();
    bool done = false;
    if (choice == HouseCardView::Choice::Close) done = ads.close();
    if (choice == HouseCardView::Choice::Skip) done = ads.skip();
    // Its handler runs now, between two frames, as it would on the tick after the frame that asked for it
    // in a run without cards.
    if (done) ads.tick(0.0);
}

int DesktopGame::stepsDue(double realSeconds) {
    if (!focused_) {
        accumulator_ = 0.0;
        return menuPending_ ? 1 : 0;
    }
    double dt = std::min(std::max(realSeconds, 0.0), kLongestFrame);
    if (std::abs(dt - kFrameTime) < kSnapToStep) dt = kFrameTime;
    accumulator_ += dt;
    const int due = static_cast<int>(accumulator_ / kFrameTime);
    if (due > kMaxStepsPerDraw) {
        accumulator_ = 0.0;
        return kMaxStepsPerDraw;
    }
    accumulator_ -= due * static_cast<double>(kFrameTime);
    return due;
}

void DesktopGame::stepFrame(bool drawAfter) {
    AdvertisingService& ads = AdvertisingService::shared();
    if (ads.isShowing()) {
        // Play waits under the card; only the card's own clock and the store's run.
        if (!cardUp_) devices_->releaseAll();
        cardUp_ = true;
        ads.tick(kFrameTime);
        PreferencesStore::shared().tick(kFrameTime);
        return;
    }
    cardUp_ = false;

    // The same order as the headless run: input, the frame, the services.
    Input::beginFrame();
    if (scriptPlayer_) {
        scriptPlayer_->applyFrame(frame_);
    } else {
        devices_->apply(recorder_.has_value());
    }
    if (menuPending_) {
        Input::setHeld(Action::Menu, true);
        menuPending_ = false;
    }
    if (recorder_) recorder_->captureFrame(frame_);
    ui_.update(kFrameTime);
    drawThisStep_ = drawAfter;
    engine_.step(kFrameTime);
    drawThisStep_ = false;
    // Debug lines of frames that were stepped but not drawn would pile onto the next drawn one.
    if (guides_ && !drawAfter) Guides::takeDebugShapes();
    ads.tick(kFrameTime);
    PreferencesStore::shared().tick(kFrameTime);
    ++frame_;
    if (frame_ % kForgetSoundsEvery == 0) AudioMixer::shared().clearPlayed();
}

void DesktopGame::engineDrawing() {
    // Called by the engine at its drawing moment: after the late update, before end-of-frame routines
    // and destruction, so the picture is the frame the scripts just made.
    if (!drawThisStep_) return;
    rebuildList();
}

void DesktopGame::rebuildList() {
    const Vec2 size{static_cast<float>(viewport_.w), static_cast<float>(viewport_.h)};
    builder_.build(list_, size, guides_);
    list_.overlayAlpha = LevelLoader::currentFadeAlpha();
    list_.overlayColor = Color::black();
    haveList_ = true;
}

void DesktopGame::updateViewport() {
    int outW = 0;
    int outH = 0;
    int winW = 0;
    int winH = 0;
    SDL_GetRendererOutputSize(sdl_.renderer, &outW, &outH);
    SDL_GetWindowSize(sdl_.window, &winW, &winH);
    if (outW <= 0 || outH <= 0 || winW <= 0 || winH <= 0) return;
    const SDL_Rect fitted = letterbox(outW, outH);
    if (fitted.w != viewport_.w || fitted.h != viewport_.h) haveList_ = false;
    viewport_ = fitted;
    const Rect area{{static_cast<float>(fitted.x), static_cast<float>(fitted.y)},
                    {static_cast<float>(fitted.w), static_cast<float>(fitted.h)}};
    devices_->setViewport(area, {static_cast<float>(outW) / winW, static_cast<float>(outH) / winH},
                          {static_cast<float>(winW), static_cast<float>(winH)});
    // On-screen buttons only where there is someone to steer, and never over a card.
    devices_->setTouchButtonsWanted(!playback_ && !AdvertisingService::shared().isShowing() &&
                                    playerInput_.get() != nullptr);
}

void DesktopGame::drawFrame() {
    // A resize or the guides switch between two steps: the frame on screen is laid out again now.
    if (!haveList_) rebuildList();
    SDL_RenderSetViewport(sdl_.renderer, nullptr);
    SDL_RenderSetClipRect(sdl_.renderer, nullptr);
    SDL_SetRenderDrawColor(sdl_.renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl_.renderer);
    SDL_RenderSetViewport(sdl_.renderer, &viewport_);
    const SDL_Rect inside{0, 0, viewport_.w, viewport_.h};
    SDL_RenderSetClipRect(sdl_.renderer, &inside);

    renderer_->draw(list_);
    overlay_.clear();
    const Vec2 size{static_cast<float>(viewport_.w), static_cast<float>(viewport_.h)};
    // The card goes over the fade too: it waits for the player, who must be able to see it.
    if (const std::optional<AdCard>& card = AdvertisingService::shared().currentCard()) {
        HouseCardView::draw(*card, size, overlay_);
    } else {
        devices_->touchButtons().draw(overlay_);
    }
    drawNotices(size);
    renderer_->drawCommands(list_, overlay_);

    SDL_RenderSetClipRect(sdl_.renderer, nullptr);
    SDL_RenderSetViewport(sdl_.renderer, nullptr);
    text_->endFrame();
}

void DesktopGame::drawNotices(Vec2 size) {
    float bottom = size.y;
    for (const std::string* text : {&notSaved_, &playbackNotice_}) {
        if (text->empty()) continue;
        DrawCommand strip;
        strip.space = DrawSpace::Screen;
        strip.placement.origin = {size.x * 0.5f, bottom - kNoticeHeight * 0.5f};
        strip.placement.axisY = {0.0f, -1.0f};
        DrawCommand label = strip;
        ShapeDraw box;
        box.size = {size.x, kNoticeHeight};
        box.material.color = Color{0.0f, 0.0f, 0.0f, 0.6f};
        strip.item = box;
        label.item =
            TextDraw{*text, kNoticeText, Color{1.0f, 0.85f, 0.4f, 1.0f}, TextAnchor::MiddleCenter, {}, false};
        overlay_.push_back(std::move(strip));
        overlay_.push_back(std::move(label));
        bottom -= kNoticeHeight;
    }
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
    out << recorder_->script().toText(kFrameTime);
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
