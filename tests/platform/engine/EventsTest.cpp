// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Event.h"
#include "support/GameFixture.h"

namespace tenacts::testing {
namespace {

using ::testing::ElementsAre;

// Subscribes small components to an event, raises it and compares the labels they wrote with the
// expected calls. The fixture owns the event and the shared list of labels, and gives each
// listener a pointer to both. A raise runs a listener's method, which records its label first and
// then may run an extra action that changes the subscriptions in the middle of that raise. The
// list is not emptied between raises, so later expectations include the earlier calls.
struct Listener : Component {
    std::vector<std::string>* heard = nullptr;
    std::string label;
    Event<>* event = nullptr;
    std::function<void()> alsoDo;
    void hear() {
        heard->push_back(label);
        if (alsoDo) alsoDo();
    }
};

class Events : public GameFixture {
protected:
    // Each listener sits on an object of its own, so one can be destroyed without touching the
    // others.
    Listener& listener(const std::string& label) {
        auto& l = object(label).addComponent<Listener>();
        l.heard = &heard;
        l.label = label;
        l.event = &event;
        return l;
    }
    Event<> event;
    std::vector<std::string> heard;
};

// a is created first but b subscribes first. The expected "b", "a" shows that creation order plays
// no part.
TEST_F(Events, CallListenersInSubscriptionOrder) {
    auto& a = listener("a");
    auto& b = listener("b");
    event.add(b, &Listener::hear);
    event.add(a, &Listener::hear);
    event.raise();
    EXPECT_THAT(heard, ElementsAre("b", "a"));
}

TEST_F(Events, NeverCallADestroyedListener) {
    auto& a = listener("a");
    auto& b = listener("b");
    event.add(a, &Listener::hear);
    event.add(b, &Listener::hear);
    // Nothing unsubscribes a by hand: its destruction alone must end the subscription. The frame
    // that follows is needed because destruction is deferred.
    destroy(a.gameObject());
    frames(1);
    event.raise();
    EXPECT_THAT(heard, ElementsAre("b"));
    EXPECT_EQ(event.listenerCount(), 1);
}

TEST_F(Events, ToleratesChangesWhileBeingRaised) {
    auto& a = listener("a");
    auto& b = listener("b");
    auto& c = listener("c");
    // a removes b (not yet called) and adds c (waits for the next raise); b never hears this raise.
    a.alsoDo = [&] {
        event.remove(b, &Listener::hear);
        event.add(c, &Listener::hear);
    };
    event.add(a, &Listener::hear);
    event.add(b, &Listener::hear);
    event.raise();
    EXPECT_THAT(heard, ElementsAre("a"));
    // Replacing the action also stops a from adding c a second time. This raise still reaches a
    // and then c, and the third reaches c alone.
    a.alsoDo = [&] { event.remove(a, &Listener::hear); };  // unsubscribing itself mid-raise
    event.raise();
    EXPECT_THAT(heard, ElementsAre("a", "a", "c"));
    event.raise();
    EXPECT_THAT(heard, ElementsAre("a", "a", "c", "c"));
}

// Both methods belong to the same object, so removal has to match the method as well as the
// listener.
TEST_F(Events, RemoveTakesOnlyTheNamedPair) {
    struct Two : Listener {
        void other() { heard->push_back(label + "-other"); }
    };
    auto& t = object("t").addComponent<Two>();
    t.heard = &heard;
    t.label = "t";
    event.add(t, &Listener::hear);
    event.add(t, &Two::other);
    event.remove(t, &Listener::hear);
    event.raise();
    EXPECT_THAT(heard, ElementsAre("t-other"));
    event.removeAll(t);
    event.raise();
    EXPECT_EQ(event.listenerCount(), 0);
}

TEST_F(Events, CarryArguments) {
    Event<int, const std::string&> named;
    auto& a = listener("a");
    std::vector<std::string> got;
    // A lambda cannot be named again for removal the way a member function can, so the handle
    // returned by add is what identifies it. Only the first raise gets through: "x" and 3 give
    // "x3".
    const int handle =
        named.add(a, [&](int n, const std::string& s) { got.push_back(s + std::to_string(n)); });
    named.raise(3, "x");
    named.remove(handle);
    named.raise(4, "y");
    EXPECT_THAT(got, ElementsAre("x3"));
}

}  // namespace
}  // namespace tenacts::testing
