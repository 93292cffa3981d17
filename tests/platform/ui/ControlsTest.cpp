// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "support/GameFixture.h"
#include "support/UiTestSupport.h"

namespace tenacts {
namespace {

// These tests change sliders, toggles and buttons through their setters, submit() and click(), and
// compare the notices raised with an expected list. testing::recordInto appends each notice to a
// vector, so both the number of notices and their order are checked. It has to be attached before
// the first change under test.
class SliderValue : public testing::GameFixture {
protected:
    Slider& slider = object("Volume").addComponent<Slider>();
    std::vector<AuthoredValue> seen;
    void SetUp() override { testing::recordInto(slider.onValueChanged, slider, seen); }
};

TEST_F(SliderValue, ClampsToItsRangeAndNotifiesOncePerChangeWithTheNewValue) {
    slider.setMinValue(0.0f);
    slider.setMaxValue(1.0f);
    slider.setValue(0.5f);
    slider.setValue(0.5f);  // no change, no notice
    slider.setValue(7.0f);
    slider.setValue(2.0f);  // clamped to 1 again: no change
    slider.setValue(-1.0f);
    // 0.5 is stored as it is, 7 becomes 1 and -1 becomes 0. The repeated 0.5 and the 2, which also
    // clamps to 1, add nothing.
    const std::vector<AuthoredValue> expected{0.5f, 1.0f, 0.0f};
    EXPECT_EQ(seen, expected);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

TEST_F(SliderValue, RoundsWholeNumbersAndIgnoresNaN) {
    slider.setMinValue(1.0f);
    slider.setMaxValue(5.0f);
    slider.setWholeNumbers(true);
    slider.setValue(2.4f);
    slider.setValue(3.4f);
    slider.setValue(3.2f);  // still 3: no notice
    // NaN compares unequal to everything, so a plain "has it changed" test would let it through.
    // The value stays 3 and no notice is raised.
    slider.setValue(std::numeric_limits<float>::quiet_NaN());
    const std::vector<AuthoredValue> expected{2.0f, 3.0f};
    EXPECT_EQ(seen, expected);
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
}

TEST_F(SliderValue, LoadsStoredValuesWithoutNotifying) {
    slider.setValueWithoutNotify(0.999f);
    EXPECT_FLOAT_EQ(slider.value(), 0.999f);
    slider.setValueWithoutNotify(3.0f);
    // No range was set here, so 3 is clamped to the default maximum of 1. Skipping the notice does
    // not skip the clamping.
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_TRUE(seen.empty());
}

TEST_F(SliderValue, BringsAnAuthoredValueIntoTheRangeWhenCreated) {
    // A scene may set the value before the range; creation settles it without a notice.
    GameObject& holder = object("Inactive");
    holder.setActive(false);
    auto& authored = holder.addComponent<Slider>();
    // Stored while the object is inactive and before the range is known. Activation then brings 50
    // down to the maximum of 10.
    authored.setAuthoredValue(50.0f);
    authored.setMinValue(0.0f);
    authored.setMaxValue(10.0f);
    std::vector<AuthoredValue> none;
    // Attached before activation so that a notice raised while the value settles would be caught.
    testing::recordInto(authored.onValueChanged, authored, none);
    holder.setActive(true);
    EXPECT_FLOAT_EQ(authored.value(), 10.0f);
    EXPECT_TRUE(none.empty());
}

class ToggleState : public testing::GameFixture {};

TEST_F(ToggleState, NotifiesEachChangeWithTheNewStateAndShowsItsGraphic) {
    GameObject& check = object("Check");
    auto& toggle = object("AutoReset").addComponent<Toggle>();
    toggle.setGraphic(Ref<GameObject>(&check));
    std::vector<AuthoredValue> seen;
    testing::recordInto(toggle.onValueChanged, toggle, seen);

    toggle.setIsOn(true);
    EXPECT_TRUE(check.activeSelf());
    toggle.setIsOn(true);  // no change
    toggle.submit();       // Confirm flips it
    EXPECT_FALSE(check.activeSelf());
    // Changes the state and shows the graphic again but adds nothing to the recorded list.
    toggle.setIsOnWithoutNotify(true);
    EXPECT_TRUE(check.activeSelf());
    toggle.setInteractable(false);
    toggle.submit();  // a player cannot flip a switched-off toggle
    EXPECT_TRUE(toggle.isOn());
    // True comes from the first setIsOn and false from the first submit. The repeated set, the
    // silent set and the refused submit leave no entry.
    const std::vector<AuthoredValue> expected{true, false};
    EXPECT_EQ(seen, expected);
}

class ButtonClick : public testing::GameFixture {};

TEST_F(ButtonClick, RunsItsBoundCallsOnlyWhenUsable) {
    auto& button = object("Restart").addComponent<Button>();
    std::vector<AuthoredValue> seen;
    testing::recordInto(button.onClick, button, seen);
    button.click();
    button.setInteractable(false);
    button.click();
    // Made interactable again so that the inactive object is the sole reason the third click is
    // refused.
    button.setInteractable(true);
    button.gameObject().setActive(false);
    button.click();
    // Of the three clicks, just the first reaches the bound call.
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
}  // namespace tenacts
