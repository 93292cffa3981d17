// SPDX-License-Identifier: MIT
// The desktop's devices, sound output and advertisement card, fed synthetic SDL events: no window needed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/sdl/SdlAudioOutput.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/input/sdl/SdlInputDevices.h"
#include "platform/render/sdl/HouseCardView.h"
#include "platform/ui/UiInput.h"
#include "support/SdlEvents.h"

namespace tenacts::testing {
namespace {

SDL_Event mouse(Uint32 type, Vec2 windowPoint) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(windowPoint.x);
        e.motion.y = static_cast<Sint32>(windowPoint.y);
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(windowPoint.x);
        e.button.y = static_cast<Sint32>(windowPoint.y);
    }
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, Vec2 windowPoint, Vec2 windowSize) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = windowPoint.x / windowSize.x;
    e.tfinger.y = windowPoint.y / windowSize.y;
    return e;
}

class Devices : public ::testing::Test {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }

    /// One fixed frame as the front end runs it.
    void frame() {
        Input::beginFrame();
        devices.apply();
    }

    Vec2 buttonCenter(Action a) const {
        for (const auto& b : devices.touchButtons().buttons()) {
            if (b.action == a) return b.center;
        }
        ADD_FAILURE() << "no button for " << actionName(a);
        return {};
    }

    UiInput ui;
    SdlInputDevices devices{Controls::defaults(), ui};
};

TEST_F(Devices, MapKeysToActionsThroughTheControls) {
    const std::vector<std::pair<SDL_Scancode, Action>> table = {
        {SDL_SCANCODE_LEFT, Action::Left},      {SDL_SCANCODE_A, Action::Left},
        {SDL_SCANCODE_RIGHT, Action::Right},    {SDL_SCANCODE_D, Action::Right},
        {SDL_SCANCODE_UP, Action::Up},          {SDL_SCANCODE_W, Action::Up},
        {SDL_SCANCODE_DOWN, Action::Down},      {SDL_SCANCODE_S, Action::Down},
        {SDL_SCANCODE_SPACE, Action::Jump},     {SDL_SCANCODE_Z, Action::Jump},
        {SDL_SCANCODE_ESCAPE, Action::Menu},    {SDL_SCANCODE_RETURN, Action::Confirm},
        {SDL_SCANCODE_BACKSPACE, Action::Back}, {SDL_SCANCODE_ESCAPE, Action::Back},
        {SDL_SCANCODE_SPACE, Action::Confirm},  {SDL_SCANCODE_KP_ENTER, Action::Confirm},
    };
    for (auto [code, action] : table) {
        SCOPED_TRACE(SDL_GetScancodeName(code));
        devices.handle(keyEvent(code, true));
        frame();
        EXPECT_TRUE(Input::pressed(action));
        frame();
        EXPECT_TRUE(Input::held(action));
        EXPECT_FALSE(Input::pressed(action));
        devices.handle(keyEvent(code, false));
        frame();
        EXPECT_TRUE(Input::released(action));
        EXPECT_FALSE(Input::held(action));
    }
}

TEST(KeyNamesOfTheControls, AreExactlyTheNamesTheDesktopReports) {
    // controls.json is checked against this list without SDL; it must not refuse a key SDL names.
    std::vector<std::string_view> keys;
    for (int i = 0; i < SDL_NUM_SCANCODES; ++i) {
        const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(i));
        if (!name || !*name) continue;
        EXPECT_TRUE(KeyNames::isKey(name)) << name;
        if (std::find(keys.begin(), keys.end(), name) == keys.end()) keys.emplace_back(name);
    }
    EXPECT_EQ(keys.size(), KeyNames::keys().size()) << "regenerate with scripts/generate-key-names";
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        EXPECT_TRUE(KeyNames::isButton(
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b))));
    EXPECT_TRUE(KeyNames::isButton(SDL_GameControllerGetStringForAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
    EXPECT_EQ(KeyNames::buttons().size(), static_cast<std::size_t>(SDL_CONTROLLER_BUTTON_MAX) + 2);
}

TEST_F(Devices, FollowRemappedControls) {
    Controls remapped = Controls::defaults();
    remapped.setKeys(Action::Jump, {"X"});
    devices.setControls(remapped);
    devices.handle(keyEvent(SDL_SCANCODE_SPACE, true));
    frame();
    EXPECT_FALSE(Input::held(Action::Jump));
    devices.handle(keyEvent(SDL_SCANCODE_X, true));
    frame();
    EXPECT_TRUE(Input::pressed(Action::Jump));
    // Keys held through a change of mapping are read through the new one from the next frame on.
    remapped.setKeys(Action::Jump, {"Z"});
    devices.setControls(remapped);
    frame();
    EXPECT_FALSE(Input::held(Action::Jump));
}

TEST_F(Devices, KeepATapShorterThanAFrameForExactlyOneFrame) {
    devices.handle(keyEvent(SDL_SCANCODE_SPACE, true));
    devices.handle(keyEvent(SDL_SCANCODE_SPACE, false));
    frame();
    EXPECT_TRUE(Input::pressed(Action::Jump));
    frame();
    EXPECT_TRUE(Input::released(Action::Jump));
    // Space jumps in play and confirms in menus.
    EXPECT_EQ(devices.takePresses(), (std::vector<Action>{Action::Jump, Action::Confirm}));
    EXPECT_TRUE(devices.takePresses().empty());
}

TEST_F(Devices, LetGoOfEverythingWhenTheWindowLosesFocus) {
    devices.handle(keyEvent(SDL_SCANCODE_RIGHT, true));
    devices.handle(keyEvent(SDL_SCANCODE_SPACE, true));
    frame();
    devices.releaseAll();
    frame();
    for (Action a : kAllActions) EXPECT_FALSE(Input::held(a)) << actionName(a);
    // The key-up that comes later, if any, changes nothing.
    devices.handle(keyEvent(SDL_SCANCODE_RIGHT, false));
    frame();
    EXPECT_FALSE(Input::held(Action::Right));
}

TEST_F(Devices, ShowTouchButtonsAfterAPointerPressAndHideThemForKeys) {
    // The picture sits 60 points below the window's top (bars above and below).
    devices.setViewport({{0.0f, 60.0f}, {1280.0f, 720.0f}}, {1.0f, 1.0f}, {1280.0f, 840.0f});
    devices.setTouchButtonsWanted(true);
    EXPECT_FALSE(devices.touchButtons().shown());

    const Vec2 jump = buttonCenter(Action::Jump) + Vec2{0.0f, 60.0f};
    devices.handle(mouse(SDL_MOUSEBUTTONDOWN, jump));
    EXPECT_TRUE(devices.touchButtons().shown());
    frame();
    EXPECT_TRUE(Input::pressed(Action::Jump));
    devices.handle(mouse(SDL_MOUSEBUTTONUP, jump));
    frame();
    EXPECT_TRUE(Input::released(Action::Jump));

    // A thumb slides from left to right without lifting.
    const Vec2 window{1280.0f, 840.0f};
    devices.handle(finger(SDL_FINGERDOWN, 7, buttonCenter(Action::Left) + Vec2{0.0f, 60.0f}, window));
    frame();
    EXPECT_TRUE(Input::held(Action::Left));
    devices.handle(finger(SDL_FINGERMOTION, 7, buttonCenter(Action::Right) + Vec2{0.0f, 60.0f}, window));
    frame();
    EXPECT_FALSE(Input::held(Action::Left));
    EXPECT_TRUE(Input::pressed(Action::Right));

    devices.handle(keyEvent(SDL_SCANCODE_W, true));
    EXPECT_FALSE(devices.touchButtons().shown());
    frame();
    EXPECT_FALSE(Input::held(Action::Right));  // hiding let go of the finger's button too

    // None of them covers the top-right corner, where the HUD's pause button is.
    for (const auto& b : devices.touchButtons().buttons())
        EXPECT_GT(b.center.y, 420.0f) << actionName(b.action);

    // Where nothing wants them (menus), a click never brings them up.
    devices.setTouchButtonsWanted(false);
    devices.handle(mouse(SDL_MOUSEBUTTONDOWN, jump));
    EXPECT_FALSE(devices.touchButtons().shown());
    frame();
    EXPECT_FALSE(Input::held(Action::Jump));
    devices.handle(mouse(SDL_MOUSEBUTTONUP, jump));
    // Wanted again (back in a level) after the pointer was the last thing used: up at once, no event
    // needed.
    devices.setTouchButtonsWanted(true);
    EXPECT_TRUE(devices.touchButtons().shown());
    devices.setTouchButtonsWanted(true);
    EXPECT_TRUE(devices.touchButtons().shown());
}

TEST_F(Devices, HoldThroughFramesWithoutEventsAndWriteOverWhatOthersSet) {
    devices.handle(keyEvent(SDL_SCANCODE_RIGHT, true));
    frame();
    EXPECT_TRUE(Input::pressed(Action::Right));
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_TRUE(Input::held(Action::Right)) << "frame " << i;
        EXPECT_FALSE(Input::pressed(Action::Right)) << "frame " << i;
    }
    // The front end presses Menu itself for one frame (the window went to the background); the devices'
    // next frame lets go of it.
    Input::setHeld(Action::Menu, true);
    frame();
    EXPECT_TRUE(Input::released(Action::Menu));
    EXPECT_TRUE(Input::held(Action::Right));
    // Input cleared under them (a run starting over): what is still held is written again.
    Input::reset();
    frame();
    EXPECT_TRUE(Input::pressed(Action::Right));

    // A finger on a touch button, the buttons then no longer wanted (a scene with nobody to steer): no
    // event says so, and the button is let go all the same.
    devices.setViewport({{0.0f, 0.0f}, {1280.0f, 720.0f}}, {1.0f, 1.0f}, {1280.0f, 720.0f});
    devices.setTouchButtonsWanted(true);
    devices.handle(finger(SDL_FINGERDOWN, 3, buttonCenter(Action::Jump), {1280.0f, 720.0f}));
    frame();
    frame();
    EXPECT_TRUE(Input::held(Action::Jump));
    devices.setTouchButtonsWanted(false);
    frame();
    EXPECT_TRUE(Input::released(Action::Jump));
}

TEST_F(Devices, FollowGamepadsPluggedInAndOutWhilePlaying) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    LogCapture log;
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    auto pump = [&] {
        SDL_JoystickUpdate();
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) devices.handle(e);
    };
    pump();
    ASSERT_EQ(devices.gamepadCount(), 1);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    pump();
    frame();
    EXPECT_TRUE(Input::pressed(Action::Jump));
    EXPECT_NEAR(Input::horizontal(), -1.0f, 1e-3f);
    EXPECT_EQ(devices.lastUsed(), SdlInputDevices::Device::Gamepad);
    EXPECT_TRUE(Input::pressed(Action::Confirm)) << "A confirms in menus";
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
    pump();
    frame();
    EXPECT_TRUE(Input::pressed(Action::Back)) << "B goes back";

    // Unplugged with the button still down: the jump is let go at once.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    pump();
    frame();
    EXPECT_EQ(devices.gamepadCount(), 0);
    EXPECT_TRUE(Input::released(Action::Jump));
    EXPECT_FLOAT_EQ(Input::horizontal(), 0.0f);
    EXPECT_EQ(log.count("GAMEPAD disconnected: Virtual Controller"), 1)
        << ::testing::PrintToString(log.lines());
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST(SdlAudioOutputRender, CopiesTheMonoMixToEveryChannelClippedOrSilenceWhenMuted) {
    AudioMixer mixer;
    const AudioClip loud("loud", std::vector<float>(4000, 0.7f));
    mixer.start(loud, 0.0, 1.0f, 1.0f, false);
    mixer.start(loud, 0.0, 1.0f, 1.0f, false);
    std::vector<float> mono(256);
    std::vector<float> out(2 * 300, 9.0f);
    SdlAudioOutput::render(mixer, out.data(), 300, 2, 44100, false, mono);  // more than one piece
    for (std::size_t i = 0; i < out.size(); i += 2) {
        ASSERT_FLOAT_EQ(out[i], out[i + 1]) << i;
        ASSERT_FLOAT_EQ(out[i], 1.0f) << i;  // 1.4 clipped
    }
    SdlAudioOutput::render(mixer, out.data(), 300, 2, 44100, true, mono);
    for (float s : out) ASSERT_EQ(s, 0.0f);
}

TEST(SdlAudioOutputDevice, IsSilentWithoutASoundDevice) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    AudioMixer mixer;
    {
        SdlAudioOutput output(mixer);
        EXPECT_FALSE(output.isOpen());
        output.setMuted(true);  // still harmless
    }
    SDL_setenv("SDL_AUDIODRIVER", "", 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("AUDIO no sound", 0), 0u) << log.lines()[0];
}

TEST(HouseCardView, OffersOnlyWhatTheServiceWouldAccept) {
    const Vec2 size{1280, 720};
    const Vec2 onButton = HouseCardView::buttonRect(size).center();
    AdCard waiting{AdCardKind::Interstitial, "Try mission 4", "Ice.", 1.2, 3.0, false};
    AdCard closable = waiting;
    closable.elapsed = 3.0;
    closable.closable = true;
    const AdCard video{AdCardKind::RewardedVideo, "Watch to the end", "Stay.", 1.0, 5.0, true};
    using C = HouseCardView::Choice;
    struct Case {
        const char* name;
        const AdCard& card;
        C click;
        C confirm;
        C jump;
        C back;
        std::string label;
    };
    const std::vector<Case> cases = {
        {"interstitial too early", waiting, C::None, C::None, C::None, C::None, "Close in 2"},
        {"interstitial closable", closable, C::Close, C::Close, C::Close, C::Close, "Close"},
        {"rewarded video", video, C::Skip, C::None, C::None, C::Skip, "Skip (no reward)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HouseCardView::click(c.card, size, onButton), c.click);
        EXPECT_EQ(HouseCardView::click(c.card, size, {5, 5}), C::None);
        EXPECT_EQ(HouseCardView::key(c.card, Action::Confirm), c.confirm);
        EXPECT_EQ(HouseCardView::key(c.card, Action::Jump), c.jump);
        EXPECT_EQ(HouseCardView::key(c.card, Action::Back), c.back);
        EXPECT_EQ(HouseCardView::buttonLabel(c.card), c.label);
    }
}

TEST(HouseCardView, RedrawsIntoTheBuffersItAlreadyHas) {
    // The card is redrawn every frame for seconds; its texts must not be allocated again each time.
    const Vec2 size{1280, 720};
    AdCard card{AdCardKind::RewardedVideo,
                "Watch the whole video to earn it",
                "A longer body text that will never fit in a small string.",
                0.0,
                5.0,
                true};
    std::vector<DrawCommand> list;
    const auto texts = [&list] {
        std::vector<std::pair<std::string, const void*>> found;
        for (const DrawCommand& c : list) {
            if (const auto* t = std::get_if<TextDraw>(&c.item)) found.emplace_back(t->text, t->text.data());
        }
        return found;
    };
    const auto drawAt = [&](double elapsed) {
        card.elapsed = elapsed;
        CommandWriter out(list);
        HouseCardView::draw(card, size, out);
        out.finish();
    };
    // From the first frame with some progress on, the card has the same commands every frame.
    drawAt(0.5);
    const auto first = texts();
    for (const double elapsed : {1.0, 2.5}) {
        drawAt(elapsed);
        EXPECT_EQ(texts(), first) << "at " << elapsed << " s";
    }
    const auto shown = texts();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, card.headline);
    EXPECT_EQ(shown[1].first, card.body);
    EXPECT_EQ(shown[2].first, "Skip (no reward)");
}

}  // namespace
}  // namespace tenacts::testing
