// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "support/SceneFilesFixture.h"

namespace tenacts::testing {
namespace {

// Loads scenes in which a Probe's onHit list is bound to operations on other objects, fires the
// event by hand and reads what the receivers recorded. A binding names a target and an operation,
// and may carry a constant argument or ask for the sender's value. Loading has to succeed first,
// because that is what turns the authored list into live calls. The expected call lists also fix
// the order: calls run as they are written in the file.
class SceneBindings : public SceneFilesFixture {};

TEST_F(SceneBindings, CallEachOperationWithItsConstantArgument) {
    // The argument of "Go" is checked as a scene name while "s" loads, so "next" is listed and has
    // a file. With an unknown name the load would be refused before anything could be invoked.
    write("scenes/scenes.json", R"({"scenes": ["s", "next"]})");
    scene("next", R"({"objects": []})");
    scene("s", R"({"objects": [
        {"id": "button", "components": [{"type": "Probe", "onHit": [
            {"target": "receiver", "operation": "Ping"},
            {"target": "receiver", "operation": "SetFlag", "argument": true},
            {"target": "receiver", "operation": "SetCount", "argument": 3},
            {"target": "receiver", "operation": "SetSpeed", "argument": 1.5},
            {"target": "receiver", "operation": "SetSpeed", "argument": 2},
            {"target": "receiver", "operation": "SetLabel", "argument": "go"},
            {"target": {"id": "receiver", "component": "Probe"}, "operation": "Say", "argument": "hello"},
            {"target": "receiver", "operation": "Go", "argument": "next"}
        ]}]},
        {"id": "receiver", "components": [{"type": "Probe"}]}
    ]})");
    ASSERT_TRUE(load("s")) << ::testing::PrintToString(log.lines());
    on<Probe>("button").onHit.invoke();
    // The whole number 2 is accepted by the float operation and arrives as 2.000000, next to the
    // 1.5 authored as a fraction.
    EXPECT_EQ(on<Probe>("receiver").calls,
              (std::vector<std::string>{"Ping()", "SetFlag(true)", "SetCount(3)", "SetSpeed(1.500000)",
                                        "SetSpeed(2.000000)", "SetLabel(go)", "Say(hello)", "Go(next)"}));
}

TEST_F(SceneBindings, DynamicCallsGetTheSendersValue) {
    scene("s", R"({"objects": [
        {"id": "slider", "components": [{"type": "Probe", "onHit": [
            {"target": "r", "operation": "SetSpeed", "dynamic": true},
            {"target": "r", "operation": "SetCount", "dynamic": true},
            {"target": "r", "operation": "SetLabel", "argument": "fixed"}
        ]}]},
        {"id": "r", "components": [{"type": "Probe"}]}
    ]})");
    ASSERT_TRUE(load("s"));
    // 0.75 tells rounding from truncation: SetCount must receive 1, where cutting off the fraction
    // would give 0.
    on<Probe>("slider").onHit.invoke(AuthoredValue{0.75f});
    // The float reaches the int operation rounded; the constant call keeps its own argument.
    EXPECT_EQ(on<Probe>("r").calls,
              (std::vector<std::string>{"SetSpeed(0.750000)", "SetCount(1)", "SetLabel(fixed)"}));
}

// setActive belongs to the object itself, so "panel" and "banner" need no components. One starts
// inactive and the other active, so both states have to change for the checks to pass.
TEST_F(SceneBindings, ObjectsCanBeShownAndHiddenWithoutAComponent) {
    scene("s", R"({"objects": [
        {"id": "button", "components": [{"type": "Probe", "onHit": [
            {"target": "panel", "operation": "setActive", "argument": true},
            {"target": "banner", "operation": "setActive", "argument": false}]}]},
        {"id": "panel", "active": false},
        {"id": "banner"}
    ]})");
    ASSERT_TRUE(load("s"));
    on<Probe>("button").onHit.invoke();
    EXPECT_TRUE(any("panel")->activeSelf());
    EXPECT_FALSE(any("banner")->activeSelf());
}

// "gone" comes first in the list, so an event that stopped at the dead target would leave "stays"
// without its Ping.
TEST_F(SceneBindings, SkipADestroyedTarget) {
    scene("s", R"({"objects": [
        {"id": "button", "components": [{"type": "Probe", "onHit": [
            {"target": "gone", "operation": "Ping"}, {"target": "stays", "operation": "Ping"}]}]},
        {"id": "gone", "components": [{"type": "Probe"}]},
        {"id": "stays", "components": [{"type": "Probe"}]}
    ]})");
    ASSERT_TRUE(load("s"));
    destroy(*any("gone"));
    // A frame passes between the destroy and the event, so the binding outlives its target.
    frames(1);
    on<Probe>("button").onHit.invoke();
    EXPECT_EQ(on<Probe>("stays").calls, std::vector<std::string>{"Ping()"});
}

// Probe and Marker both offer Ping, so without "component" the load would be refused as ambiguous.
// Checking that the Probe recorded nothing rules out a call that reaches both.
TEST_F(SceneBindings, NameTheComponentWhenTwoHaveTheOperation) {
    scene("s", R"({"objects": [
        {"id": "button", "components": [{"type": "Probe", "onHit": [
            {"target": "both", "component": "Marker", "operation": "Ping"}]}]},
        {"id": "both", "components": [{"type": "Probe"}, {"type": "Marker"}]}
    ]})");
    ASSERT_TRUE(load("s"));
    on<Probe>("button").onHit.invoke();
    EXPECT_EQ(on<Marker>("both").hits, 1);
    EXPECT_TRUE(on<Probe>("both").calls.empty());
}

}  // namespace
}  // namespace tenacts::testing
