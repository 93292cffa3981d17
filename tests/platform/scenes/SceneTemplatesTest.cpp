// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "support/SceneFilesFixture.h"

namespace tenacts::testing {
namespace {

// Covers objects that serve as patterns for others, whether they come from a template file or are
// inactive objects in a scene. A template file is built into one inactive prototype whose
// components are not created; instantiate and scene objects that name the template make working
// copies. The rule behind most checks is where links go: a link inside the pattern must lead to
// the matching part of the copy, and a link out of it keeps its target. SetUp writes the two
// templates that several tests share.
class SceneTemplates : public SceneFilesFixture {
protected:
    void SetUp() override {
        SceneFilesFixture::SetUp();
        templateFile("spark", R"({"components": [{"type": "Probe", "label": "spark"}]})");
        // A root that links to its own child and to another template.
        templateFile("turret", R"({"name": "Turret", "components": [
            {"type": "Probe", "peer": "barrel", "target": "barrel", "spawn": "spark", "count": 1}],
          "children": [{"id": "barrel", "transform": {"position": [0, 1]},
                        "components": [{"type": "Probe", "label": "barrel", "target": "barrel"}]}]})");
    }
};

TEST_F(SceneTemplates, CopiesOfATemplateFileLinkIntoTheCopy) {
    scene("s", R"({"objects": [{"id": "spawner", "components": [{"type": "Probe", "spawn": "turret"}]}]})");
    ASSERT_TRUE(load("s")) << ::testing::PrintToString(log.lines());
    GameObject* prototype = on<Probe>("spawner").spawn.get();
    ASSERT_NE(prototype, nullptr);
    EXPECT_FALSE(prototype->activeInHierarchy());
    // The prototype is only a pattern, so its components must not have run their create step. The
    // copy below must have run it exactly once.
    EXPECT_EQ(prototype->getComponent<Probe>()->creates, 0);

    // The given position replaces that of the template's root. The barrel keeps its own place
    // below it.
    GameObject& copy = instantiate(*prototype, Vec3{3, 4, 0}, Quat::identity());
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.name(), "Turret");
    EXPECT_EQ(copy.transform().position(), Vec3(3, 4, 0));
    const Probe& root = *copy.getComponent<Probe>();
    ASSERT_EQ(copy.transform().childCount(), 1);
    GameObject& barrel = copy.transform().child(0).gameObject();
    EXPECT_EQ(root.creates, 1);
    // Compared with the barrel of this copy. A link carried over unchanged would point at the
    // prototype's barrel and fail here.
    EXPECT_EQ(root.peer.get(), barrel.getComponent<Probe>());
    EXPECT_TRUE(root.peerSeenAtCreate);
    EXPECT_EQ(root.target.get(), &barrel);
    EXPECT_EQ(barrel.getComponent<Probe>()->target.get(), &barrel);
    EXPECT_EQ(barrel.getComponent<Probe>()->label, "barrel");
    // A link to another template stays on that template's prototype.
    ASSERT_NE(root.spawn.get(), nullptr);
    EXPECT_EQ(root.spawn.get()->getComponent<Probe>()->label, "spark");
    EXPECT_FALSE(root.spawn.get()->activeInHierarchy());
}

TEST_F(SceneTemplates, InactiveSceneObjectsServeAsTemplates) {
    scene("s", R"({"objects": [
        {"id": "hero"},
        {"id": "bullet", "active": false,
         "components": [{"type": "Probe", "peer": "trail", "target": "hero"}],
         "children": [{"id": "trail", "components": [{"type": "Probe"}]}]},
        {"id": "gun", "components": [{"type": "Probe", "spawn": "bullet"}]}
    ]})");
    ASSERT_TRUE(load("s"));
    GameObject* bullet = on<Probe>("gun").spawn.get();
    // A template link to an object in the scene gives that very object; no separate prototype is
    // made.
    ASSERT_EQ(bullet, any("bullet"));
    GameObject& copy = instantiate(*bullet, Vec3{1, 0, 0}, Quat::fromZ(90));
    const Probe& probe = *copy.getComponent<Probe>();
    // The source is inactive, yet the copy is switched on, as a spawned bullet has to be.
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_EQ(probe.peer.get(), copy.transform().child(0).gameObject().getComponent<Probe>());
    // Guards against a link that still leads to the original's child instead of the copy's.
    EXPECT_NE(probe.peer.get(), any("trail")->getComponent<Probe>());
    EXPECT_EQ(probe.target.get(), any("hero"));  // links out of the copy stay
}

// The authored Probe is merged with the template's Probe rather than added or swapped in: "count"
// goes from 1 to 9, while "peer", which the scene does not mention, still comes from the template
// and leads to this copy's barrel.
TEST_F(SceneTemplates, SceneObjectsPlacedFromATemplateTakeOverrides) {
    scene("s", R"({"objects": [
        {"id": "t1", "template": "turret", "name": "Left", "transform": {"position": [5, 0]},
         "components": [{"type": "Probe", "count": 9}]},
        {"id": "watcher", "components": [{"type": "Probe", "peer": {"id": "t1", "component": "Probe"}}]}
    ]})");
    ASSERT_TRUE(load("s")) << ::testing::PrintToString(log.lines());
    // "name" overrides the template's "Turret", so the object is found as "Left", while links in
    // the scene still use its id "t1".
    GameObject& left = *any("Left");
    const Probe& probe = *left.getComponent<Probe>();
    EXPECT_TRUE(left.activeInHierarchy());
    EXPECT_EQ(left.transform().position(), Vec3(5, 0, 0));
    EXPECT_EQ(probe.count, 9);
    EXPECT_EQ(probe.peer.get(), left.transform().child(0).gameObject().getComponent<Probe>());
    EXPECT_EQ(on<Probe>("watcher").peer.get(), &probe);
}

// Scene "b" writes the same link in its long form, {"template": "turret"}. Both forms must give
// the same pointer, before and after the change of scene, so the prototype is neither rebuilt nor
// destroyed with scene "a".
TEST_F(SceneTemplates, PrototypesOutliveSceneLoadsAndAreNeverUpdated) {
    scene("a", R"({"objects": [{"id": "p", "components": [{"type": "Probe", "spawn": "turret"}]}]})");
    scene(
        "b",
        R"({"objects": [{"id": "q", "components": [{"type": "Probe", "spawn": {"template": "turret"}}]}]})");
    ASSERT_TRUE(load("a"));
    GameObject* first = on<Probe>("p").spawn.get();
    // The frames give the engine a chance to create the prototype's component by mistake; creates
    // is still 0 at the end.
    frames(3);
    ASSERT_TRUE(load("b"));
    EXPECT_EQ(on<Probe>("q").spawn.get(), first);
    EXPECT_EQ(first->getComponent<Probe>()->creates, 0);
    EXPECT_EQ(library->prototype("turret"), first);
}

// Links in a circle are fine, because a link only needs the other prototype to exist, not to be
// finished. Following "spawn" twice must lead back to the same "ping" object.
TEST_F(SceneTemplates, TemplatesMayNameEachOther) {
    templateFile("ping", R"({"components": [{"type": "Probe", "spawn": "pong"}]})");
    templateFile("pong", R"({"components": [{"type": "Probe", "spawn": "ping"}]})");
    scene("s", R"({"objects": [{"id": "p", "components": [{"type": "Probe", "spawn": "ping"}]}]})");
    ASSERT_TRUE(load("s")) << ::testing::PrintToString(log.lines());
    GameObject* ping = on<Probe>("p").spawn.get();
    ASSERT_NE(ping, nullptr);
    GameObject* pong = ping->getComponent<Probe>()->spawn.get();
    ASSERT_NE(pong, nullptr);
    EXPECT_EQ(pong->getComponent<Probe>()->spawn.get(), ping);
}

TEST_F(SceneTemplates, ATemplateCannotHoldACopyOfOneThatNamesItBack) {
    // "nest" would need "egg" whole before it exists, and "egg" needs "nest" to exist first.
    templateFile("nest", R"({"children": [{"template": "egg"}]})");
    templateFile("egg", R"({"components": [{"type": "Probe", "spawn": "nest"}]})");
    const auto nest = library->templateFile("nest");
    ASSERT_EQ(nest->problems.size(), 1u);
    EXPECT_EQ(
        nest->problems[0].message,
        "it holds a copy of template \"egg\", which leads back to \"nest\"; the copy would be made before "
        "\"nest\" exists");
    // The fault is reported on "nest", but "egg" links to it and so gets no prototype either. A
    // scene that spawns "egg" must report a problem as well.
    EXPECT_EQ(library->prototype("egg"), nullptr);
    EXPECT_FALSE(
        problemsOf(R"({"objects": [{"id": "a", "components": [{"type": "Probe", "spawn": "egg"}]}]})")
            .empty());
}

TEST_F(SceneTemplates, CopyingAnUnregisteredComponentIsLoggedNotFatal) {
    // Local to this test and never registered, so the copying code has no way to reproduce it.
    class Unregistered : public Component {};
    GameObject& plain = object("Plain");
    plain.addComponent<Unregistered>();
    // The copy itself is still made; it just lacks the component, and the log names the object it
    // came from.
    GameObject& copy = instantiate(plain);
    EXPECT_EQ(copy.getComponent<Unregistered>(), nullptr);
    EXPECT_TRUE(log.contains("instantiate: cannot copy a component of Plain (type not registered)"));
}

}  // namespace
}  // namespace tenacts::testing
