// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scenes/ComponentRegistry.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenComponents.h"

namespace tenacts {
namespace {

// Registers the tween types in an empty registry, then looks them up the way scene data refers to
// them: enum values, the component with its restartFromCurrent operation, and the track record
// with its relative field.
TEST(TweenComponents, EveryEasingPropertyAndLoopHasASceneName) {
    ComponentRegistry registry;
    registerTweenComponents(registry);
    // Fails for an unregistered enum as well as for a missing value. It checks every number from 0
    // to last, so callers must pass the highest enumerator.
    const auto named = [&](const std::type_info& type, int last) {
        const EnumType* e = registry.enumType(type);
        if (!e) return false;
        for (int v = 0; v <= last; ++v) {
            if (std::none_of(e->values.begin(), e->values.end(),
                             [v](const auto& p) { return p.second == v; })) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(named(typeid(Easing), static_cast<int>(Easing::OutElastic)));
    EXPECT_TRUE(named(typeid(TweenProperty), static_cast<int>(TweenProperty::Alpha)));
    EXPECT_TRUE(named(typeid(TweenLoop), static_cast<int>(TweenLoop::PingPong)));
    const auto type = registry.find("TweenAnimation");
    // Asserted, not just expected, because the next check dereferences the pointer.
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->operationsNamed("restartFromCurrent").size(), 1u);
    ASSERT_NE(registry.record(typeid(TweenTrack)), nullptr);
    EXPECT_NE(registry.record(typeid(TweenTrack))->field("relative"), nullptr);
}

}  // namespace
}  // namespace tenacts
