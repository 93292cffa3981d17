// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/engine/Vec2.h"
#include "platform/engine/Vec3.h"

namespace tenacts {
namespace {

// Checks that moveTowards covers the given distance on the straight line to the target, stops on
// the target when the distance reaches or passes it, and backs away for a negative distance.
TEST(VectorMoveTowards, StepsStraightAtTheTargetAndNeverPastIt) {
    struct Case {
        const char* what;
        Vec2 from;
        Vec2 to;
        float delta;
        Vec2 expected;
    };
    // The distance from (0, 0) to (3, 4) is 5, so a step of 1 gives (3/5, 4/5) and a step of -5
    // gives (-3, -4). In the "already there" row the distance is zero, so there is no direction to
    // divide out.
    const Case cases[] = {
        {"a step along the line", {0, 0}, {3, 4}, 1.0f, {0.6f, 0.8f}},
        {"the last step lands on it", {0, 0}, {3, 4}, 5.0f, {3, 4}},
        {"a longer step stops on it", {1, 1}, {1, 2}, 10.0f, {1, 2}},
        {"already there", {2, 2}, {2, 2}, 1.0f, {2, 2}},
        {"no step", {0, 0}, {3, 4}, 0.0f, {0, 0}},
        {"a negative step backs away", {0, 0}, {3, 4}, -5.0f, {-3, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec2 got = Vec2::moveTowards(c.from, c.to, c.delta);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
    }
    const Vec3 got = Vec3::moveTowards({0, 0, 0}, {0, 3, 4}, 2.5f);
    EXPECT_NEAR(got.y, 1.5f, 1e-5f);
    EXPECT_NEAR(got.z, 2.0f, 1e-5f);
    EXPECT_EQ(Vec3::moveTowards({1, 2, 3}, {1, 2, 4}, 2.0f), (Vec3{1, 2, 4}));
}

}  // namespace
}  // namespace tenacts
