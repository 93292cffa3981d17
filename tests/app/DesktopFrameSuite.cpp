// SPDX-License-Identifier: MIT
// The desktop's turn (the body of the window's loop) on a bundled level, drawing offscreen and fed
// synthetic window events: no display needed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/DesktopEvents.h"
#include "app/DesktopFrame.h"
#include "app/DesktopOffscreen.h"
#include "app/GameSetup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/sdl/SdlInputDevices.h"
#include "platform/kit/GameFlowManager.h"
#include "platform/services/AdvertisingService.h"
#include "platform/services/QuitRequest.h"
#include "support/SdlEvents.h"

namespace tenacts::testing {
namespace {

namespace fs = std::filesystem;
using Picture = DesktopFrame::Picture;
// One fixed step of play, in seconds. Tests of timing pass multiples of it to run(), which works
// out the steps from real time; the others name the number of steps themselves through runSteps().
constexpr double kFrame = DesktopFrame::kFrameTime;

/// The events of one turn, handed out in order.
class EventList final : public DesktopEvents {
public:
    // An empty list answers false every time, so a single one can serve any number of quiet turns.
    EventList() = default;
    EventList(std::initializer_list<SDL_Event> events) : events_(events) {}
    // The position never goes back, so a list delivers its events to one turn only, and a later
    // turn that needs events gets a list of its own.
    bool next(SDL_Event& event) override {
        if (next_ == events_.size()) return false;
        event = events_[next_++];
        return true;
    }

private:
    std::vector<SDL_Event> events_;
    std::size_t next_ = 0;
};

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A press without its release, at a point in window pixels. The tests use (320, 240), the middle
// of the 640 x 480 output.
SDL_Event click(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The pitch is in bytes and a pixel takes four, so pitch / 4 is the length of a row in pixels,
// padding included. The mask drops the top byte, so black compares equal to 0 whatever that byte
// holds.
std::uint32_t pixel(const SDL_Surface& s, int x, int y) {
    return static_cast<const std::uint32_t*>(s.pixels)[y * (s.pitch / 4) + x] & 0xffffffu;
}

/// A bundled scene as the desktop plays it, into a 640 x 480 offscreen picture (16:9 leaves bars of 60
/// pixels above and below).
class DesktopTurn : public ::testing::Test {
protected:
    // Input, the quit request and the advertising service are shared by the whole process, so each
    // test first clears what an earlier one may have left. An empty result from prepare means
    // success; a failed ASSERT here keeps the test body from running.
    void SetUp() override {
        Input::reset();
        QuitRequest::clear();
        AdvertisingService::shared().setPolicy(AdPolicy::None);
        options.assetsDir = TENACTS_ASSETS_DIR;
        options.dataDir = data;
        ASSERT_FALSE(GameSetup::prepare(engine, options, err).has_value()) << err.str();
        ASSERT_NE(offscreen.renderer(), nullptr) << SDL_GetError();
    }
    // The frame goes first because it was built on the engine that is cleared after it. Taking an
    // error code keeps remove_all from throwing during cleanup.
    void TearDown() override {
        frame.reset();
        AdvertisingService::shared().setPolicy(AdPolicy::None);
        engine.clear();
        Input::reset();
        std::error_code ec;
        fs::remove_all(data, ec);
    }

    // Loads the scene first, then builds the frame on it. The returned reference lasts until the
    // frame is reset or open() is called again.
    DesktopFrame& open(const std::string& scene, DesktopFrame::Setup setup = {}) {
        EXPECT_TRUE(engine.scenes().loadNow(scene)) << scene;
        frame.emplace(engine, DesktopFrame::Target{offscreen.renderer(), nullptr}, Controls::defaults(),
                      std::move(setup), nullptr);
        return *frame;
    }

    // The process id keeps test processes that run at the same time out of each other's data
    // folder.
    const fs::path data = fs::temp_directory_path() / ("tenacts-turn-" + std::to_string(::getpid()));
    LaunchOptions options;
    std::ostringstream err;
    LogCapture log;
    Engine engine;
    DesktopOffscreen offscreen{640, 480};
    // Filled by open() once a scene is loaded. Being declared last, it is destroyed before the
    // engine and the renderer it uses.
    std::optional<DesktopFrame> frame;
};

TEST_F(DesktopTurn, StepsTheFramesThatTheRealTimeMakesDue) {
    struct Case {
        const char* what;
        std::vector<double> seconds;
        std::vector<int> steps;
    };
    // Each entry of seconds is one turn, and steps gives the frames expected from it. In the
    // stall, 2.0 s gives kMaxStepsPerTurn steps and the following kFrame just one, so the excess
    // is dropped and not carried over. Likewise -1.0 s leaves no debt: the next kFrame still makes
    // a full step.
    const std::vector<Case> cases = {
        {"a display frame, give or take vsync jitter", {kFrame + 0.0004, kFrame - 0.0004}, {1, 1}},
        {"half frames add up", {kFrame / 2, kFrame / 2 + 0.001}, {0, 1}},
        {"a stall is cut short", {2.0, kFrame}, {DesktopFrame::kMaxStepsPerTurn, 1}},
        {"time never runs backwards", {-1.0, kFrame}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesktopFrame& turn = open("main menu");
        for (std::size_t i = 0; i < c.seconds.size(); ++i) {
            EventList none;
            EXPECT_EQ(turn.run(none, c.seconds[i]).steps, c.steps[i]) << "turn " << i;
        }
        // Ends this case's frame before open() loads the scene again, and with it any part of a
        // frame still saved up.
        frame.reset();
    }
}

TEST_F(DesktopTurn, LeavingTheWindowInPlayOpensTheLevelMenuThenWaitsForThePlayer) {
    DesktopFrame& turn = open("mission 1");
    EventList none;
    // Ten turns of one step each bring the counter to 10, the number expected in the log line
    // below.
    for (int i = 0; i < 10; ++i) turn.run(none, kFrame);
    const GameFlowManager* flow = GameFlowManager::instance();
    ASSERT_NE(flow, nullptr);
    ASSERT_FALSE(flow->isPaused());

    // One frame with Menu held, however long the window stays away, then nothing until it is back.
    EventList away{windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)};
    DesktopFrame::Turn t = turn.run(away, 1.0);
    EXPECT_EQ(t.steps, 1);
    EXPECT_TRUE(t.idle);
    EXPECT_TRUE(flow->isPaused());
    // No new event says that the window is still away; the frame has to remember it from the turn
    // before.
    EXPECT_EQ(turn.run(none, 1.0).steps, 0);
    EXPECT_EQ(log.count("DESKTOP in the background at frame 10: paused"), 1);

    // Back: time spent away is not caught up.
    EventList back{windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)};
    t = turn.run(back, kFrame);
    EXPECT_EQ(t.steps, 1);
    EXPECT_FALSE(t.idle);
    // Getting the focus back resumes the turns but not the level: the menu stays open until the
    // player closes it.
    EXPECT_TRUE(flow->isPaused());
    // 10 turns in play, 1 step on leaving, 0 while away and 1 on coming back make 12.
    EXPECT_EQ(turn.frame(), 12);
}

TEST_F(DesktopTurn, AScreenshotRunIgnoresTheWindowSystem) {
    DesktopFrame::Setup setup;
    setup.screenshot = true;
    DesktopFrame& turn = open("mission 1", setup);
    EventList events{windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_MINIMIZED)};
    EXPECT_EQ(turn.runSteps(events, 1, Picture::None).steps, 1);
    // Even a request to quit must not cut the run short: the turn still makes its step and draws
    // its picture.
    EventList closed{SDL_Event{.type = SDL_QUIT}};
    const DesktopFrame::Turn t = turn.runSteps(closed, 1, Picture::Drawn);
    EXPECT_EQ(t.steps, 1);
    EXPECT_TRUE(t.drawn);
    EXPECT_FALSE(GameFlowManager::instance()->isPaused());
}

TEST_F(DesktopTurn, ComposesThePictureAndDrawsItOnlyWhenAsked) {
    DesktopFrame::Setup setup;
    setup.notSaved = "Progress is not saved";
    DesktopFrame& turn = open("mission 1", setup);
    // This is the live surface, not a copy, so each pixel read below sees what has been drawn up
    // to then.
    const SDL_Surface& pixels = *offscreen.surface();
    EventList none;

    DesktopFrame::Turn t = turn.runSteps(none, 1, Picture::None);
    // The order of the three turns matters. Each asks for more than the one before, so an empty
    // list here and a black pixel after Composed show that the work was really left out.
    EXPECT_TRUE(turn.drawList().world.empty());

    t = turn.runSteps(none, 1, Picture::Composed);
    EXPECT_FALSE(t.drawn);
    EXPECT_FALSE(turn.drawList().world.empty());
    // The draw list is given the size of the picture, not of the output: 640 * 9 / 16 = 360,
    // without the bars.
    EXPECT_EQ(turn.drawList().windowSize, (Vec2{640.0f, 360.0f}));
    // The notice's strip and its text.
    EXPECT_EQ(turn.notices().size(), 2u);
    EXPECT_EQ(pixel(pixels, 320, 240), 0u) << "nothing drawn yet";

    t = turn.runSteps(none, 1, Picture::Drawn);
    EXPECT_TRUE(t.drawn);
    EXPECT_EQ(turn.viewport().y, 60);
    EXPECT_EQ(pixel(pixels, 320, 10), 0u) << "the bar above the picture";
    EXPECT_NE(pixel(pixels, 320, 240), 0u) << "the level";
}

TEST_F(DesktopTurn, TheViewportFollowsTheOutputAfterAnEventThatMayResizeIt) {
    DesktopFrame::Setup setup;
    setup.notSaved = "Progress is not saved";
    DesktopFrame& turn = open("mission 1", setup);
    // The notice's strip spans the picture along its bottom, whatever its size.
    auto expectNoticeAlong = [&turn](Vec2 size) {
        // Guards the indexing below. A failed ASSERT leaves only this lambda, so the test itself
        // goes on with its next line.
        ASSERT_EQ(turn.notices().size(), 2u);
        EXPECT_EQ(std::get<ShapeDraw>(turn.notices()[0].item).size.x, size.x);
        EXPECT_EQ(turn.notices()[0].placement.origin.x, size.x * 0.5f);
        EXPECT_EQ(turn.notices()[1].placement.origin, turn.notices()[0].placement.origin);
        // The origin must lie within the bottom 30 units: between 690 and 720 for the large
        // picture, between 330 and 360 for the small one.
        EXPECT_GT(turn.notices()[0].placement.origin.y, size.y - 30.0f);
        EXPECT_LT(turn.notices()[0].placement.origin.y, size.y);
    };
    SDL_Renderer* renderer = offscreen.renderer();
    // A target of another size stands in for a resized window: the output is the target's size.
    SDL_Texture* larger =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1280, 1024);
    ASSERT_NE(larger, nullptr) << SDL_GetError();
    SDL_Event display{};
    display.type = SDL_DISPLAYEVENT;
    SDL_Event targets{};
    targets.type = SDL_RENDER_TARGETS_RESET;
    const std::vector<std::pair<const char*, SDL_Event>> cases = {
        {"size changed", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)},
        {"resized", windowEvent(SDL_WINDOWEVENT_RESIZED)},
        {"maximised", windowEvent(SDL_WINDOWEVENT_MAXIMIZED)},
        {"restored", windowEvent(SDL_WINDOWEVENT_RESTORED)},
        {"another display", windowEvent(SDL_WINDOWEVENT_DISPLAY_CHANGED)},
        {"display event", display},
        {"render targets reset", targets},
    };
    // Each event gets its own round trip, small to large and back, so one kind that fails to
    // refresh the viewport shows up under its own name.
    for (const auto& [what, event] : cases) {
        SCOPED_TRACE(what);
        EventList none;
        turn.runSteps(none, 1, Picture::Composed);
        // Every case must start from the small picture, otherwise the large size checked below
        // could be left over from the case before.
        ASSERT_EQ(turn.viewport().h, 360);

        ASSERT_EQ(SDL_SetRenderTarget(renderer, larger), 0) << SDL_GetError();
        EventList resized{event};
        turn.runSteps(resized, 1, Picture::Composed);
        EXPECT_EQ(turn.viewport().x, 0);
        // At 1280 wide the picture is 1280 * 9 / 16 = 720 high, and the rest of the 1024 is split
        // evenly: (1024 - 720) / 2 = 152.
        EXPECT_EQ(turn.viewport().y, 152);
        EXPECT_EQ(turn.viewport().w, 1280);
        EXPECT_EQ(turn.viewport().h, 720);
        EXPECT_EQ(turn.drawList().windowSize, (Vec2{1280.0f, 720.0f}));
        expectNoticeAlong({1280.0f, 720.0f});

        // A null target returns the renderer to its own 640 x 480 output. It also means that the
        // texture is no longer the target when it is destroyed after the loop.
        SDL_SetRenderTarget(renderer, nullptr);
        EventList back{event};
        turn.runSteps(back, 1, Picture::Composed);
        EXPECT_EQ(turn.viewport().h, 360);
        EXPECT_EQ(turn.drawList().windowSize, (Vec2{640.0f, 360.0f}));
        expectNoticeAlong({640.0f, 360.0f});
    }
    SDL_DestroyTexture(larger);
}

TEST_F(DesktopTurn, OffersTouchButtonsOnlyWhileThereIsACharacterToSteer) {
    DesktopFrame& turn = open("mission 1");
    EventList none;
    turn.runSteps(none, 1, Picture::Composed);
    EventList tap{click(320, 240)};
    turn.runSteps(tap, 1, Picture::Composed);
    EXPECT_TRUE(turn.devices().touchButtons().shown());
    EXPECT_FALSE(turn.overlay().empty());

    // The menu has nobody to steer: the character's input is looked for again at the scene load.
    engine.scenes().loadNow("main menu");
    // The same click that brought the buttons up in the level, so only the change of scene can
    // explain why they stay hidden.
    EventList later{click(320, 240)};
    turn.runSteps(later, 1, Picture::Composed);
    EXPECT_FALSE(turn.devices().touchButtons().shown());
    EXPECT_TRUE(turn.overlay().empty());
}

TEST_F(DesktopTurn, AnAdvertisementCardHoldsPlayUntilItsKeyClosesIt) {
    AdvertisingService& ads = AdvertisingService::shared();
    DesktopFrame& turn = open("mission 1");
    // SetUp turned advertisements off, so the test turns them on for itself; TearDown turns them
    // off again for the tests that follow.
    ads.setPolicy(AdPolicy::House);
    ads.initialize();
    bool closed = false;
    ads.showInterstitial([&] { closed = true; });
    ASSERT_TRUE(ads.currentCard().has_value());

    EventList tap{click(320, 240)};
    turn.runSteps(tap, 1, Picture::Composed);
    // A step was asked for, yet the counter stays at 0: frame() counts frames of play, not turns.
    EXPECT_EQ(turn.frame(), 0) << "play waits under the card";
    EXPECT_FALSE(turn.devices().touchButtons().shown()) << "the card's press is not the character's";
    EXPECT_FALSE(turn.overlay().empty()) << "the card is drawn";

    // Closable after its three seconds, by the card's own clock, which runs while play waits.
    EventList early{keyEvent(SDL_SCANCODE_ESCAPE)};
    turn.runSteps(early, 1, Picture::None);
    EXPECT_TRUE(ads.isShowing());
    EventList none;
    // The cast rounds down to whole frames; the turns already run under the card make up for the
    // lost fraction.
    turn.runSteps(none, static_cast<int>(AdvertisingService::interstitialClosableAfter / kFrame),
                  Picture::None);
    // Escape is still down from the early attempt, so it is let go first and the second event is a
    // fresh press.
    EventList close{keyEvent(SDL_SCANCODE_ESCAPE, false), keyEvent(SDL_SCANCODE_ESCAPE)};
    turn.runSteps(close, 1, Picture::None);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(ads.isShowing());
    EXPECT_EQ(turn.frame(), 1) << "play goes on in the same turn";
}

TEST_F(DesktopTurn, APlaybackTakesNoKeysAndStopsAtEscape) {
    // An empty script presses nothing, so a held Jump could only have come from the keyboard.
    const InputScript script;
    DesktopFrame::Setup setup;
    setup.script = &script;
    setup.playbackNotice = "Playing test.txt (Esc stops)";
    DesktopFrame& turn = open("mission 1", setup);
    EventList jump{keyEvent(SDL_SCANCODE_SPACE)};
    EXPECT_TRUE(turn.runSteps(jump, 1, Picture::Composed).running);
    EXPECT_FALSE(Input::held(Action::Jump));
    EXPECT_EQ(turn.notices().size(), 2u);

    EventList stop{keyEvent(SDL_SCANCODE_ESCAPE)};
    const DesktopFrame::Turn t = turn.runSteps(stop, 1, Picture::Composed);
    EXPECT_FALSE(t.running);
    // Escape ends the playback before the turn makes its step, which is why the log names frame 1,
    // the one made by the turn before.
    EXPECT_EQ(t.steps, 0);
    EXPECT_EQ(log.count("DESKTOP playback stopped at frame 1"), 1);
}

}  // namespace
}  // namespace tenacts::testing
