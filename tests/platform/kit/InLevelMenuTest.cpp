// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/kit/GameFlowManager.h"
#include "platform/kit/InLevelMenu.h"
#include "support/GameFixture.h"

namespace tenacts::testing {
namespace {

// Each test starts with the menu started and its panel assigned, and drives it through the static
// Input state or by calling it directly. That state outlives a test, so it is reset at both ends.
class InLevelMenuTest : public GameFixture {
protected:
    void SetUp() override {
        Input::reset();
        object("flow").addComponent<GameFlowManager>();
        panel = &object("panel");
        menu = &object("menu").addComponent<InLevelMenu>();
        menu->panel = *panel;
        // Gives the components their first frame, after which the panel is expected to be hidden.
        frames(1);
    }
    void TearDown() override {
        Input::reset();
        GameFixture::TearDown();
    }
    // One frame with the key down and one with it up. Without the release, a second tap would find
    // the key already held and would not be a new press.
    void tapMenu() {
        Input::beginFrame();
        Input::setHeld(Action::Menu, true);
        frames(1);
        Input::beginFrame();
        Input::setHeld(Action::Menu, false);
        frames(1);
    }
    GameObject* panel = nullptr;
    InLevelMenu* menu = nullptr;
};

TEST_F(InLevelMenuTest, TheMenuKeyOpensThePanelPausedAndClosesItAgain) {
    EXPECT_FALSE(panel->activeSelf());
    tapMenu();
    EXPECT_TRUE(menu->isOpen());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    int closings = 0;
    AuthoredCall hideOptions;
    hideOptions.target = Ref<Object>(static_cast<Object*>(panel));
    // The counter is a local captured by reference, so the menu has to close while this test body
    // is still running. The invoker ignores the target and value it is handed.
    hideOptions.invoker = [&closings](Object&, const AuthoredValue&) { ++closings; };
    menu->onClose.calls.push_back(hideOptions);
    tapMenu();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(closings, 1) << "closing also closes what the menu opened";
}

TEST_F(InLevelMenuTest, LeavingTheSceneWithTheMenuOpenDoesNotLeaveTheGameFrozen) {
    menu->Open();
    ASSERT_EQ(Time::timeScale(), 0.0f);
    destroy(menu->gameObject());
    // The destruction is carried out during this frame, and the time scale is checked after it.
    frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace tenacts::testing
