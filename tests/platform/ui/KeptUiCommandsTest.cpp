// SPDX-License-Identifier: MIT
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/DrawListBuilder.h"
#include "platform/render/PictureLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiRect.h"
#include "support/GameFixture.h"
#include "support/UiTestSupport.h"

namespace tenacts {
namespace {

// Checks that the UI commands a DrawListBuilder reuses between frames equal the ones built from
// nothing. makeBoard fills a Board with two canvases of widgets, a case changes it, and dump turns
// the resulting commands into text, so builders with different pasts can be compared as strings.
// Two builders live through the whole run of cases, while a new one supplies the expected text.
// The board is destroyed and a frame is run before the next case builds its own.
constexpr Vec2 kWindow{1280.0f, 720.0f};

/// Every UI command as text, every field that reaches the screen included.
std::string dump(const std::vector<DrawCommand>& commands) {
    // Object and picture addresses are part of the text, so two dumps can match only while they
    // describe the same live board. Commands are written in list order, which makes a changed
    // drawing order show up as a difference too.
    std::string out;
    auto v2 = [](Vec2 v) { return fmt::format("({},{})", v.x, v.y); };
    auto col = [](Color c) { return fmt::format("[{},{},{},{}]", c.r, c.g, c.b, c.a); };
    for (const DrawCommand& c : commands) {
        out += fmt::format("{} {} {} {} ", static_cast<const void*>(c.source.get()), v2(c.placement.origin),
                           v2(c.placement.axisX), v2(c.placement.axisY));
        if (const auto* s = std::get_if<ShapeDraw>(&c.item)) {
            out += fmt::format("shape {} {} {} {} {} {}", static_cast<int>(s->shape), v2(s->size),
                               s->cornerRadius, col(s->material.color), col(s->outline), s->outlineWidth);
        } else if (const auto* t = std::get_if<TextDraw>(&c.item)) {
            out += fmt::format("text '{}' {} {} {} {} {} {}", t->text, t->size, col(t->color),
                               static_cast<int>(t->anchor), v2(t->box), t->wrap, col(t->outline));
        } else if (const auto* i = std::get_if<ImageDraw>(&c.item)) {
            out += fmt::format("image {} {} {} {} {}", static_cast<const void*>(i->picture.get()),
                               col(i->color), v2(i->size), static_cast<int>(i->fillMethod), i->fillAmount);
        }
        out += "\n";
    }
    return out;
}

/// Two canvases of controls and labels; the changes below are made to it between frames.
struct Board {
    // These pointers own nothing. The objects live until the test destroys them, so a Board is
    // good for one case.
    GameObject* hud = nullptr;
    GameObject* overlay = nullptr;
    GameObject* panel = nullptr;
    GameObject* loose = nullptr;  // a label on no canvas: not drawn until it joins one
    TextLabel* title = nullptr;
    Image* badge = nullptr;
    Button* button = nullptr;
    Image* face = nullptr;
    Toggle* toggle = nullptr;
    Slider* slider = nullptr;
    TextLabel* note = nullptr;
    UiInput input;
};

void makeBoard(Board& b) {
    // The input gets the size the builders draw for, so a point from centreOf means the same place
    // to pointerDown.
    b.input.setWindowSize(kWindow);
    b.hud = &testing::makeCanvas(0, "Hud");
    b.title =
        &testing::makeRect(*b.hud, {640.0f, 660.0f}, {600.0f, 60.0f}, "Title").addComponent<TextLabel>();
    b.title->setText("Main menu");
    b.badge = &testing::makeRect(*b.hud, {100.0f, 600.0f}, {64.0f, 64.0f}, "Badge").addComponent<Image>();
    b.badge->setPicture(PictureLibrary::shared().find("key"));
    b.panel = &testing::makeRect(*b.hud, {640.0f, 300.0f}, {500.0f, 400.0f}, "Panel");
    GameObject& start = testing::makeRect(*b.panel, {250.0f, 300.0f}, {300.0f, 60.0f}, "Start");
    b.face = &start.addComponent<Image>();
    b.button = &start.addComponent<Button>();
    testing::makeRect(start, {150.0f, 30.0f}, {280.0f, 50.0f}, "Caption")
        .addComponent<TextLabel>()
        .setText("Start");
    b.toggle =
        &testing::makeRect(*b.panel, {100.0f, 180.0f}, {40.0f, 40.0f}, "Switch").addComponent<Toggle>();
    b.slider =
        &testing::makeRect(*b.panel, {300.0f, 180.0f}, {240.0f, 40.0f}, "Volume").addComponent<Slider>();
    // Half of the 0 to 1 range. The later cases move away from it: to 0.8, or to a quarter of the
    // range once the maximum is 2.
    b.slider->setValue(0.5f);
    // Order 3 puts this canvas above the Hud at 0, so the later change to -1 really swaps the two.
    b.overlay = &testing::makeCanvas(3, "Overlay");
    b.note =
        &testing::makeRect(*b.overlay, {640.0f, 40.0f}, {400.0f, 40.0f}, "Note").addComponent<TextLabel>();
    b.note->setText("saved");
    // It has its own UiRect and label, so putting it under a canvas is enough to get it drawn.
    b.loose = &GameObject::create("Loose");
    b.loose->addComponent<UiRect>();
    b.loose->addComponent<TextLabel>().setText("joined");
}

// Both lookups are dereferenced unchecked: the component's object must have a UiRect that resolves
// to a rectangle on the screen.
Vec2 centreOf(const Component& c) {
    return c.gameObject().getComponent<UiRect>()->screenRect(kWindow)->center();
}

class KeptUiCommands : public testing::GameFixture {};

// The UI commands kept from the last frame must be what a builder that never saw the screen would make,
// after any change: a builder that builds every frame, one that skipped the frames in between and a new
// one all agree.
TEST_F(KeptUiCommands, FollowEveryChangeThatShouldRedrawThem) {
    struct Case {
        const char* name;
        std::function<void(Board&)> change;
        bool redraws = true;  // the picture differs afterwards
        // Used for the builds after the change; those before it use kWindow.
        Vec2 window = kWindow;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Board&) {}, false},
        {"the same text set again", [](Board& b) { b.title->setText("Main menu"); }, false},
        {"a label's text", [](Board& b) { b.title->setText("Options"); }},
        {"a label's look",
         [](Board& b) {
             b.title->setFontSize(20.0f);
             b.title->setAlignment(TextAnchor::UpperLeft);
             b.title->setWrap(false);
             b.title->setOutline(Color::black());
         }},
        {"a label's tint", [](Board& b) { b.note->setTint(Color::red()); }},
        {"an image's picture, colour and fill",
         [](Board& b) {
             b.badge->setPicture(PictureLibrary::shared().find("check"));
             b.badge->setColor(Color::yellow());
             b.badge->setFillMethod(FillMethod::Horizontal);
             b.badge->setFillAmount(0.3f);
             b.badge->setPreserveAspect(false);
         }},
        {"a toggle flipped", [](Board& b) { b.toggle->setIsOn(true); }},
        {"a toggle's colours", [](Board& b) { b.toggle->setBoxColor(Color::red()); }},
        {"a slider moved", [](Board& b) { b.slider->setValue(0.8f); }},
        {"a slider's range and colours",
         [](Board& b) {
             b.slider->setMaxValue(2.0f);
             b.slider->setFillColor(Color::red());
         }},
        {"a button made unusable (its face dims)", [](Board& b) { b.button->setInteractable(false); }},
        {"the focus put on a control", [](Board& b) { b.input.setFocus(b.slider); }},
        {"the focus moved on",
         [](Board& b) {
             // No build happens between the two calls, so the builders see only the end state: the
             // slider must show no trace of the focus.
             b.input.setFocus(b.slider);
             b.input.setFocus(b.toggle);
         }},
        {"a button held down", [](Board& b) { b.input.pointerDown(centreOf(*b.button)); }},
        {"a panel closed", [](Board& b) { b.panel->setActive(false); }},
        {"a panel closed and opened again",
         [](Board& b) {
             // The builders run after both calls and must come back to the same commands, even if
             // they noticed that something happened.
             b.panel->setActive(false);
             b.panel->setActive(true);
         },
         false},
        {"a widget disabled", [](Board& b) { b.badge->setEnabled(false); }},
        {"a widget added", [](Board& b) { b.panel->addComponent<Image>(); }},
        {"a widget destroyed",
         [this](Board& b) {
             // A frame follows the destruction so that the builders meet a board without the
             // title. b.title must not be used after this.
             destroy(*b.title);
             frames(1);
         }},
        {"a rectangle moved and resized",
         [](Board& b) {
             // makeBoard gives the panel no widget, so the difference has to come from its
             // children: the button, its caption, the toggle and the slider.
             UiRect& r = *b.panel->getComponent<UiRect>();
             r.setAnchoredPosition({600.0f, 320.0f});
             r.setSize({520.0f, 380.0f});
             r.setPivot({0.0f, 0.0f});
         }},
        {"a rectangle re-anchored",
         [](Board& b) {
             // The anchors now span the parent's width along its bottom edge.
             UiRect& r = *b.note->gameObject().getComponent<UiRect>();
             r.setAnchorMin({0.0f, 0.0f});
             r.setAnchorMax({1.0f, 0.0f});
         }},
        {"an object slid by its transform",
         [](Board& b) {
             // This goes through the transform and calls nothing on the UiRect, so the builders
             // must notice changes made by that route as well.
             b.panel->transform().setLocalPosition({30.0f, 0.0f, 0.0f});
         }},
        {"an object scaled by its transform",
         [](Board& b) {
             // The 64 unit badge is drawn 96 units wide.
             b.badge->transform().setLocalScale({1.5f, 1.5f, 1.0f});
         }},
        {"a control moved to the other canvas",
         [](Board& b) { b.toggle->transform().setParent(&b.overlay->transform(), false); }},
        {"a label taken off every canvas",
         [](Board& b) { b.note->transform().setParent(&b.loose->transform(), false); }},
        {"a label put on a canvas",
         [](Board& b) { b.loose->transform().setParent(&b.hud->transform(), false); }},
        {"a canvas's sort order", [](Board& b) { b.overlay->getComponent<Canvas>()->setSortOrder(-1); }},
        {"a canvas disabled", [](Board& b) { b.overlay->getComponent<Canvas>()->setEnabled(false); }},
        {"the window resized", [](Board&) {}, true, {1920.0f, 1200.0f}},
    };
    // Both builders outlive the boards, so what they kept from one case is put up against new
    // objects in the next.
    DrawListBuilder steady;
    DrawListBuilder skipping;
    for (const Case& c : cases) {
        Board board;
        makeBoard(board);
        DrawList kept;
        DrawList skipped;
        skipping.build(skipped, kWindow);
        // The first build fills the list; the other two repeat it with nothing changed, which is
        // when commands can be kept.
        for (int i = 0; i < 3; ++i) steady.build(kept, kWindow);
        const std::string before = dump(kept.ui);
        // A wrong starting point would make the comparisons below meaningless, so a mismatch ends
        // the whole test, not just this case.
        ASSERT_EQ(before, dump(DrawListBuilder().build(kWindow).ui)) << c.name << ": before";

        c.change(board);
        const std::string expected = dump(DrawListBuilder().build(c.window).ui);
        // The second pass has no new change to react to and must still hold the updated commands.
        for (int i = 0; i < 2; ++i) {
            steady.build(kept, c.window);
            EXPECT_EQ(dump(kept.ui), expected) << c.name << ", frame " << i;
        }
        // The steady builder has already built twice since the change. That must not use the
        // change up for this one.
        skipping.build(skipped, c.window);
        EXPECT_EQ(dump(skipped.ui), expected) << c.name << ": a builder that skipped frames";
        // Checks the case itself: a change that was meant to show but left the text alone would
        // prove nothing.
        EXPECT_EQ(expected != before, c.redraws) << c.name << " changes the picture";

        // Destroying by root takes the children along, wherever a case has moved them. The lookup
        // may find nothing, hence the test.
        for (const char* name : {"Hud", "Overlay", "Loose"}) {
            if (GameObject* go = GameObject::find(name)) destroy(*go);
        }
        frames(1);
    }
}

// A kept list is only kept for the list it was written to: another list gets every command.
TEST_F(KeptUiCommands, AreWrittenAfreshIntoAnotherList) {
    Board board;
    makeBoard(board);
    DrawListBuilder builder;
    DrawList first;
    DrawList second;
    builder.build(first, kWindow);
    // Nothing changed since the first build, so a builder that looked for changes alone would
    // leave this list empty.
    builder.build(second, kWindow);
    EXPECT_EQ(dump(second.ui), dump(first.ui));
    // Two empty lists would also compare equal.
    EXPECT_FALSE(second.ui.empty());
}

}  // namespace
}  // namespace tenacts
