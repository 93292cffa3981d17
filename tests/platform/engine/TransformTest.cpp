// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "support/GameFixture.h"

namespace tenacts::testing {
namespace {

// Pins down the arithmetic of transforms: angles in degrees around z, local and world poses
// through a chain of parents, and the stamp that tells whether a pose has changed. Most results
// pass through trigonometry, so vectors are compared here component by component within a
// tolerance. The last test compares raw bits instead, because there two ways of mapping a point
// must round alike.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using TransformTest = GameFixture;

// Angles read back wrapped into the range from 0 up to but not including 360, however many turns
// were set: -720.5 plus three turns is 359.5, and 360 itself reads as 0.
TEST_F(TransformTest, ZAngleReadsBackBetweenZeroAndThreeSixty) {
    const std::vector<std::pair<float, float>> cases = {{0, 0},    {90, 90},          {-90, 270}, {360, 0},
                                                        {450, 90}, {-720.5f, 359.5f}, {180, 180}};
    GameObject& go = object();
    for (auto [set, read] : cases) {
        go.transform().setEulerAngles({0, 0, set});
        const float z = go.transform().eulerAngles().z;
        EXPECT_GE(z, 0.0f) << set;
        EXPECT_LT(z, 360.0f) << set;
        EXPECT_NEAR(z, read, 1e-3f) << set;
    }
}

TEST_F(TransformTest, UpRightAndSetUpFollowTheRotation) {
    GameObject& go = object();
    go.transform().setEulerAngles({0, 0, 90});
    // Positive angles turn counterclockwise, so a quarter turn takes up from (0, 1, 0) to (-1, 0,
    // 0) and right from (1, 0, 0) to (0, 1, 0).
    expectNear(go.transform().up(), {-1, 0, 0});
    expectNear(go.transform().right(), {0, 1, 0});
    go.transform().setUp({1, 0, 0});
    EXPECT_NEAR(go.transform().eulerAngles().z, 270.0f, 1e-3f);
    // Straight down is exactly opposite to the unrotated up, where a shortest-arc rotation has no
    // single axis. The half turn has to be about z for the angle to read 180.
    go.transform().setUp({0, -1, 0});
    EXPECT_NEAR(go.transform().eulerAngles().z, 180.0f, 1e-3f);
    expectNear(go.transform().up(), {0, -1, 0});
}

TEST_F(TransformTest, TranslateMovesAlongOwnAxesUnlessToldWorld) {
    GameObject& go = object();
    go.transform().setEulerAngles({0, 0, 90});
    // The object's own y axis points along world -x after the quarter turn, so two units along it
    // end at (-2, 0, 0). The same step in world space then adds to y.
    go.transform().translate({0, 2, 0});
    expectNear(go.transform().position(), {-2, 0, 0});
    go.transform().translate({0, 2, 0}, Space::World);
    expectNear(go.transform().position(), {-2, 2, 0});
}

TEST_F(TransformTest, ChildrenFollowTheirParentsPoseAndKeepTheirsWhenReparented) {
    GameObject& parent = object("parent");
    GameObject& child = object("child");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 1});
    // With false the child keeps its local values, so its local scale stays 1 and it takes on the
    // parent's scale of 2. The scale check after detaching depends on this.
    child.transform().setParent(&parent.transform(), false);
    child.transform().setLocalPosition({1, 0, 0});
    // Scale, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), turns to (0, 2, 0) and
    // moves to (10, 2, 0).
    expectNear(child.transform().position(), {10, 2, 0});
    EXPECT_NEAR(child.transform().eulerAngles().z, 90.0f, 1e-3f);

    child.transform().setPosition({0, 0, 0});
    expectNear(child.transform().position(), {0, 0, 0});
    child.transform().setParent(nullptr);
    expectNear(child.transform().position(), {0, 0, 0});
    // Detaching keeps the world pose, so the parent's scale of 2 is folded into the child's own.
    expectNear(child.transform().localScale(), {2, 2, 1});
    EXPECT_EQ(parent.transform().childCount(), 0);

    parent.transform().setParent(&child.transform());
    child.transform().setParent(&parent.transform());  // a cycle: refused
    EXPECT_EQ(child.transform().parent(), nullptr);
}

TEST_F(TransformTest, ChangeStampGrowsOnEveryChangeAndHoldsWhenAValueIsSetAgain) {
    GameObject& parent = object("parent");
    GameObject& child = object("child");
    Transform& p = parent.transform();
    Transform& c = child.transform();
    c.setParent(&p, false);
    c.setLocalPosition({1, 2, 0});
    c.setLocalScale({2, 2, 1});
    c.setLocalEulerAngles({0, 0, 30});
    // Names the one call a row makes. The Parent values act on p, RootWorld writes p's world
    // position back to itself, and the rest act on c.
    enum class Set {
        Position,
        Scale,
        Euler,
        NoRotation,
        Turn,
        ParentPosition,
        ParentEuler,
        RootWorld,
        Unparent
    };
    struct Case {
        const char* what;
        Set set;
        Vec3 value;
        // Whether the child's stamp must rise, also when the call is made on the parent.
        bool grows;
    };
    // The rows share one pair of objects, so each starts from what the earlier ones left and their
    // order matters: "back to the old one" is a change only because the row before moved the
    // child. Zero and negative zero compare equal as floats but differ in their sign bit, and
    // switching between them must count as a change.
    const Case cases[] = {
        {"same local position", Set::Position, {1, 2, 0}, false},
        {"same local scale", Set::Scale, {2, 2, 1}, false},
        {"same Euler angles", Set::Euler, {0, 0, 30}, false},
        {"same world position of a root", Set::RootWorld, {}, false},
        {"a new local position", Set::Position, {1, 3, 0}, true},
        {"back to the old one", Set::Position, {1, 2, 0}, true},
        {"to zero", Set::Position, {0.0f, 2, 0}, true},
        {"negative zero after zero", Set::Position, {-0.0f, 2, 0}, true},
        {"zero after negative zero", Set::Position, {0.0f, 2, 0}, true},
        {"a new scale", Set::Scale, {2, 3, 1}, true},
        {"a new angle", Set::Euler, {0, 0, 31}, true},
        {"a turn", Set::Turn, {0, 0, 5}, true},
        {"turned back to none", Set::NoRotation, {}, true},
        {"none again", Set::NoRotation, {}, false},
        {"the parent moved", Set::ParentPosition, {4, 0, 0}, true},
        {"the parent turned", Set::ParentEuler, {0, 0, 90}, true},
        {"reparented", Set::Unparent, {}, true},
    };
    for (const Case& k : cases) {
        const std::uint64_t before = c.changeStamp();
        switch (k.set) {
            case Set::Position:
                c.setLocalPosition(k.value);
                break;
            case Set::Scale:
                c.setLocalScale(k.value);
                break;
            case Set::Euler:
                c.setLocalEulerAngles(k.value);
                break;
            case Set::NoRotation:
                c.setLocalRotation(Quat::identity());
                break;
            case Set::Turn:
                c.rotate(k.value);
                break;
            case Set::ParentPosition:
                p.setLocalPosition(k.value);
                break;
            case Set::ParentEuler:
                p.setLocalEulerAngles(k.value);
                break;
            case Set::RootWorld:
                p.setPosition(p.position());
                break;
            case Set::Unparent:
                c.setParent(nullptr);
                break;
        }
        EXPECT_EQ(c.changeStamp() > before, k.grows) << k.what;
        // A row that expects no growth would pass the check above even if the stamp went down;
        // this one rules that out.
        EXPECT_GE(c.changeStamp(), before) << k.what;
    }
}

TEST_F(TransformTest, HidingAParentHidesTheChildrenInHierarchy) {
    GameObject& parent = object("parent");
    GameObject& child = object("child");
    child.transform().setParent(&parent.transform());
    parent.setActive(false);
    // activeSelf is the child's own flag and stays true, while activeInHierarchy also depends on
    // the parent. Detaching therefore shows the child again without any call to setActive on it.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    child.transform().setParent(nullptr);
    EXPECT_TRUE(child.activeInHierarchy());
}

// Drawing maps several points at once; it must land on exactly what transformPoint gives, or pictures
// would shift by a rounding.
TEST_F(TransformTest, MappingPointsTogetherGivesTransformPointsBits) {
    Transform& root = object("root").transform();
    Transform& mid = object("mid").transform();
    Transform& leaf = object("leaf").transform();
    mid.setParent(&root);
    leaf.setParent(&mid);
    root.setLocalPosition({1.3f, -2.7f, 0.4f});
    root.setLocalEulerAngles({0.0f, 180.0f, 33.0f});
    mid.setLocalScale({-1.7f, 0.6f, 1.0f});
    mid.setLocalEulerAngles({0.0f, 0.0f, -71.5f});
    leaf.setLocalPosition({0.1f, 3.3f, -0.2f});
    Vec3 points[3] = {{0.5f, -0.25f, 0.0f}, {1.5f, -0.25f, 0.0f}, {-0.0f, 7.0f, 2.0f}};
    // transformPoints overwrites the array it is given, so the inputs are kept for the one-by-one
    // mapping.
    const Vec3 original[3] = {points[0], points[1], points[2]};
    leaf.transformPoints(points, 3);
    for (int i = 0; i < 3; ++i) {
        const Vec3 one = leaf.transformPoint(original[i]);
        // Comparing bits tells 0.0 from -0.0, which float equality would not, and leaves no room
        // for a difference in the last place.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(points[i].x), std::bit_cast<std::uint32_t>(one.x)) << i;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(points[i].y), std::bit_cast<std::uint32_t>(one.y)) << i;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(points[i].z), std::bit_cast<std::uint32_t>(one.z)) << i;
    }
}

}  // namespace
}  // namespace tenacts::testing
