// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/GameFixture.h"
#include "support/MomentSpy.h"

namespace tenacts::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Checks when components are created, enabled, started, updated and destroyed, by having them
// write each moment into one shared journal. A test changes objects or runs frames, then takes the
// journal and compares it with the exact sequence expected. Taking empties it, so each expectation
// covers only what happened since the last take. Some moments come at once, inside the call that
// causes them, while others wait for a frame, which is why many tests take the journal both before
// and after running one.
class Moments : public GameFixture {
protected:
    std::vector<std::string> journal;
    std::vector<std::string> take() { return std::exchange(journal, {}); }
};

TEST_F(Moments, FollowTheLifeOfAComponentInOrder) {
    GameObject& go = object("a");
    auto& spy = go.addComponent<MomentSpy>(journal, "a");
    // Adding to a visible object runs create and enable inside the call. Start waits for the next
    // frame, where it comes before the first update.
    EXPECT_THAT(take(), ElementsAre("a.create", "a.enable"));

    frames(1);
    EXPECT_THAT(take(), ElementsAre("a.start", "a.update", "a.late"));
    frames(1);
    EXPECT_THAT(take(), ElementsAre("a.update", "a.late"));

    // Disable is reported by this call itself. The frame after it adds nothing, since a disabled
    // component gets neither update nor late.
    spy.setEnabled(false);
    frames(1);
    EXPECT_THAT(take(), ElementsAre("a.disable"));

    // Start does not come again: it belongs to the first frame of a component's life, not to each
    // enabling.
    spy.setEnabled(true);
    frames(1);
    EXPECT_THAT(take(), ElementsAre("a.enable", "a.update", "a.late"));

    // No frame runs between the two calls, yet both switches are reported. They are not merged
    // into "no change".
    go.setActive(false);
    go.setActive(true);
    EXPECT_THAT(take(), ElementsAre("a.disable", "a.enable"));

    destroy(go);
    EXPECT_THAT(take(), IsEmpty()) << "destruction waits for the end of the frame";
    frames(1);
    // The object lives through one more full frame after destroy was called, so its update and
    // late come before disable and destroy.
    EXPECT_THAT(take(), ElementsAre("a.update", "a.late", "a.disable", "a.destroy"));
    frames(1);
    EXPECT_THAT(take(), IsEmpty());
}

// Without the batch, a would be created and enabled before b even existed. The batch holds both
// back until its scope ends, then runs all creates followed by all enables, so an enable can count
// on its neighbours having been created.
TEST_F(Moments, BatchRunsEveryCreateBeforeAnyEnable) {
    {
        ObjectBatch batch;
        object("a").addComponent<MomentSpy>(journal, "a");
        object("b").addComponent<MomentSpy>(journal, "b");
        EXPECT_THAT(journal, IsEmpty());
    }
    EXPECT_THAT(take(), ElementsAre("a.create", "b.create", "a.enable", "b.enable"));
}

TEST_F(Moments, UpdatesRunInCreationOrderAndLateAfterAll) {
    object("a").addComponent<MomentSpy>(journal, "a");
    object("b").addComponent<MomentSpy>(journal, "b");
    // Drops the create and enable entries, which are not what is compared here.
    take();
    frames(2);
    EXPECT_THAT(take(), ElementsAreArray({"a.start", "b.start", "a.update", "b.update", "a.late", "b.late",
                                          "a.update", "b.update", "a.late", "b.late"}));
}

/// Writes its frame moments to a journal; which ones it overrides is up to the types below.
struct Noted : Component {
    // Must be set before the first frame, because note writes through it without a check.
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void note(const char* moment) { journal->push_back(name + "." + moment); }
};
struct UpdateOnly : Noted {
    void onUpdate() override { note("update"); }
};
struct LateOnly : Noted {
    void onLateUpdate() override { note("late"); }
};
struct Both : UpdateOnly {
    void onLateUpdate() override { note("late"); }
};
// Overrides nothing itself, so finding its moments means looking at what it inherits, not only at
// its own members.
struct InheritsBoth : Both {};

TEST_F(Moments, ReachEveryComponentThatOverridesThemHoweverItWasMade) {
    // Every component passes through here as a Noted pointer, a type that overrides no frame
    // moment. Which moments it needs therefore cannot be read from the pointer's type when it is
    // added.
    auto add = [this](std::unique_ptr<Noted> c, const char* name) {
        c->journal = &journal;
        c->name = name;
        object(name).addComponent(std::move(c));
    };
    add(Component::make<UpdateOnly>(), "a");
    add(Component::make<LateOnly>(), "b");
    add(Component::make<InheritsBoth>(), "c");                  // overrides come from its bases
    add(std::make_unique<Both>(), "d");                         // not made by make: every moment is visited
    add(std::unique_ptr<Noted>(Component::make<Both>()), "e");  // seen through a base pointer
    frames(1);
    // b has only a late moment, so it is missing from the first half, and a has only an update, so
    // it is missing from the second. Within each half the order is that of adding.
    EXPECT_THAT(take(), ElementsAre("a.update", "c.update", "d.update", "e.update", "b.late", "c.late",
                                    "d.late", "e.late"));
    // Noted adds fields and a helper but no override, so no bit is set. For InheritsBoth exactly
    // the update and late bits must be set.
    static_assert(detail::overriddenMoments<Noted>() == 0);
    static_assert(
        detail::overriddenMoments<InheritsBoth>() ==
        (static_cast<std::uint8_t>(Moment::Update) | static_cast<std::uint8_t>(Moment::LateUpdate)));
}

// The child is hidden only through its parent; its own active flag is never switched off. Even
// create is held back, in contrast to a disabled component on a visible object, which is created
// straight away.
TEST_F(Moments, HiddenObjectIsCreatedOnlyWhenFirstShown) {
    GameObject& parent = object("p");
    parent.setActive(false);
    GameObject& child = object("c");
    child.transform().setParent(&parent.transform());
    child.addComponent<MomentSpy>(journal, "c");
    EXPECT_FALSE(child.activeInHierarchy());
    frames(2);
    EXPECT_THAT(take(), IsEmpty());

    // Showing the parent runs the delayed create and enable at once, and start follows in the next
    // frame.
    parent.setActive(true);
    EXPECT_THAT(take(), ElementsAre("c.create", "c.enable"));
    frames(1);
    EXPECT_THAT(take(), ElementsAre("c.start", "c.update", "c.late"));
}

TEST_F(Moments, DisabledComponentStartsWhenFirstEnabled) {
    GameObject& go = object("a");
    {
        // The batch delays enabling until the component has been switched off. Without it,
        // addComponent would already have reported an enable.
        ObjectBatch batch;
        go.addComponent<MomentSpy>(journal, "a").setEnabled(false);
    }
    EXPECT_THAT(take(), ElementsAre("a.create"));
    frames(1);
    EXPECT_THAT(take(), IsEmpty());
    go.getComponent<MomentSpy>()->setEnabled(true);
    frames(1);
    EXPECT_THAT(take(), ElementsAre("a.enable", "a.start", "a.update", "a.late"));
}

TEST_F(Moments, ComponentHiddenBeforeItsFirstFrameStartsWhenShownInItsQueuedOrder) {
    // Both are queued for their first frame, then hidden before it: they wait through frames that start
    // nothing, and start in the order they were queued once shown, whichever is shown first.
    GameObject& a = object("a");
    GameObject& b = object("b");
    a.addComponent<MomentSpy>(journal, "a");
    b.addComponent<MomentSpy>(journal, "b");
    a.setActive(false);
    b.setActive(false);
    // Drops create, enable and disable for both, leaving only what the frames do.
    take();
    frames(3);
    EXPECT_THAT(take(), IsEmpty());
    b.setActive(true);
    frames(1);
    EXPECT_THAT(take(), ElementsAre("b.enable", "b.start", "b.update", "b.late"));
    a.setActive(true);
    frames(1);
    // b started earlier, but a was queued first and keeps its place, so its update and late come
    // before b's.
    EXPECT_THAT(take(), ElementsAre("a.enable", "a.start", "a.update", "b.update", "a.late", "b.late"));
}

TEST_F(Moments, UpdatesFollowEnablingDisablingAndDestructionOfTheComponentsBeforeThem) {
    // The loops keep, beside each listed component, whether it is due: that must follow every switch,
    // and the places of those after a destroyed one.
    GameObject& go = object("go");
    MomentSpy& a = go.addComponent<MomentSpy>(journal, "a");
    MomentSpy& b = go.addComponent<MomentSpy>(journal, "b");
    go.addComponent<MomentSpy>(journal, "c");
    frames(1);
    take();
    // b sits between two others, so skipping it must not shift or stop c.
    b.setEnabled(false);
    frames(1);
    EXPECT_THAT(take(), ElementsAre("b.disable", "a.update", "c.update", "a.late", "c.late"));
    // Destruction is deferred while enabling b works at once. The next frame thus mixes a leaving
    // component with a returning one, and its entries are dropped below.
    destroy(a);
    b.setEnabled(true);
    frames(1);  // a goes at the end of this frame
    take();
    frames(1);
    // With a gone, b and c move up one place. Each must keep its own due state: a state left at
    // the old place would skip or run the wrong one.
    EXPECT_THAT(take(), ElementsAre("b.update", "c.update", "b.late", "c.late"));
    go.addComponent<MomentSpy>(journal, "d");
    frames(1);
    EXPECT_THAT(take(), ElementsAre("d.create", "d.enable", "d.start", "b.update", "c.update", "d.update",
                                    "b.late", "c.late", "d.late"));
}

// The new component is created and enabled in the middle of the update pass, but is not started or
// updated in that same pass. The done flag limits the spawner to one addition, otherwise every
// frame would add another.
TEST_F(Moments, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* journal;
        bool done = false;
        void onUpdate() override {
            if (done) return;
            done = true;
            gameObject().addComponent<MomentSpy>(*journal, "late-comer");
        }
    };
    object().addComponent<Spawner>().journal = &journal;
    frames(1);
    EXPECT_THAT(take(), ElementsAre("late-comer.create", "late-comer.enable"));
    frames(1);
    EXPECT_THAT(take(), ElementsAre("late-comer.start", "late-comer.update", "late-comer.late"));
}

TEST_F(Moments, DestroyingAParentTakesItsChildrenWithDisableBeforeDestroy) {
    GameObject& parent = object("p");
    GameObject& child = object("c");
    child.transform().setParent(&parent.transform());
    parent.addComponent<MomentSpy>(journal, "p");
    child.addComponent<MomentSpy>(journal, "c");
    Ref<GameObject> childRef(child);
    take();
    destroy(parent);
    // A frame of zero length still runs every phase, including the destruction at its end.
    engine.step(0.0f);
    auto log = take();
    // The whole tree is disabled before any of it is destroyed, parent first in both rounds. The
    // starts are here because this is also the first frame of both components.
    EXPECT_THAT(log, ElementsAre("p.start", "c.start", "p.update", "c.update", "p.late", "c.late",
                                 "p.disable", "c.disable", "p.destroy", "c.destroy"));
    EXPECT_FALSE(childRef);
}

TEST_F(Moments, DelayedDestroyWaitsForGameTime) {
    GameObject& go = object("a");
    Ref<GameObject> ref(go);
    destroy(go, 0.5f);
    EXPECT_TRUE(go.isDestroying());
    seconds(0.45);
    EXPECT_TRUE(ref);
    seconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(Moments, RefReadsNullOnceItsTargetIsDestroyed) {
    GameObject& go = object("a");
    auto& spy = go.addComponent<MomentSpy>(journal, "a");
    Ref<MomentSpy> spyRef(spy);
    // A reference to the base type follows the same target, so it must turn null together with
    // spyRef.
    Ref<Component> asBase = spyRef;
    Ref<GameObject> goRef(go);
    Ref<Transform> transformRef(go.transform());
    EXPECT_EQ(spyRef.get(), &spy);
    EXPECT_EQ(asBase.as<MomentSpy>().get(), &spy);

    // Destroying one component leaves its object alive, so only the two references to the
    // component turn null. The object's transform goes later, with the object itself.
    destroy(spy);
    frames(1);
    EXPECT_FALSE(spyRef);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(goRef);
    EXPECT_EQ(go.getComponent<MomentSpy>(), nullptr);

    destroy(go);
    frames(1);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(transformRef);
}

// getComponentInParent and getComponentInChildren begin with the object itself, while
// getComponentInAncestors begins one level up. That is why leaf finds its own marker with the
// first and top's with the last.
TEST_F(Moments, LookUpsSearchParentsAncestorsAndChildren) {
    struct Marker : Component {};
    GameObject& top = object("top");
    GameObject& mid = object("mid");
    GameObject& leaf = object("leaf");
    mid.transform().setParent(&top.transform());
    leaf.transform().setParent(&mid.transform());
    auto& onTop = top.addComponent<Marker>();
    auto& onLeaf = leaf.addComponent<Marker>();

    EXPECT_EQ(leaf.getComponentInParent<Marker>(), &onLeaf);
    EXPECT_EQ(leaf.getComponentInAncestors<Marker>(), &onTop);
    EXPECT_EQ(mid.getComponentInParent<Marker>(), &onTop);
    EXPECT_EQ(mid.getComponent<Marker>(), nullptr);
    EXPECT_EQ(top.getComponentInChildren<Marker>(), &onTop);
    EXPECT_EQ(mid.getComponentInChildren<Marker>(), &onLeaf);
    EXPECT_EQ(top.getComponentsInChildren<Marker>().size(), 2u);

    // Searches downward and find by name skip a hidden object. Passing true makes the child search
    // include it again.
    leaf.setActive(false);
    EXPECT_EQ(mid.getComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(mid.getComponentInChildren<Marker>(true), &onLeaf);
    EXPECT_EQ(GameObject::find("leaf"), nullptr);
    EXPECT_EQ(GameObject::find("mid"), &mid);
}

}  // namespace
}  // namespace tenacts::testing
