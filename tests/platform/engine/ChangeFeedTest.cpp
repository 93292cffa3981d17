// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/engine/Transform.h"
#include "support/GameFixture.h"

namespace tenacts::testing {
namespace {

/// A reader of the transform feed, closed when it goes.
class Reader {
public:
    // Opening a reader starts its list at this moment. The fixture's own set-up moves are made
    // earlier, so they don't show up in a test's first take.
    Reader() : id_(Transform::feed().open()) {}
    ~Reader() { Transform::feed().close(id_); }
    // A copy would hold the same id, and both destructors would then close it.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    /// The names of the transforms changed since the last take, each once.
    std::multiset<std::string> take() {
        // A multiset keeps repeats. A transform handed out twice in one take would appear as two
        // equal names and fail the comparison, where a set would hide it.
        std::multiset<std::string> names;
        Transform::feed().take(id_, [&](Transform& t) { names.insert(t.gameObject().name()); });
        return names;
    }
    int id() const { return id_; }

private:
    int id_;
};

class TransformFeed : public GameFixture {
protected:
    /// root - a - b, and c alone.
    void SetUp() override {
        root = &object("root").transform();
        a = &object("a").transform();
        b = &object("b").transform();
        c = &object("c").transform();
        a->setParent(root);
        b->setParent(a);
    }
    Transform* root = nullptr;
    Transform* a = nullptr;
    Transform* b = nullptr;
    Transform* c = nullptr;
};

using Names = std::multiset<std::string>;

// The cases share one tree and one reader and run in the listed order, so each starts from the
// positions the earlier ones left. A new position must differ from the current one to count as a
// change, and re-parenting comes last because it alters the tree.
TEST_F(TransformFeed, MarksAChangedTransformsSubtreeOnceHoweverOftenItChanges) {
    Reader reader;
    struct Case {
        const char* name;
        void (*change)(Transform& root, Transform& a, Transform& b, Transform& c);
        Names marked;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Transform&, Transform&, Transform&, Transform&) {}, {}},
        {"a set to where it is",
         [](Transform&, Transform& a, Transform&, Transform&) { a.setLocalPosition({}); },
         {}},
        {"a leaf moved",
         [](Transform&, Transform&, Transform& b, Transform&) {
             b.setLocalPosition({1, 0, 0});
         },
         {"b"}},
        {"the root moved many times, and a child with it",
         [](Transform& root, Transform&, Transform& b, Transform&) {
             // The x values run from 1 to 9, so each of the nine calls is a real change. Together
             // with the rotation below, root changes ten times, yet root, a and b are each
             // expected once.
             for (int i = 1; i < 10; ++i) root.setLocalPosition({static_cast<float>(i), 0, 0});
             b.setLocalScale({2, 2, 1});
             root.setLocalEulerAngles({0, 0, 45});
         },
         {"root", "a", "b"}},
        {"a child first, then its parent",
         [](Transform&, Transform& a, Transform& b, Transform&) {
             // b is marked on its own account first, then a's move reaches it again through the
             // subtree. It must still be listed once.
             b.setLocalPosition({5, 0, 0});
             a.setLocalPosition({5, 0, 0});
         },
         {"a", "b"}},
        {"a subtree re-parented",
         [](Transform&, Transform& a, Transform&, Transform& c) { a.setParent(&c); },
         {"a", "b"}},
    };
    for (const Case& k : cases) {
        // Drops anything marked before this case, so that the next take shows this change alone.
        reader.take();
        k.change(*root, *a, *b, *c);
        EXPECT_EQ(reader.take(), k.marked) << k.name;
        EXPECT_EQ(reader.take(), Names{}) << k.name << ": taken lists start empty";
    }
}

TEST_F(TransformFeed, ReadersKeepTheirOwnListsAndOneThatWaitsGetsEverythingOnce) {
    Reader often;
    Reader seldom;
    b->setLocalPosition({1, 0, 0});
    EXPECT_EQ(often.take(), Names{"b"});
    c->setLocalPosition({1, 0, 0});
    a->setLocalPosition({1, 0, 0});
    // b is listed again although it did not move itself: a is its parent, and this reader's
    // earlier take had emptied its list.
    EXPECT_EQ(often.take(), (Names{"a", "b", "c"}));
    EXPECT_EQ(seldom.take(), (Names{"a", "b", "c"})) << "b once, though it changed twice";
}

TEST_F(TransformFeed, DestroyedTransformsLeaveEveryList) {
    Reader first;
    Reader second;
    std::vector<GameObject*> shots;
    for (int i = 0; i < 200; ++i) {
        GameObject& shot = object("shot");
        shot.transform().setParent(c);
        shots.push_back(&shot);
    }
    // c is the parent of all 200 shots, so this one move puts c and every shot on both readers'
    // lists.
    c->setLocalPosition({1, 0, 0});
    first.take();  // only one reader has taken its list when they die
    for (GameObject* shot : shots) {
        // The shot goes back on the first reader's list, while the second still holds it from c's
        // move. Each shot is therefore waiting in both lists when it is destroyed.
        shot->transform().setLocalPosition({2, 0, 0});
        destroy(*shot);
    }
    b->setLocalPosition({3, 0, 0});
    // Destruction takes effect at the end of a frame, so the lists are read only after one has
    // run. A shot left behind would show up as an extra name.
    frames(1);
    EXPECT_EQ(first.take(), Names{"b"});
    EXPECT_EQ(second.take(), (Names{"b", "c"}));
}

// The inner block closes its reader before the rest runs, which leaves the feed with nobody to
// record for. Every reader slot must then stay at zero however much moves.
TEST_F(TransformFeed, KeepsNothingWithNoReaderOpen) {
    {
        Reader gone;
        a->setLocalPosition({1, 0, 0});
    }
    ASSERT_EQ(Transform::feed().readers(), 0) << "no builder: a headless run";
    for (int i = 0; i < 100; ++i) root->setLocalPosition({static_cast<float>(i), 0, 0});
    for (int k = 0; k < kChangeReaders; ++k) EXPECT_EQ(Transform::feed().waiting(k), 0u) << k;
    Reader late;
    EXPECT_EQ(late.take(), Names{}) << "a reader opened later starts from now";
    // The loop left root at x = 99, so -1 is a real change, and it marks root's subtree too.
    root->setLocalPosition({-1, 0, 0});
    EXPECT_EQ(late.take(), (Names{"root", "a", "b"}));
}

}  // namespace
}  // namespace tenacts::testing
