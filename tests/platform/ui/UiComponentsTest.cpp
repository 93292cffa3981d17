// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/input/Controls.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiInput.h"
#include "support/SceneFilesFixture.h"

namespace tenacts::testing {
namespace {

// Loads scenes written as JSON and checks that the UI components in them work together as
// authored. SetUp registers the render and UI types with the fixture's registry, and each test
// then writes a scene, loads it and looks its objects up by id. One test follows a click through
// two bindings, the other reads the texts that key hints produce.
class UiComponents : public SceneFilesFixture {
protected:
    void SetUp() override {
        SceneFilesFixture::SetUp();
        registerRenderComponents(registry);
        registerUiComponents(registry);
    }
};

TEST_F(UiComponents, LoadAnOptionsPanelWhoseControlsWorkThroughTheirBindings) {
    // Two kinds of binding meet here: the button passes the fixed argument 0.25, while the
    // slider's dynamic one passes on its new value.
    scene("s", R"({"objects": [
        {"id": "canvas", "components": [{"type": "Canvas"}], "children": [
            {"id": "volume", "components": [
                {"type": "UiRect", "anchoredPosition": [0, 100], "size": [300, 40]},
                {"type": "Slider", "value": 5, "minValue": 0, "maxValue": 2,
                 "onValueChanged": [{"target": "probe", "operation": "SetSpeed", "dynamic": true}]}]},
            {"id": "reset", "components": [
                {"type": "UiRect", "size": [200, 60]},
                {"type": "Image", "picture": "restart", "color": "#ffcc00ff"},
                {"type": "Button", "onClick": [{"target": "volume", "operation": "setValue", "argument": 0.25}]}]},
            {"id": "auto", "components": [
                {"type": "UiRect", "anchoredPosition": [0, -100], "size": [40, 40]},
                {"type": "Toggle", "isOn": true, "graphic": "check"}],
             "children": [{"id": "check", "active": false, "components": [{"type": "Image", "picture": "check"}]}]},
            {"id": "label", "components": [{"type": "TextLabel", "text": "Effect Volume 100%", "alignment": "UpperLeft"}]}
        ]},
        {"id": "probe", "components": [{"type": "Probe"}]}
    ]})");
    ASSERT_TRUE(load("s")) << ::testing::PrintToString(log.lines());
    EXPECT_FLOAT_EQ(on<Slider>("volume").value(), 2.0f);  // the authored 5 settles into the range
    EXPECT_TRUE(any("check")->activeSelf());              // the graphic follows the authored state
    EXPECT_EQ(on<TextLabel>("label").alignment(), TextAnchor::UpperLeft);
    EXPECT_TRUE(on<Probe>("probe").calls.empty());  // loading notifies nothing

    UiInput ui;
    // The reset button has no offset, so it lies in the middle of the 1280 by 720 window, with the
    // slider and the toggle 100 units to either side. Its click sets the slider to 0.25, and the
    // slider in turn calls SetSpeed on the probe.
    ui.pointerDown({640, 360});
    ui.pointerUp({640, 360});
    EXPECT_FLOAT_EQ(on<Slider>("volume").value(), 0.25f);
    EXPECT_EQ(on<Probe>("probe").calls, std::vector<std::string>{"SetSpeed(0.250000)"});
}

TEST_F(UiComponents, HintsNameTheKeysThePlayerBound) {
    Controls remapped = Controls::defaults();
    // With two keys bound, the hint names the first, so X is expected and not Space.
    remapped.setKeys(Action::Jump, {"X", "Space"});
    // Set before loading, because the hints are read back without running a frame.
    Controls::setCurrent(remapped);
    scene("s", R"({"objects": [
        {"id": "canvas", "components": [{"type": "Canvas"}], "children": [
            {"id": "hint", "components": [
                {"type": "TextLabel", "text": "Jump with Space"},
                {"type": "KeyHint", "format": "{jump} to jump, {down} to crouch, {fly} stays, {confirm}"}]}]},
        {"id": "sign", "components": [
            {"type": "TextRenderer", "text": "Jump with Space"},
            {"type": "KeyHint", "format": "Jump with {jump}"}]}]})");
    ASSERT_TRUE(load("s")) << ::testing::PrintToString(log.lines());
    // The controls are shared by the whole program, so they are put back. The texts below were
    // made during the load and must still show X.
    Controls::setCurrent(Controls::defaults());
    EXPECT_EQ(on<TextLabel>("hint").text(), "X to jump, \u2193 to crouch, {fly} stays, Enter");
    EXPECT_EQ(on<TextRenderer>("sign").text(), "Jump with X");
}

}  // namespace
}  // namespace tenacts::testing
