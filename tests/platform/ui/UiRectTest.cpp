// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/ui/UiRect.h"
#include "support/GameFixture.h"
#include "support/UiTestSupport.h"

namespace tenacts {
namespace {

void expectRect(const std::optional<Rect>& r, Rect expected, const char* what) {
    ASSERT_TRUE(r.has_value()) << what;
    EXPECT_NEAR(r->min.x, expected.min.x, 1e-3f) << what;
    EXPECT_NEAR(r->min.y, expected.min.y, 1e-3f) << what;
    EXPECT_NEAR(r->size.x, expected.size.x, 1e-3f) << what;
    EXPECT_NEAR(r->size.y, expected.size.y, 1e-3f) << what;
}

class UiLayout : public testing::GameFixture {
protected:
    GameObject& canvas = testing::makeCanvas();
    UiRect& add(GameObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
        GameObject& go = object("Widget");
        go.transform().setParent(&parent.transform(), false);
        auto& r = go.addComponent<UiRect>();
        r.setAnchorMin(anchorMin);
        r.setAnchorMax(anchorMax);
        r.setPivot(pivot);
        r.setAnchoredPosition(position);
        r.setSize(size);
        return r;
    }
};

TEST_F(UiLayout, PlacesAnchoredRectanglesInTheWindowAtTwoSizes) {
    // A pause button 20 units in from the top-right corner, a full-width strip at the bottom with
    // 10 units of margin, and a title centred 100 units above the middle.
    UiRect& corner = add(canvas, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {80, 80});
    UiRect& strip = add(canvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 60});
    UiRect& title = add(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {400, 50});

    // 1280 by 720: one pixel per unit.
    expectRect(corner.screenRect({1280, 720}), {{1180, 20}, {80, 80}}, "corner");
    expectRect(strip.screenRect({1280, 720}), {{10, 650}, {1260, 60}}, "strip");
    expectRect(title.screenRect({1280, 720}), {{440, 235}, {400, 50}}, "title");

    // 2560 by 1080, wider than 16:9: 1.5 pixels per unit and a canvas 1706.7 units wide.
    expectRect(corner.screenRect({2560, 1080}), {{2560 - 150, 30}, {120, 120}}, "wide corner");
    expectRect(strip.screenRect({2560, 1080}), {{15, 1080 - 105}, {2530, 90}}, "wide strip");
    expectRect(title.screenRect({2560, 1080}), {{1280 - 300, 540 - 150 - 37.5f}, {600, 75}}, "wide title");
}

TEST_F(UiLayout, LaysChildrenOutInTheirParentAndScalesThemAboutThePivot) {
    UiRect& panel = add(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    UiRect& inset = add(panel.gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
    UiRect& badge = add(inset.gameObject(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {50, 50});
    expectRect(inset.screenRect({1280, 720}), {{460, 280}, {360, 160}}, "inset");
    expectRect(badge.screenRect({1280, 720}), {{460, 280}, {50, 50}}, "badge in the inset's top-left");

    // A pop animation scales the panel to half about its centre: everything inside follows.
    panel.transform().setLocalScale({0.5f, 0.5f, 1.0f});
    expectRect(panel.screenRect({1280, 720}), {{540, 310}, {200, 100}}, "scaled panel");
    expectRect(badge.screenRect({1280, 720}), {{550, 320}, {25, 25}}, "badge follows");

    // A slide animation moves the panel's transform 100 units up: the panel and its badge go along.
    panel.transform().setLocalPosition({0.0f, 100.0f, 0.0f});
    expectRect(panel.screenRect({1280, 720}), {{540, 210}, {200, 100}}, "slid panel");
    expectRect(badge.screenRect({1280, 720}), {{550, 220}, {25, 25}}, "badge slides too");
}

TEST_F(UiLayout, HasNoRectangleWhenHiddenOrOffCanvas) {
    UiRect& r = add(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    r.gameObject().setActive(false);
    EXPECT_FALSE(r.screenRect({1280, 720}).has_value());
    r.gameObject().setActive(true);
    canvas.getComponent<Canvas>()->setEnabled(false);
    EXPECT_FALSE(r.screenRect({1280, 720}).has_value());
    EXPECT_FALSE(
        add(object("Loose"), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}).screenRect({1280, 720}).has_value());
}

}  // namespace
}  // namespace tenacts
