// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/kit/GameFlowManager.h"
#include "platform/kit/InLevelMenu.h"
#include "platform/kit/PlayerInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/UiInput.h"
#include "support/GameFixture.h"
#include "support/UiTestSupport.h"

namespace tenacts::testing {
namespace {

/// A menu screen of three buttons in a column with a full-screen panel of two buttons over it, the
/// front end's order each frame (input, menus, the frame), and a character's input.
class ModalPanels : public GameFixture {
protected:
    // The panel is made after the three buttons, so it is drawn over them, and it starts hidden: a
    // test opens it when it needs it.
    void SetUp() override {
        Input::reset();
        for (const char* name : {"Start", "Options", "Test video"}) {
            // The name is added after its button is placed, so the size counts the earlier ones:
            // Start lands at y 200, Options at 300 and Test video at 400. Close and Act list later
            // cover the last two exactly.
            button(canvas, name, {640.0f, 200.0f + 100.0f * static_cast<float>(behind.size())});
            behind.push_back(name);
        }
        panelObject = &makeRect(canvas, {640, 360}, {1280, 720}, "Panel");
        panelObject->addComponent<Image>();
        panel = &panelObject->addComponent<ModalPanel>();
        button(*panelObject, "Close", {640, 300});
        button(*panelObject, "Act list", {640, 400});
        panelObject->setActive(false);
        input = &object("Hero").addComponent<PlayerInput>();
    }
    void TearDown() override {
        // The input state is static and would carry held keys into the next test.
        Input::reset();
        GameFixture::TearDown();
    }

    // Takes a window pixel with y down and turns it into units with y up, so 300 becomes 420. The
    // recording call keeps the name as a bare pointer, so it must outlive the button; string
    // literals do.
    Button& button(GameObject& parent, const char* name, Vec2 pixel) {
        GameObject& go = makeRect(parent, {pixel.x, 720.0f - pixel.y}, {200, 60}, name);
        go.addComponent<Image>();
        auto& b = go.addComponent<Button>();
        AuthoredCall call;
        call.target = Ref<Object>(&b);
        call.invoker = [this, name](Object&, const AuthoredValue&) { clicks.push_back(name); };
        b.onClick.calls.push_back(std::move(call));
        return b;
    }
    /// One frame with `held` down (everything else up), as a front end steps it.
    void frame(std::vector<Action> held = {}) {
        // The new frame begins before the keys are set, so that a key held in two calls running
        // counts as still held and not as pressed again.
        Input::beginFrame();
        for (Action a : kAllActions) Input::setHeld(a, false);
        for (Action a : held) Input::setHeld(a, true);
        // The menus take the keys before the game objects run, so a panel may already be closed
        // when the character reads the same press.
        ui.update(kFrame);
        frames(1);
    }
    // The second, empty frame releases the keys, which makes the next tap a fresh press.
    void tap(std::vector<Action> keys) {
        frame(std::move(keys));
        frame();
    }
    std::string focusedName() const { return ui.focused() ? ui.focused()->gameObject().name() : ""; }

    // Created while the members are initialised, after the GameFixture base is constructed and
    // before SetUp uses it.
    GameObject& canvas = makeCanvas();
    GameObject* panelObject = nullptr;
    ModalPanel* panel = nullptr;
    PlayerInput* input = nullptr;
    UiInput ui;
    std::vector<std::string> behind;
    std::vector<std::string> clicks;
};

TEST_F(ModalPanels, FocusStaysInsideTheOpenPanelAndLeavesWhatItCovers) {
    tap({Action::Down});
    tap({Action::Down});
    ASSERT_EQ(focusedName(), "Options");
    panelObject->setActive(true);
    frame();
    EXPECT_EQ(ui.focused(), nullptr) << "no mark left on a control the panel hides";
    // The first press lands on Close, the second on Act list, and the third finds nothing further
    // down. Were the covered buttons still reachable, Test video could take the focus.
    for (int i = 0; i < 3; ++i) tap({Action::Down});
    EXPECT_EQ(focusedName(), "Act list");
    tap({Action::Confirm});
    EXPECT_EQ(clicks, std::vector<std::string>{"Act list"}) << "nothing behind the panel was pressed";
}

TEST_F(ModalPanels, BackClosesOnlyTheTopmostPanelAndRunsItsBinding) {
    // A child of the outer panel, so it lies on top of it. It is active from the start and opens
    // together with its parent.
    GameObject& inner = makeRect(*panelObject, {640, 360}, {400, 300}, "Inner");
    auto& innerPanel = inner.addComponent<ModalPanel>();
    int closings = 0;
    AuthoredCall call;
    call.target = Ref<Object>(&innerPanel);
    call.invoker = [&](Object&, const AuthoredValue&) {
        ++closings;
        inner.setActive(false);
    };
    innerPanel.onBack.calls.push_back(call);
    panelObject->setActive(true);
    tap({Action::Back});
    // One press must run the binding once and stop there, without going on to the outer panel.
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(inner.activeSelf());
    EXPECT_TRUE(panelObject->activeSelf());
    tap({Action::Back});
    EXPECT_FALSE(panelObject->activeSelf()) << "with nothing bound, Back hides the panel";
    EXPECT_FALSE(ModalPanel::anyOpen());
}

TEST_F(ModalPanels, TheCharacterGetsNoInputWhileAPanelIsOpenNorFromTheKeyThatClosedIt) {
    panelObject->setActive(true);
    frame({Action::Right, Action::Jump});
    EXPECT_EQ(input->primaryMovement(), Vec2{});
    EXPECT_FALSE(input->jumpButtonPressed());
    // Space confirms and jumps: the press that pressed Close belongs to the panel, held or not.
    panelObject->setActive(false);
    // Puts the focus on a button behind the panel and releases the keys held above. After the
    // panel opens, the next Down has to let go of that button and start at Close.
    tap({Action::Down});
    panelObject->setActive(true);
    tap({Action::Down});
    ASSERT_EQ(focusedName(), "Close");
    panel->onBack.calls.clear();
    auto* close = GameObject::find("Close")->getComponent<Button>();
    AuthoredCall hide;
    hide.target = Ref<Object>(close);
    hide.invoker = [this](Object&, const AuthoredValue&) { panelObject->setActive(false); };
    // Added beside the recording call that button() has already bound.
    close->onClick.calls.push_back(hide);
    // The click closes the panel in the menu step, so the character's step of this same frame runs
    // with no panel open and Jump newly down.
    frame({Action::Confirm, Action::Jump});
    EXPECT_FALSE(ModalPanel::anyOpen());
    EXPECT_FALSE(input->jumpButtonDown());
    frame({Action::Jump});
    EXPECT_FALSE(input->jumpButtonPressed()) << "still held: no jump when the panel goes";
    frame();
    frame({Action::Jump, Action::Right});
    EXPECT_TRUE(input->jumpButtonDown()) << "a fresh press after the panel is the character's";
    EXPECT_EQ(input->primaryMovement().x, 1.0f);
}

TEST_F(ModalPanels, EscClosesTheInLevelMenuWithoutOpeningItAgain) {
    object("Flow").addComponent<GameFlowManager>();
    // On a canvas under the menus' one, as the level's templates place them.
    GameObject& pause = makeRect(makeCanvas(-1, "PauseCanvas"), {640, 360}, {600, 400}, "PauseMenu");
    // The menu sits on its own object, so hiding the pause panel does not switch the menu off with
    // it.
    auto& menu = object("LevelUI").addComponent<InLevelMenu>();
    menu.panel = pause;
    auto& pausePanel = pause.addComponent<ModalPanel>();
    AuthoredCall close;
    close.target = Ref<Object>(&menu);
    close.invoker = [&menu](Object&, const AuthoredValue&) { menu.Close(); };
    pausePanel.onBack.calls.push_back(close);
    frame();
    // Esc is bound to both Menu and Back, as the default controls have it.
    tap({Action::Menu, Action::Back});
    // The Back half of the press that opened the menu must not close it again at once.
    ASSERT_TRUE(menu.isOpen());
    panelObject->setActive(true);  // options, opened from the menu
    tap({Action::Menu, Action::Back});
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_TRUE(menu.isOpen()) << "Esc closed the options only";
    tap({Action::Menu, Action::Back});
    EXPECT_FALSE(menu.isOpen());
    // Closing happens in the menu step, after which the Menu half of the same press could reopen
    // it. The extra frames catch a late reopening.
    frames(2);
    EXPECT_FALSE(menu.isOpen());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ModalPanels, BackFollowsTheTopmostPanelThroughEveryChangeOfTheScreens) {
    // A panel on a low canvas and one on a higher canvas, both shown; the front end has stepped a frame
    // with them (so what it found is kept) before each change.
    struct Screens {
        // The members are initialised in this order, and the panels need their canvases. The
        // references own nothing; the loop destroys both canvases.
        GameObject& lowCanvas = makeCanvas(0, "Low");
        GameObject& highCanvas = makeCanvas(5, "High");
        GameObject& low = panelOn(lowCanvas, "Low panel");
        GameObject& high = panelOn(highCanvas, "High panel");
        static GameObject& panelOn(GameObject& canvas, const char* name) {
            GameObject& go = makeRect(canvas, {640, 360}, {1280, 720}, name);
            go.addComponent<ModalPanel>();
            return go;
        }
    };
    struct Case {
        const char* change;
        std::function<GameObject*(Screens&)> apply;  // the panel Back must close then
    };
    const std::vector<Case> cases = {
        {"nothing", [](Screens& s) { return &s.high; }},
        {"the high canvas drops below",
         [](Screens& s) {
             // Below the low canvas at 0, so the low panel becomes the topmost.
             s.highCanvas.getComponent<Canvas>()->setSortOrder(-1);
             return &s.low;
         }},
        {"the high canvas is switched off",
         [](Screens& s) {
             s.highCanvas.getComponent<Canvas>()->setEnabled(false);
             return &s.low;
         }},
        {"the high panel is hidden",
         [](Screens& s) {
             s.high.setActive(false);
             return &s.low;
         }},
        {"the low panel moves onto the high canvas, after the other",
         [](Screens& s) {
             // As the last child it is drawn after the high panel, though both share a canvas.
             s.low.transform().setParent(&s.highCanvas.transform(), false);
             return &s.low;
         }},
        {"a panel is added on top", [](Screens& s) { return &Screens::panelOn(s.highCanvas, "Newest"); }},
        {"the high panel is destroyed",
         [this](Screens& s) {
             // Just the component goes. The object stays active, so its state can still be read
             // and must be left alone by Back.
             destroy(*s.high.getComponent<ModalPanel>());
             frames(1);
             return &s.low;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Screens screens;
        frame();
        GameObject* expected = c.apply(screens);
        // Read after the change, since a case may hide a panel itself, and before Back, so that a
        // difference is Back's doing.
        const bool lowShown = screens.low.activeSelf();
        const bool highShown = screens.high.activeSelf();
        tap({Action::Back});
        EXPECT_FALSE(expected->activeSelf());
        // Nothing else was closed.
        if (expected != &screens.low) {
            EXPECT_EQ(screens.low.activeSelf(), lowShown);
        }
        if (expected != &screens.high) {
            EXPECT_EQ(screens.high.activeSelf(), highShown);
        }
        // Panels that were moved or added go with the canvases, leaving none to compete in the
        // next case.
        destroy(screens.lowCanvas);
        destroy(screens.highCanvas);
        frame();
    }
}

}  // namespace
}  // namespace tenacts::testing
