// SPDX-License-Identifier: MIT
#pragma once

#include <SDL2/SDL_rect.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/input/Controls.h"
#include "platform/input/InputScript.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/sdl/HouseCardView.h"
#include "platform/ui/UiInput.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_WindowEvent;
union SDL_Event;

namespace tenacts {

class AdvertisingService;
class DesktopEvents;
class Engine;
class PlayerInput;
class SdlAudioOutput;
class SdlInputDevices;
class SdlRenderer;
class SdlTextCache;

/// The body of the desktop game's loop, one turn per display frame: the events since the last turn, the
/// fixed frames that are due, the picture. The window's loop calls it with the real time that passed; a
/// browser would call it from its frame callback; benchmarks and tests call it with a fixed step count and
/// an offscreen renderer. Owns the front end's input, drawing and pause logic, not the window. Main thread.
class DesktopFrame {
public:
    /// Seconds of game time per frame: the headless run's, so recordings replay exactly.
    static constexpr float kFrameTime = 1.0f / 60.0f;
    /// Frames stepped at most in one turn; a longer stall is dropped rather than raced through.
    static constexpr int kMaxStepsPerTurn = 5;

    /// What the frames are drawn into.
    struct Target {
        /// A window's renderer or an offscreen one; must outlive the frame.
        SDL_Renderer* renderer = nullptr;
        /// Null offscreen: the picture then fills the renderer's output and nothing is made fullscreen.
        SDL_Window* window = nullptr;
    };

    /// How this run of the game was started.
    struct Setup {
        /// A screenshot: nobody is at the window, so focus, minimising and quitting change nothing and
        /// every frame asked for is stepped.
        bool screenshot = false;
        /// A script or recording playing (--input), frame for frame; it must outlive the frame. The
        /// player's keys, pads and clicks are left out.
        const InputScript* script = nullptr;
        /// Records the player's input (--record).
        bool record = false;
        /// The window opened fullscreen.
        bool fullscreen = false;
        /// Told along the bottom of the picture for the whole run (empty: nothing).
        std::string playbackNotice;
        std::string notSaved;
    };

    /// How much of the picture a turn makes.
    enum class Picture {
        /// Frames stepped only (a screenshot's frames before the last).
        None,
        /// The draw list and the front end's overlay made ready, no pixels: where a graphics processor
        /// rasterises, that is the processor's whole share of a frame.
        Composed,
        /// Composed and drawn into the target (unless the window is minimised). Not presented.
        Drawn,
    };

    /// What a turn did, for the host's loop.
    struct Turn {
        int steps = 0;
        /// Pixels were drawn into the target: present them.
        bool drawn = false;
        /// False once the player closed the window, chose Quit or stopped a playback.
        bool running = true;
        /// In the background with nothing due: the host may sleep until an event comes.
        bool idle = false;
    };

    /// Takes over the engine's drawing moment until destroyed. `audio` may be null (no sound device).
    DesktopFrame(Engine& engine, Target target, Controls controls, Setup setup, SdlAudioOutput* audio);
    ~DesktopFrame();
    DesktopFrame(const DesktopFrame&) = delete;
    DesktopFrame& operator=(const DesktopFrame&) = delete;

    /// One turn of the window's loop, `realSeconds` after the last: as many fixed frames as that time
    /// makes due (none in the background, at most kMaxStepsPerTurn).
    Turn run(DesktopEvents& events, double realSeconds, Picture picture = Picture::Drawn);
    /// One turn of exactly `steps` fixed frames (a screenshot, a benchmark).
    Turn runSteps(DesktopEvents& events, int steps, Picture picture);
    /// Draws the last composed picture into the target again (the rasteriser's part of a drawn turn).
    void drawComposed();

    bool running() const { return running_; }
    /// Fixed frames stepped so far.
    long frame() const { return frame_; }
    /// What --record captured so far, if it records.
    const InputRecorder* recorder() const { return recorder_ ? &*recorder_ : nullptr; }
    /// The picture's rectangle in the target's output pixels (16:9, bars around it).
    SDL_Rect viewport() const { return viewport_; }
    const DrawList& drawList() const { return list_; }
    /// The front end's own commands over the list: the card or the touch buttons.
    const std::vector<DrawCommand>& overlay() const { return overlay_; }
    /// The notices drawn over those along the bottom of the picture.
    const std::vector<DrawCommand>& notices() const { return notices_; }
    SdlInputDevices& devices() { return *devices_; }

private:
    Turn turn(DesktopEvents& events, std::optional<int> steps, double realSeconds, Picture picture);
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
    void compose();
    void makeNotices();
    void placeNotices(Vec2 size);
    void makeRenderer();

    Engine& engine_;
    /// Kept: asked several times a turn.
    AdvertisingService& ads_;
    const Target target_;
    const Setup setup_;
    SdlAudioOutput* audio_;
    /// Owns the frame's subscriptions to engine events.
    Object listener_;
    /// The character's input of the running scene, refreshed at each scene load.
    Ref<PlayerInput> playerInput_;
    std::unique_ptr<SdlTextCache> text_;
    std::unique_ptr<SdlRenderer> renderer_;
    UiInput ui_;
    std::unique_ptr<SdlInputDevices> devices_;
    std::optional<InputScriptPlayer> scriptPlayer_;
    std::optional<InputRecorder> recorder_;

    DrawListBuilder builder_;
    DrawList list_;
    std::vector<DrawCommand> overlay_;
    std::vector<DrawCommand> notices_;
    bool haveList_ = false;
    bool drawThisStep_ = false;

    SDL_Rect viewport_{0, 0, 1280, 720};
    /// The output or window may have changed size since the viewport was worked out (the first turn, a
    /// window, display or render event, a fullscreen switch): read again at the next turn, not every turn.
    bool viewportStale_ = true;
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
};

}  // namespace tenacts
