// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInput.h"
#include "support/GameFixture.h"
#include "support/UiTestSupport.h"

namespace tenacts {
namespace {

// 1280 by 720 windows: reference units are pixels, with y flipped (pixel y = 720 - unit y).
constexpr float kFrame = 1.0f / 60.0f;

class UiPointerAndFocus : public testing::GameFixture {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override {
        Input::reset();
        GameFixture::TearDown();
    }

    /// A button centred at a window pixel, recording its clicks by name.
    Button& button(GameObject& parent, const char* name, Vec2 pixel, Vec2 size = {100, 50}) {
        GameObject& go = testing::makeRect(parent, {pixel.x, 720.0f - pixel.y}, size, name);
        go.addComponent<Image>();
        auto& b = go.addComponent<Button>();
        AuthoredCall call;
        call.target = Ref<Object>(&b);
        call.invoker = [this, name](Object&, const AuthoredValue&) { clicks.push_back(name); };
        b.onClick.calls.push_back(std::move(call));
        return b;
    }
    void click(Vec2 pixel) {
        ui.pointerDown(pixel);
        ui.pointerUp(pixel);
    }
    /// One frame of input: `a` goes down (and up again on the next call).
    void press(Action a) {
        Input::beginFrame();
        Input::setHeld(a, true);
        ui.update(kFrame);
        Input::beginFrame();
        Input::setHeld(a, false);
        ui.update(kFrame);
    }

    GameObject& canvas = testing::makeCanvas();
    UiInput ui;
    std::vector<std::string> clicks;
};

TEST_F(UiPointerAndFocus, ClicksTheTopmostUsableControlUnderThePointer) {
    button(canvas, "under", {200, 200});
    Button& over = button(canvas, "over", {220, 200});
    click({210, 200});  // both cover it: the later one is drawn on top
    click({160, 200});  // only the first
    over.setInteractable(false);
    click({210, 200});  // a switched-off control lets the press through
    over.gameObject().setActive(false);
    click({260, 200});  // and a hidden one is not there at all
    const std::vector<std::string> expected{"over", "under", "under"};
    EXPECT_EQ(clicks, expected);
}

TEST_F(UiPointerAndFocus, CountsAClickOnlyWhenReleasedOverThePressedControl) {
    Button& b = button(canvas, "play", {400, 400});
    ui.pointerDown({400, 400});
    EXPECT_TRUE(b.isPressed());
    ui.pointerMove({700, 400});
    ui.pointerUp({700, 400});  // dragged off: no click
    EXPECT_FALSE(b.isPressed());
    ui.pointerDown({700, 400});  // pressed on nothing, released over the button: no click either
    ui.pointerUp({400, 400});
    EXPECT_TRUE(clicks.empty());
    click({420, 410});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiPointerAndFocus, APanelAboveBlocksPressesAndIconsPassThemToTheirButton) {
    Button& b = button(canvas, "menu", {300, 300});
    // The button's own icon, drawn above it: a press on the icon is a press on the button.
    testing::makeRect(b.gameObject(), {50, 25}, {30, 30}, "Icon").addComponent<Image>();
    click({300, 300});
    // A settings panel opened on top of everything.
    GameObject& panel = testing::makeRect(canvas, {640, 360}, {1280, 720}, "Panel");
    panel.addComponent<Image>();
    click({300, 300});
    EXPECT_EQ(ui.hitTest({300, 300}), nullptr);
    panel.getComponent<Image>()->raycastTarget = false;  // a see-through overlay does not block
    click({300, 300});
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(UiPointerAndFocus, DragsASliderAlongItsTrack) {
    GameObject& go = testing::makeRect(canvas, {640, 360}, {240, 40}, "Volume");  // the window's middle
    auto& slider = go.addComponent<Slider>();
    std::vector<AuthoredValue> seen;
    testing::recordInto(slider.onValueChanged, slider, seen);
    // The track runs between the handle's centre at each end: x 540 to 740.
    ui.pointerDown({590, 360});
    EXPECT_NEAR(slider.value(), 0.25f, 1e-5f);
    ui.pointerMove({740, 300});  // off the slider vertically still drags
    EXPECT_NEAR(slider.value(), 1.0f, 1e-5f);
    ui.pointerMove({900, 300});  // past the end: stays at the maximum, no further notice
    ui.pointerUp({900, 300});
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(ui.focused(), &slider);
}

TEST_F(UiPointerAndFocus, MovesFocusToTheNearestControlInEachDirection) {
    // A column of menu entries and one control to the right of the middle one.
    Button& play = button(canvas, "play", {640, 200});
    Button& options = button(canvas, "options", {640, 300});
    Button& quit = button(canvas, "quit", {640, 400});
    Button& side = button(canvas, "side", {900, 320});

    press(Action::Down);  // nothing focused yet: the first in reading order
    EXPECT_EQ(ui.focused(), &play);
    EXPECT_TRUE(play.isFocused());
    press(Action::Down);
    EXPECT_EQ(ui.focused(), &options);
    EXPECT_FALSE(play.isFocused());
    press(Action::Right);
    EXPECT_EQ(ui.focused(), &side);
    press(Action::Left);
    EXPECT_EQ(ui.focused(), &options);
    press(Action::Down);
    press(Action::Down);  // nothing further down: stays
    EXPECT_EQ(ui.focused(), &quit);
    press(Action::Up);
    press(Action::Up);
    EXPECT_EQ(ui.focused(), &play);
    press(Action::Confirm);
    EXPECT_EQ(clicks, std::vector<std::string>{"play"});

    // A control that goes away loses the focus; the next press starts again from the top.
    play.gameObject().setActive(false);
    ui.update(kFrame);
    EXPECT_EQ(ui.focused(), nullptr);
    EXPECT_FALSE(play.isFocused());
    press(Action::Down);
    EXPECT_EQ(ui.focused(), &options);
}

TEST_F(UiPointerAndFocus, StepsAFocusedSliderAndFlipsAFocusedToggle) {
    // makeRect takes reference units (y up): the slider sits above the toggle on screen.
    auto& slider = testing::makeRect(canvas, {640, 500}, {240, 40}, "Music").addComponent<Slider>();
    auto& toggle = testing::makeRect(canvas, {640, 300}, {40, 40}, "AutoReset").addComponent<Toggle>();
    ui.setFocus(&slider);
    press(Action::Right);
    press(Action::Right);
    EXPECT_NEAR(slider.value(), 0.2f, 1e-5f);
    EXPECT_EQ(ui.focused(), &slider);  // Left and Right belong to the slider
    press(Action::Left);
    EXPECT_NEAR(slider.value(), 0.1f, 1e-5f);

    // Holding Right repeats after the delay, one step per interval.
    Input::beginFrame();
    Input::setHeld(Action::Right, true);
    ui.update(kFrame);              // the press itself: 0.2
    for (int i = 0; i < 30; ++i) {  // half a second more held: one repeat at 0.4 s
        Input::beginFrame();
        Input::setHeld(Action::Right, true);
        ui.update(kFrame);
    }
    EXPECT_NEAR(slider.value(), 0.3f, 1e-5f);
    Input::beginFrame();
    Input::setHeld(Action::Right, false);
    ui.update(kFrame);

    press(Action::Down);
    EXPECT_EQ(ui.focused(), &toggle);
    press(Action::Confirm);
    EXPECT_TRUE(toggle.isOn());
}

TEST_F(UiPointerAndFocus, LeavesCanvasesWithoutNavigationToThePointer) {
    canvas.getComponent<Canvas>()->setNavigation(false);
    Button& pause = button(canvas, "pause", {1200, 60});
    press(Action::Up);
    EXPECT_EQ(ui.focused(), nullptr);
    click({1200, 60});
    EXPECT_EQ(ui.focused(), nullptr);
    EXPECT_EQ(clicks, std::vector<std::string>{"pause"});
    ui.setFocus(&pause);
    EXPECT_EQ(ui.focused(), nullptr);
}

TEST_F(UiPointerAndFocus, DropsTheFocusOnceItsControlCannotTakeItAnyMore) {
    // What the focus check found on the control's way up is kept between frames; each change must reach it.
    // `elsewhere` is a canvas that takes no focus, there before the focus was first checked.
    struct Case {
        const char* change;
        std::function<void(GameObject& screen, Button& control, GameObject& elsewhere)> apply;
    };
    const std::vector<Case> cases = {
        {"its rectangle shrinks to nothing",
         [](GameObject&, Button& b, GameObject&) { b.gameObject().getComponent<UiRect>()->setSize({}); }},
        {"its canvas stops taking the focus",
         [](GameObject& screen, Button&, GameObject&) {
             screen.getComponent<Canvas>()->setNavigation(false);
         }},
        {"it moves onto a canvas that takes no focus",
         [](GameObject&, Button& b, GameObject& elsewhere) {
             b.transform().setParent(&elsewhere.transform(), false);
         }},
        {"its canvas goes inside one that takes no focus",
         [](GameObject& screen, Button&, GameObject& elsewhere) {
             screen.transform().setParent(&elsewhere.transform(), false);
         }},
        {"its canvas is destroyed",
         [this](GameObject& screen, Button&, GameObject&) {
             destroy(*screen.getComponent<Canvas>());
             frames(1);
         }},
        {"it is made unusable", [](GameObject&, Button& b, GameObject&) { b.setInteractable(false); }},
        {"it is disabled", [](GameObject&, Button& b, GameObject&) { b.setEnabled(false); }},
        {"its canvas is switched off",
         [](GameObject& screen, Button&, GameObject&) { screen.getComponent<Canvas>()->setEnabled(false); }},
        {"it is scaled to nothing",
         [](GameObject&, Button& b, GameObject&) {
             b.transform().setLocalScale({0.0f, 0.0f, 1.0f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        GameObject& screen = testing::makeCanvas(1, "Screen");
        Button& b = button(screen, "focused", {640, 360});
        GameObject& elsewhere = testing::makeCanvas(3, "Elsewhere");
        elsewhere.getComponent<Canvas>()->setNavigation(false);
        ui.setFocus(&b);
        ui.update(kFrame);
        ASSERT_EQ(ui.focused(), &b);
        c.apply(screen, b, elsewhere);
        ui.update(kFrame);
        EXPECT_EQ(ui.focused(), nullptr);
        engine.clear();
    }
}

TEST_F(UiPointerAndFocus, HitsHigherCanvasesFirst) {
    button(canvas, "hud", {640, 360});
    GameObject& menu = testing::makeCanvas(10, "Menu");
    button(menu, "menu", {640, 360});
    GameObject& below = testing::makeCanvas(-1, "Below");
    button(below, "below", {640, 360});
    click({640, 360});
    EXPECT_EQ(clicks, std::vector<std::string>{"menu"});
}

}  // namespace
}  // namespace tenacts
