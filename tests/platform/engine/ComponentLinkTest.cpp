// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/ComponentLink.h"
#include "support/GameFixture.h"

namespace tenacts::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Part : public Component {};
class Other : public Component {};

/// What a component saw of its sibling Part as it was destroyed: through its link, and by getComponent.
struct Sighting {
    const Part* linked = nullptr;
    const Part* found = nullptr;
};

/// Reads its sibling link while its object is destroyed, as kit components do as they leave.
class Watcher : public Component {
public:
    ComponentLink<Part> part;
    Sighting* sighting = nullptr;
    void onDisable() override {
        part.on(gameObject());
    }  // read as the object leaves, before any is destroyed
    void onDestroy() override {
        sighting->linked = part.on(gameObject());
        sighting->found = gameObject().getComponent<Part>();
    }
};

class ComponentLinks : public GameFixture {};

// The kept answer must always be what getComponent would say now, whatever changed since it was read.
TEST_F(ComponentLinks, FollowAddsAndDestructionsLikeGetComponent) {
    GameObject& go = object();
    ComponentLink<Part> link;
    ComponentListLink<Part> list;
    EXPECT_EQ(link.on(go), nullptr) << "read before any Part exists";
    EXPECT_THAT(list.on(go), IsEmpty());

    go.addComponent<Other>();
    auto& first = go.addComponent<Part>();
    auto& second = go.addComponent<Part>();
    EXPECT_EQ(link.on(go), &first);
    EXPECT_THAT(list.on(go), ElementsAre(&first, &second));

    destroy(first);
    frames(1);
    EXPECT_EQ(link.on(go), &second);
    EXPECT_THAT(list.on(go), ElementsAre(&second));

    destroy(second);
    frames(1);
    EXPECT_EQ(link.on(go), nullptr);
    EXPECT_THAT(list.on(go), IsEmpty());
}

// A read while no object anywhere changed its components skips the object; a change on another object
// must leave the answer as it is, a change on the link's own object must reach it, in any order.
TEST_F(ComponentLinks, FollowTheirOwnObjectWhileOtherObjectsChange) {
    GameObject& own = object("Own");
    GameObject& other = object("Other");
    ComponentLink<Part> link;
    ComponentListLink<Part> list;
    Part* otherPart = nullptr;
    Part* ownPart = nullptr;
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a Part on the other object", [&] { otherPart = &other.addComponent<Part>(); }},
        {"another kind on its own", [&] { own.addComponent<Other>(); }},
        {"a Part on its own", [&] { ownPart = &own.addComponent<Part>(); }},
        {"the other's Part destroyed", [&] { destroy(*otherPart); }},
        {"a second Part on its own", [&] { own.addComponent<Part>(); }},
        {"its first Part destroyed", [&] { destroy(*ownPart); }},
        {"the other object destroyed", [&] { destroy(other); }},
        {"every Part of its own destroyed",
         [&] {
             for (Part* p : own.getComponents<Part>()) destroy(*p);
         }},
        {"a Part on a new object", [&] { object("New").addComponent<Part>(); }},
    };
    for (const auto& [what, change] : changes) {
        EXPECT_EQ(link.on(own), own.getComponent<Part>()) << "read before: " << what;
        change();
        EXPECT_EQ(link.on(own), own.getComponent<Part>()) << "just after: " << what;
        EXPECT_EQ(list.on(own), own.getComponents<Part>()) << "just after: " << what;
        frames(1);
        EXPECT_EQ(link.on(own), own.getComponent<Part>()) << "a frame after: " << what;
        EXPECT_EQ(list.on(own), own.getComponents<Part>()) << "a frame after: " << what;
    }
}

// Each change anywhere up the chain must reach the kept answer, checked against getComponentInParent.
TEST_F(ComponentLinks, ParentLinksFollowTheWholeChainOfAncestors) {
    GameObject& root = object("Root");
    GameObject& middle = object("Middle");
    GameObject& leaf = object("Leaf");
    middle.transform().setParent(&root.transform());
    leaf.transform().setParent(&middle.transform());
    auto& onRoot = root.addComponent<Part>();
    ParentComponentLink<Part> link;
    auto agrees = [&](const char* after) {
        EXPECT_EQ(link.from(leaf), leaf.getComponentInParent<Part>()) << after;
    };
    EXPECT_EQ(link.from(leaf), &onRoot);

    auto& onMiddle = middle.addComponent<Part>();
    EXPECT_EQ(link.from(leaf), &onMiddle) << "a nearer one added to an ancestor";
    middle.setActive(false);
    agrees("the nearer ancestor hidden");
    middle.setActive(true);
    agrees("shown again");
    EXPECT_EQ(link.from(root), &onRoot) << "asked from another object";
    EXPECT_EQ(link.from(leaf), &onMiddle);

    leaf.transform().setParent(&root.transform());
    EXPECT_EQ(link.from(leaf), &onRoot) << "moved past the middle";
    destroy(onRoot);
    frames(1);
    EXPECT_EQ(link.from(leaf), nullptr) << "the found one destroyed";
    agrees("none left on the way up");
}

TEST_F(ComponentLinks, AgreeWithGetComponentWhileTheirObjectIsDestroyed) {
    // Components are destroyed in order: a watcher before its Part still finds it, one after does not.
    Sighting early;
    Sighting late;
    GameObject& first = object();
    auto& earlyWatcher = first.addComponent<Watcher>();
    first.addComponent<Part>();
    GameObject& second = object();
    second.addComponent<Part>();
    auto& lateWatcher = second.addComponent<Watcher>();
    earlyWatcher.sighting = &early;
    lateWatcher.sighting = &late;
    EXPECT_NE(earlyWatcher.part.on(first), nullptr);
    EXPECT_NE(lateWatcher.part.on(second), nullptr);

    destroy(first);
    destroy(second);
    frames(1);
    EXPECT_NE(early.found, nullptr);
    EXPECT_EQ(early.linked, early.found);
    EXPECT_EQ(late.found, nullptr);
    EXPECT_EQ(late.linked, nullptr) << "a Part already destroyed must not be kept";
}

}  // namespace
}  // namespace tenacts::testing
