// SPDX-License-Identifier: MIT
#include "platform/render/sdl/HouseCardView.h"

#include <algorithm>
#include <cmath>

namespace tenacts {
namespace {

// Turns an advertisement card's state into screen-space draw commands, and turns clicks and
// actions into a choice for the caller to act on. Drawing and hit testing both take the button's
// place from buttonRect, so the size given to click must be the one the card was drawn with.
// buttonLive decides both the button's colour and whether a click counts, which keeps look and
// behaviour together. Nothing is stored between calls; the commands go out back to front, from the
// veil to the button's label.
constexpr Color kVeil{0.03f, 0.04f, 0.06f, 0.94f};
constexpr Color kPanel{0.14f, 0.18f, 0.27f, 1.0f};
constexpr Color kRim{0.55f, 0.65f, 0.85f, 1.0f};
constexpr Color kText{0.95f, 0.96f, 1.0f, 1.0f};
constexpr Color kBarBack{0.08f, 0.1f, 0.16f, 1.0f};
constexpr Color kBar{0.98f, 0.78f, 0.25f, 1.0f};
constexpr Color kButton{0.3f, 0.5f, 0.85f, 1.0f};
constexpr Color kButtonIdle{0.25f, 0.28f, 0.35f, 1.0f};

/// Fractions of the viewport.
constexpr float kPanelWidth = 0.62f;
constexpr float kPanelHeight = 0.62f;

bool buttonLive(const AdCard& card) {
    return card.kind == AdCardKind::RewardedVideo || card.closable;
}

HouseCardView::Choice buttonChoice(const AdCard& card) {
    if (!buttonLive(card)) return HouseCardView::Choice::None;
    return card.kind == AdCardKind::RewardedVideo ? HouseCardView::Choice::Skip
                                                  : HouseCardView::Choice::Close;
}

// Local y points up while screen pixels count downwards, so the y axis is turned over to keep
// items upright.
Placement at(Vec2 center) {
    Placement p;
    p.origin = center;
    p.axisY = {0.0f, -1.0f};
    return p;
}

void box(CommandWriter& out, Vec2 center, Vec2 size, Color fill, Color rim = Color::clear(),
         float rimWidth = 0.0f) {
    ShapeDraw& s = CommandWriter::item<ShapeDraw>(out.add(DrawSpace::Screen, at(center), nullptr));
    // The item may hold values from an earlier frame, so it is reset before the few fields used
    // here are set.
    s = ShapeDraw{};
    s.shape = ShapeKind::Box;
    s.size = size;
    s.material.color = fill;
    s.outline = rim;
    s.outlineWidth = rimWidth;
}

TextDraw& label(CommandWriter& out, Vec2 center, float height, Vec2 boxSize, bool wrap) {
    TextDraw& t = CommandWriter::item<TextDraw>(out.add(DrawSpace::Screen, at(center), nullptr));
    // The caller writes the text itself, into the buffer the item already has.
    t.size = height;
    t.color = kText;
    t.anchor = TextAnchor::MiddleCenter;
    t.box = boxSize;
    t.wrap = wrap;
    // There is no whole reset here, as it would throw away the text buffer; a field left unset
    // could keep its earlier value.
    t.outline = Color::clear();
    return t;
}

}  // namespace

Rect HouseCardView::buttonRect(Vec2 size) {
    const Vec2 button{size.x * 0.26f, size.y * 0.09f};
    // On a 1000 by 1000 viewport the panel ends at y 810 and the button is 90 high, so its centre
    // lies at 720 and its lower edge at 765.
    const Vec2 center{size.x * 0.5f, size.y * (0.5f + kPanelHeight * 0.5f) - button.y};
    return {center - button * 0.5f, button};
}

std::string HouseCardView::buttonLabel(const AdCard& card) {
    std::string text;
    writeButtonLabel(card, text);
    return text;
}

void HouseCardView::writeButtonLabel(const AdCard& card, std::string& text) {
    if (card.kind == AdCardKind::RewardedVideo) {
        text.assign("Skip (no reward)");
        return;
    }
    if (card.closable) {
        text.assign("Close");
        return;
    }
    // With length 5 and elapsed 3.2 the remaining 1.8 rounds up to 2; the minimum of 1 avoids
    // showing 0 while the card is not yet closable.
    const int left = std::max(1, static_cast<int>(std::ceil(card.length - card.elapsed)));
    text.assign("Close in ");
    text += std::to_string(left);
}

void HouseCardView::draw(const AdCard& card, Vec2 size, CommandWriter& out) {
    const Vec2 middle = size * 0.5f;
    const Vec2 panel{size.x * kPanelWidth, size.y * kPanelHeight};
    const float top = middle.y - panel.y * 0.5f;
    box(out, middle, size, kVeil);
    box(out, middle, panel, kPanel, kRim, std::max(2.0f, size.y * 0.004f));
    label(out, {middle.x, top + panel.y * 0.16f}, size.y * 0.06f, {panel.x * 0.9f, 0.0f}, false).text =
        card.headline;
    label(out, {middle.x, top + panel.y * 0.42f}, size.y * 0.035f, {panel.x * 0.85f, panel.y * 0.3f}, true)
        .text = card.body;

    // The bar fills over the card's length: the wait before closing, or the video to watch.
    const float progress =
        card.length > 0.0 ? static_cast<float>(std::clamp(card.elapsed / card.length, 0.0, 1.0)) : 1.0f;
    const Vec2 bar{panel.x * 0.7f, size.y * 0.018f};
    const Vec2 barCenter{middle.x, top + panel.y * 0.64f};
    box(out, barCenter, bar, kBarBack);
    // A card without a positive length counts as finished and gets a full bar; at zero progress
    // only the back is drawn.
    if (progress > 0.0f) {
        CommandWriter::setImage(
            CommandWriter::item<ImageDraw>(out.add(DrawSpace::Screen, at(barCenter), nullptr)), {}, kBar, bar,
            FillMethod::Horizontal, progress);
    }

    const Rect button = buttonRect(size);
    box(out, button.center(), button.size, buttonLive(card) ? kButton : kButtonIdle, kRim, 2.0f);
    writeButtonLabel(card, label(out, button.center(), button.size.y * 0.42f, button.size, false).text);
}

HouseCardView::Choice HouseCardView::click(const AdCard& card, Vec2 size, Vec2 pixel) {
    return buttonRect(size).contains(pixel) ? buttonChoice(card) : Choice::None;
}

HouseCardView::Choice HouseCardView::key(const AdCard& card, Action action) {
    const bool leave = action == Action::Back || action == Action::Menu;
    if (card.kind == AdCardKind::RewardedVideo) return leave ? Choice::Skip : Choice::None;
    const bool accept = leave || action == Action::Confirm || action == Action::Jump;
    // The condition is accept && closable as a whole, so back and menu also give None while the
    // card has to wait.
    return accept && card.closable ? Choice::Close : Choice::None;
}

}  // namespace tenacts
