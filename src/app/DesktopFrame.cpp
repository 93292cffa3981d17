// SPDX-License-Identifier: MIT
// One turn of the desktop game: the same fixed-step frames as the headless run, with the window's devices,
// pause on focus loss, the advertisement card and the picture around them.
#include "app/DesktopFrame.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/DesktopEvents.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/sdl/SdlAudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/sdl/SdlInputDevices.h"
#include "platform/kit/GameFlowManager.h"
#include "platform/kit/LevelLoader.h"
#include "platform/kit/PlayerInput.h"
#include "platform/render/Guides.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/render/sdl/SdlTextCache.h"
#include "platform/services/AdvertisingService.h"
#include "platform/services/PreferencesStore.h"
#include "platform/services/QuitRequest.h"

namespace tenacts {
namespace {

/// The picture is always 16:9 (bars fill the rest), so every player sees the same slice of a level.
constexpr double kAspect = 16.0 / 9.0;
/// Real seconds one turn may account for (a debugger stop, a dragged window).
constexpr double kLongestFrame = 0.25;
/// Real frame times this close to the fixed step count as exactly one step, so vsync jitter at 60 Hz
/// never doubles or skips a frame.
constexpr double kSnapToStep = 0.0005;
/// Stepped frames between clearing the mixer's record of sounds, which only headless reports read.
constexpr long kForgetSoundsEvery = 600;
/// Pixels: the notice strips along the bottom of the picture (a script playing, progress not saved), out
/// of the way of the level's clock and rank at the top.
constexpr float kNoticeHeight = 26.0f;
constexpr float kNoticeText = 16.0f;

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

Vec2 sizeOf(const SDL_Rect& r) {
    return {static_cast<float>(r.w), static_cast<float>(r.h)};
}

}  // namespace

DesktopFrame::DesktopFrame(Engine& engine, Target target, Controls controls, Setup setup,
                           SdlAudioOutput* audio)
    : engine_(engine),
      ads_(AdvertisingService::shared()),
      target_(target),
      setup_(std::move(setup)),
      audio_(audio),
      devices_(std::make_unique<SdlInputDevices>(std::move(controls), ui_)),
      fullscreen_(setup_.fullscreen) {
    makeRenderer();
    makeNotices();
    placeNotices(sizeOf(viewport_));
    if (setup_.script) scriptPlayer_.emplace(*setup_.script);
    if (setup_.record) recorder_.emplace();
    // The first scene is loaded before the window opens; later ones are followed as they come.
    playerInput_ = engine_.findFirst<PlayerInput>();
    engine_.scenes().loaded.add(listener_, [this] { playerInput_ = engine_.findFirst<PlayerInput>(); });
    engine_.setRenderer([this] { engineDrawing(); });
}

DesktopFrame::~DesktopFrame() {
    engine_.setRenderer({});
}

void DesktopFrame::makeRenderer() {
    renderer_.reset();
    text_ = std::make_unique<SdlTextCache>(target_.renderer);
    renderer_ = std::make_unique<SdlRenderer>(target_.renderer, text_.get());
}

DesktopFrame::Turn DesktopFrame::run(DesktopEvents& events, double realSeconds, Picture picture) {
    return turn(events, std::nullopt, realSeconds, picture);
}

DesktopFrame::Turn DesktopFrame::runSteps(DesktopEvents& events, int steps, Picture picture) {
    return turn(events, steps, 0.0, picture);
}

DesktopFrame::Turn DesktopFrame::turn(DesktopEvents& events, std::optional<int> steps, double realSeconds,
                                      Picture picture) {
    Turn done;
    SDL_Event e;
    while (events.next(e)) handle(e);
    // A screenshot is stepped to its last frame whatever the window system says.
    if (!running_ && !setup_.screenshot) {
        done.running = false;
        return done;
    }
    if (viewportStale_) updateViewport();
    // On-screen buttons only where there is someone to steer, and never over a card.
    devices_->setTouchButtonsWanted(!setup_.script && !ads_.isShowing() && playerInput_.get() != nullptr);
    cardKeys();

    done.steps = steps ? *steps : stepsDue(realSeconds);
    for (int i = 0; i < done.steps; ++i) stepFrame(picture != Picture::None && i == done.steps - 1);
    // The main menu's Quit: leave as the window's close button does (the store is saved on the way out).
    if (QuitRequest::asked() && !setup_.screenshot) {
        running_ = false;
        done.running = false;
        return done;
    }

    if (picture != Picture::None && (!minimized_ || setup_.screenshot)) {
        compose();
        if (picture == Picture::Drawn) {
            drawComposed();
            done.drawn = true;
        }
    }
    done.idle = !focused_ && !menuPending_;
    return done;
}

void DesktopFrame::handle(const SDL_Event& e) {
    const bool playback = setup_.script != nullptr;
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            return;
        case SDL_WINDOWEVENT:
            // Sizes change only with one (resized, maximised, restored, fullscreen, another display).
            viewportStale_ = true;
            windowEvent(e.window);
            return;
        case SDL_DISPLAYEVENT:
        case SDL_RENDER_TARGETS_RESET:
            viewportStale_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            focusLost();
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            focusGained();
            return;
        case SDL_RENDER_DEVICE_RESET:
            // Every texture went with the device: start the text over.
            makeRenderer();
            viewportStale_ = true;
            return;
        case SDL_KEYDOWN:
            if (playback && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
                Log::write("DESKTOP playback stopped at frame " + std::to_string(frame_));
                running_ = false;
                return;
            }
            if (!e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F1) {
                guides_ = !guides_;
                Guides::setDebugEnabled(guides_);
                haveList_ = false;
            } else if (!e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11 && !setup_.screenshot &&
                       target_.window) {
                fullscreen_ = !fullscreen_;
                viewportStale_ = true;
                SDL_SetWindowFullscreen(target_.window, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            }
            break;
        default:
            break;
    }
    // A script is playing: the player's keys, pads and clicks would make it another run.
    if (playback) return;
    // While a card is up, a press anywhere belongs to it and nothing under it.
    const std::optional<AdCard>& card = ads_.currentCard();
    if (card && isPointerPress(e)) {
        if (const std::optional<Vec2> pixel = devices_->pointerPixel(e))
            choose(HouseCardView::click(*card, sizeOf(viewport_), *pixel));
        return;
    }
    devices_->handle(e);
}

void DesktopFrame::windowEvent(const SDL_WindowEvent& e) {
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

void DesktopFrame::focusLost() {
    // A screenshot run has no player to leave: it must come out the same whatever the window manager does.
    if (!focused_ || setup_.screenshot) return;
    focused_ = false;
    devices_->releaseAll();
    if (audio_) audio_->setMuted(true);
    // The player may never come back (a log-out, a killed session): save now.
    PreferencesStore::shared().flush();
    const GameFlowManager* flow = GameFlowManager::instance();
    // A playing script is paused by the missing frames alone; a menu press would change the run.
    if (!setup_.script && flow && !flow->isPaused() && !ads_.isShowing()) menuPending_ = true;
    Log::write("DESKTOP in the background at frame " + std::to_string(frame_) + ": paused");
}

void DesktopFrame::focusGained() {
    if (focused_) return;
    focused_ = true;
    // Back before a frame was stepped (window managers blink the focus while mapping a window): the
    // player never left, so the menu stays shut.
    menuPending_ = false;
    if (audio_) audio_->setMuted(false);
    accumulator_ = 0.0;
    Log::write("DESKTOP in the foreground at frame " + std::to_string(frame_));
}

void DesktopFrame::cardKeys() {
    if (!devices_->hasPresses()) return;
    const std::vector<Action> presses = devices_->takePresses();
    const std::optional<AdCard>& card = ads_.currentCard();
    if (!card) return;
    for (Action a : presses) {
        const HouseCardView::Choice choice = HouseCardView::key(*card, a);
        if (choice != HouseCardView::Choice::None) {
            choose(choice);
            return;
        }
    }
}

void DesktopFrame::choose(HouseCardView::Choice choice) {
    bool done = false;
    if (choice == HouseCardView::Choice::Close) done = ads_.close();
    if (choice == HouseCardView::Choice::Skip) done = ads_.skip();
    // Its handler runs now, between two frames, as it would on the tick after the frame that asked for it
    // in a run without cards.
    if (done) ads_.tick(0.0);
}

int DesktopFrame::stepsDue(double realSeconds) {
    if (!focused_) {
        accumulator_ = 0.0;
        return menuPending_ ? 1 : 0;
    }
    double dt = std::min(std::max(realSeconds, 0.0), kLongestFrame);
    if (std::abs(dt - kFrameTime) < kSnapToStep) dt = kFrameTime;
    accumulator_ += dt;
    const int due = static_cast<int>(accumulator_ / kFrameTime);
    if (due > kMaxStepsPerTurn) {
        accumulator_ = 0.0;
        return kMaxStepsPerTurn;
    }
    accumulator_ -= due * static_cast<double>(kFrameTime);
    return due;
}

void DesktopFrame::stepFrame(bool drawAfter) {
    if (ads_.isShowing()) {
        // Play waits under the card; only the card's own clock and the store's run.
        if (!cardUp_) devices_->releaseAll();
        cardUp_ = true;
        ads_.tick(kFrameTime);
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
    ads_.tick(kFrameTime);
    PreferencesStore::shared().tick(kFrameTime);
    ++frame_;
    if (frame_ % kForgetSoundsEvery == 0) AudioMixer::shared().clearPlayed();
}

void DesktopFrame::engineDrawing() {
    // Called by the engine at its drawing moment: after the late update, before end-of-frame routines
    // and destruction, so the picture is the frame the scripts just made.
    if (!drawThisStep_) return;
    rebuildList();
}

void DesktopFrame::rebuildList() {
    builder_.build(list_, sizeOf(viewport_), guides_);
    list_.overlayAlpha = LevelLoader::currentFadeAlpha();
    list_.overlayColor = Color::black();
    haveList_ = true;
}

void DesktopFrame::updateViewport() {
    int outW = 0;
    int outH = 0;
    SDL_GetRendererOutputSize(target_.renderer, &outW, &outH);
    // Offscreen, the output is the whole window.
    int winW = outW;
    int winH = outH;
    if (target_.window) SDL_GetWindowSize(target_.window, &winW, &winH);
    // Not yet shown (no size): asked again next turn.
    if (outW <= 0 || outH <= 0 || winW <= 0 || winH <= 0) return;
    viewportStale_ = false;
    const SDL_Rect fitted = letterbox(outW, outH);
    if (fitted.w != viewport_.w || fitted.h != viewport_.h) {
        haveList_ = false;
        placeNotices(sizeOf(fitted));
    }
    viewport_ = fitted;
    const Rect area{{static_cast<float>(fitted.x), static_cast<float>(fitted.y)}, sizeOf(fitted)};
    devices_->setViewport(area, {static_cast<float>(outW) / winW, static_cast<float>(outH) / winH},
                          {static_cast<float>(winW), static_cast<float>(winH)});
}

void DesktopFrame::compose() {
    // A resize or the guides switch between two steps: the frame on screen is laid out again now.
    if (!haveList_) rebuildList();
    // The card goes over the fade too: it waits for the player, who must be able to see it.
    if (const std::optional<AdCard>& card = ads_.currentCard()) {
        CommandWriter out(overlay_);
        HouseCardView::draw(*card, sizeOf(viewport_), out);
        out.finish();
    } else {
        overlay_.clear();
        if (devices_->touchButtons().shown()) devices_->touchButtons().draw(overlay_);
    }
}

void DesktopFrame::drawComposed() {
    SDL_Renderer* sdl = target_.renderer;
    SDL_RenderSetViewport(sdl, nullptr);
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_RenderSetViewport(sdl, &viewport_);
    const SDL_Rect inside{0, 0, viewport_.w, viewport_.h};
    SDL_RenderSetClipRect(sdl, &inside);

    renderer_->draw(list_);
    renderer_->drawCommands(list_, overlay_);
    renderer_->drawCommands(list_, notices_);

    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_RenderSetViewport(sdl, nullptr);
    text_->endFrame();
}

void DesktopFrame::makeNotices() {
    for (const std::string* text : {&setup_.notSaved, &setup_.playbackNotice}) {
        if (text->empty()) continue;
        DrawCommand strip;
        strip.space = DrawSpace::Screen;
        strip.placement.axisY = {0.0f, -1.0f};
        DrawCommand label = strip;
        ShapeDraw box;
        box.material.color = Color{0.0f, 0.0f, 0.0f, 0.6f};
        strip.item = box;
        label.item =
            TextDraw{*text, kNoticeText, Color{1.0f, 0.85f, 0.4f, 1.0f}, TextAnchor::MiddleCenter, {}, false};
        notices_.push_back(std::move(strip));
        notices_.push_back(std::move(label));
    }
}

void DesktopFrame::placeNotices(Vec2 size) {
    // The texts never change: made once, placed again whenever the picture changes size.
    float bottom = size.y;
    for (std::size_t i = 0; i + 1 < notices_.size(); i += 2) {
        const Vec2 middle{size.x * 0.5f, bottom - kNoticeHeight * 0.5f};
        notices_[i].placement.origin = middle;
        std::get<ShapeDraw>(notices_[i].item).size = {size.x, kNoticeHeight};
        notices_[i + 1].placement.origin = middle;
        bottom -= kNoticeHeight;
    }
}

}  // namespace tenacts
