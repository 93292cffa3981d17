// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/Layers.h"
#include "support/PhysicsFixture.h"

namespace tenacts::testing {
namespace {

using ::testing::ElementsAre;

// Pins down what raycasts and overlap queries report, and when a changed collider shows up in
// them. Tests place boxes and circles, cast at them and compare the hits with coordinates worked
// out by hand or with the collider's own bounds, which are computed from the transform. The
// difference between the two matters: rays see the fixtures of the physics world, which a
// transform or field change reaches at the next step. The two table-driven tests therefore let a
// body slide, apply one change, step, and cast from both sides. Gravity is off, so bodies move by
// the velocity they are given.
class PhysicsRaycasts : public PhysicsFixture {
public:
    using PhysicsFixture::addBox;
    using PhysicsFixture::place;
    using PhysicsFixture::steps;
    BoxCollider2D* older = nullptr;  // a collider made before the piece under test

protected:
    void SetUp() override { Physics2D::setGravity({0.0f, 0.0f}); }

    /// A static 1x1 box (no body) at `x` on the x axis, on the named layer.
    BoxCollider2D& wall(const char* name, float x, const char* layer = "Ground", bool trigger = false) {
        GameObject& go = place(name, {x, 0.0f});
        go.setLayer(Layers::nameToLayer(layer));
        // The box is one unit wide and centred on x, so its faces stand at x - 0.5 and x + 0.5;
        // the expected hit points below rest on that.
        return addBox(go, {1.0f, 1.0f}, trigger);
    }
    static const char* nameOf(const RaycastHit2D& hit) {
        // A miss converts to false and has no collider to ask, so it gets a name of its own and
        // string comparisons can treat hits and misses alike.
        return hit ? hit.collider->gameObject().name().c_str() : "nothing";
    }
};

TEST_F(PhysicsRaycasts, HitTheNearestSolidColliderInTheMask) {
    wall("Near", 2.0f, "Ground");
    wall("Far", 5.0f, "Hazard");
    // The sensor's left face is at 0.5, in front of Near's at 1.5, so a ray that counted triggers
    // would report it first.
    wall("Sensor", 1.0f, "Ground", true);

    const RaycastHit2D hit = Physics2D::raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f);
    EXPECT_STREQ(nameOf(hit), "Near") << "triggers are not hit";
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-5f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
    // The fraction is the distance over the ray's length: 1.5 / 10 = 0.15.
    EXPECT_NEAR(hit.fraction, 0.15f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    // A wall has a collider but no Rigidbody2D, so the hit has no body to name.
    EXPECT_EQ(hit.rigidbody, nullptr);

    // Near lies in the way but its layer is outside the mask, so the ray goes through it to Far.
    EXPECT_STREQ(nameOf(Physics2D::raycast({0, 0}, {1, 0}, 10.0f, LayerMask::of({"Hazard"}))), "Far");
    EXPECT_STREQ(nameOf(Physics2D::raycast({0, 0}, {1, 0}, 10.0f, LayerMask::of({"Water"}))), "nothing");
    // Near's face is 1.5 away, just beyond a ray of 1.4.
    EXPECT_STREQ(nameOf(Physics2D::raycast({0, 0}, {1, 0}, 1.4f)), "nothing") << "too short";
    EXPECT_STREQ(nameOf(Physics2D::raycast({0, 0}, {-1, 0}, 10.0f)), "nothing") << "behind the origin";

    // The result lists the solid colliders from near to far; the sensor is left out here too.
    const std::vector<RaycastHit2D> all = Physics2D::raycastAll({0, 0}, {1, 0}, 10.0f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_STREQ(nameOf(all[0]), "Near");
    EXPECT_STREQ(nameOf(all[1]), "Far");
}

TEST_F(PhysicsRaycasts, NormaliseTheDirectionAndMeasureTheDistanceAlongIt) {
    wall("Block", 0.0f);
    // Down-left from above-right, with a long direction vector: 0.5 units along it end short of the box.
    const Vec2 origin{1.0f, 1.0f};
    // The box's corner (0.5, 0.5) is sqrt(0.5), about 0.707, from the origin. Were the vector used
    // at its own length of about 5.66, half of it would be 2.83 and reach the box.
    EXPECT_FALSE(Physics2D::raycast(origin, {-4.0f, -4.0f}, 0.5f));
    const RaycastHit2D hit = Physics2D::raycast(origin, {-4.0f, -4.0f}, 1.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-5f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-5f);
    EXPECT_NEAR(hit.distance, std::sqrt(0.5f), 1e-5f);
    EXPECT_FALSE(Physics2D::raycast(origin, {0.0f, 0.0f}, 10.0f)) << "no direction, no hit";
    // A ray of zero length hits nothing, even with a usable direction.
    EXPECT_FALSE(Physics2D::raycast(origin, {-1.0f, -1.0f}, 0.0f));
}

TEST_F(PhysicsRaycasts, SkipCollidersThatContainTheOrigin) {
    wall("Inside", 0.0f);
    wall("Beyond", 3.0f);
    // The ray starts at the centre of Inside, which is passed over rather than reported at
    // distance 0.
    EXPECT_STREQ(nameOf(Physics2D::raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f)), "Beyond");
    EXPECT_STREQ(nameOf(Physics2D::raycast({0.5f, 0.0f}, {1.0f, 0.0f}, 10.0f)), "Beyond")
        << "on the edge counts as inside";
    GameObject& ball = place("Ball", {6.0f, 0.0f});
    addCircle(ball, 1.0f);
    // The same rule for circles: the origin 6.2 lies within the ball's span of 5 to 7, so the ray
    // going left reaches Beyond.
    EXPECT_STREQ(nameOf(Physics2D::raycast({6.2f, 0.0f}, {-1.0f, 0.0f}, 10.0f)), "Beyond");
}

TEST_F(PhysicsRaycasts, FollowRotationScaleOffsetAndChildrenOfBodies) {
    // A 1x1 box turned 45 degrees: its left corner sits at x = -sqrt(0.5).
    GameObject& diamond = place("Diamond", {0.0f, 0.0f}, 45.0f);
    addBox(diamond);
    // At height 0.1 the ray meets the upper left edge, which slopes at 45 degrees, so the hit is
    // 0.1 to the right of the corner and the normal points up and left in equal parts.
    RaycastHit2D hit = Physics2D::raycast({-5.0f, 0.1f}, {1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, -std::sqrt(0.5f) + 0.1f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hit.normal.y, std::sqrt(0.5f), 1e-4f);

    // A box with an offset on a scaled, turned child of a kinematic body.
    GameObject& body = place("Body", {10.0f, 0.0f});
    Rigidbody2D& rb = addBody(body, BodyType::Kinematic);
    GameObject& arm = place("Arm", {0.0f, 0.0f});
    // The local position, turn and scale are set after the parent, so they are measured in the
    // body's frame.
    arm.transform().setParent(&body.transform(), false);
    arm.transform().setLocalPosition({0.0f, 2.0f, 0.0f});
    arm.transform().setLocalRotation(Quat::fromZ(90.0f));
    arm.transform().setLocalScale({2.0f, 1.0f, 1.0f});
    BoxCollider2D& box = addBox(arm, {1.0f, 1.0f});
    box.offset = {0.5f, 0.0f};  // along the arm's own x: up in the world, scaled to 1 unit
    // The offset is a plain field written after the collider was made; a step carries it to the
    // fixture before the rays are cast.
    steps(1);
    hit = Physics2D::raycast({10.0f, 10.0f}, {0.0f, -1.0f}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 2.0f + 1.0f + 1.0f, 1e-4f) << "centre 3, half height 1 after the scale";
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.rigidbody, &rb);
    // The collider sits on the arm, yet the hit's object and transform are those of the body that
    // carries it.
    EXPECT_EQ(hit.gameObject(), &body) << "the object of the body that was hit";
    EXPECT_EQ(hit.transform(), &body.transform());
    // The quarter turn lays the arm's unscaled y axis across the world's x axis, so the left face
    // is at 10 - 0.5.
    hit = Physics2D::raycast({5.0f, 3.0f}, {1.0f, 0.0f}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, 9.5f, 1e-4f) << "half width 0.5 across the arm, unscaled";
}

TEST_F(PhysicsRaycasts, SeeStaticCollidersWhereTheLastStepLeftThem) {
    BoxCollider2D& block = wall("Block", 3.0f);
    block.gameObject().transform().setPosition({6.0f, 0.0f, 0.0f});
    // The transform already says 6, but the fixture still stands at 3, with its left face at 2.5.
    EXPECT_NEAR(Physics2D::raycast({0, 0}, {1, 0}, 20.0f).point.x, 2.5f, 1e-5f) << "until the next step";
    steps(1);
    EXPECT_NEAR(Physics2D::raycast({0, 0}, {1, 0}, 20.0f).point.x, 5.5f, 1e-5f);
    block.size = {3.0f, 1.0f};
    steps(1);
    // Three units wide around x = 6, the box now begins at 6 - 1.5 = 4.5.
    EXPECT_NEAR(Physics2D::raycast({0, 0}, {1, 0}, 20.0f).point.x, 4.5f, 1e-5f);
    // Disabling needs no step: the very next ray must miss.
    block.setEnabled(false);
    EXPECT_FALSE(Physics2D::raycast({0, 0}, {1, 0}, 20.0f));
}

TEST_F(PhysicsRaycasts, SeeStaticCollidersMovedByTheirAncestorsOrANewParent) {
    // Colliders are refreshed only when a transform above them changed: every such change must count.
    GameObject& holder = place("Holder", {10.0f, 0.0f});  // last touched long before the block
    GameObject& arm = place("Arm", {0.0f, 0.0f});
    GameObject& grip = place("Grip", {0.0f, 0.0f});
    grip.transform().setParent(&arm.transform());
    BoxCollider2D& block = wall("Block", 3.0f);
    // The block hangs two levels below the arm, so a check of its own transform or its direct
    // parent alone would not notice the arm moving.
    block.gameObject().transform().setParent(&grip.transform());
    steps(2);
    EXPECT_NEAR(Physics2D::raycast({0, 0}, {1, 0}, 20.0f).point.x, 2.5f, 1e-5f);

    arm.transform().setPosition({2.0f, 0.0f, 0.0f});
    steps(1);
    // The arm's move of 2 carries the block from 3 to 5, and its left face to 4.5.
    EXPECT_NEAR(Physics2D::raycast({0, 0}, {1, 0}, 20.0f).point.x, 4.5f, 1e-5f) << "the grandparent moved";
    block.gameObject().transform().setLocalPosition({4.0f, 0.0f, 0.0f});  // the block is the newest change
    steps(1);
    // Local 4 under an arm at 2 puts the centre at 6.
    EXPECT_NEAR(Physics2D::raycast({0, 0}, {1, 0}, 20.0f).point.x, 5.5f, 1e-5f) << "the block moved itself";

    // With false the block keeps its local position of 4 under the new parent, so its centre lands
    // at 10 + 4 = 14.
    block.gameObject().transform().setParent(&holder.transform(), false);
    steps(1);
    EXPECT_NEAR(Physics2D::raycast({0, 0}, {1, 0}, 40.0f).point.x, 13.5f, 1e-5f)
        << "a parent unchanged for longer than the block still moves it";
    holder.transform().setLocalScale({2.0f, 1.0f, 1.0f});
    steps(1);
    // The scale doubles both the local position and the width: the centre goes to 10 + 8 = 18 and
    // the half width to 1, so the left face is at 17.
    EXPECT_NEAR(Physics2D::raycast({0, 0}, {1, 0}, 40.0f).point.x, 17.0f, 1e-5f) << "scaled with the parent";
}

TEST_F(PhysicsRaycasts, SeeSlidingBodiesReshapedBetweenSteps) {
    // While only its body's own steps slide it, a collider skips its outline check: every other change to
    // the transforms above it, or to its fields, must still reach its fixture at the next step.
    struct Case {
        const char* change;
        // A change gets the body, its parent, an unrelated scaled object and the collider, and
        // touches what it needs; the lambdas capture nothing, so they fit a plain function
        // pointer.
        void (*apply)(GameObject& body, GameObject& parent, GameObject& other, BoxCollider2D& box);
    };
    const Case cases[] = {
        {"its object scaled",
         [](GameObject& b, GameObject&, GameObject&, BoxCollider2D&) {
             b.transform().setLocalScale({3.0f, 1.0f, 1.0f});
         }},
        {"its parent scaled",
         [](GameObject&, GameObject& p, GameObject&, BoxCollider2D&) {
             p.transform().setLocalScale({2.0f, 1.0f, 1.0f});
         }},
        {"flipped about the vertical axis",
         [](GameObject& b, GameObject&, GameObject&, BoxCollider2D&) {
             // The half turn mirrors x, so the offset of 0.5 points the other way and the box must
             // move to the other side of its object.
             b.transform().setLocalRotation(Quat::euler({0.0f, 180.0f, 0.0f}));
         }},
        {"moved under a scaled parent",
         [](GameObject& b, GameObject&, GameObject& o, BoxCollider2D&) {
             b.transform().setParent(&o.transform(), false);
         }},
        {"its size changed",
         [](GameObject&, GameObject&, GameObject&, BoxCollider2D& box) {
             box.size = {4.0f, 1.0f};
         }},
        {"its offset changed",
         [](GameObject&, GameObject&, GameObject&, BoxCollider2D& box) {
             box.offset = {-1.0f, 0.0f};
         }},
        {"teleported",
         [](GameObject& b, GameObject&, GameObject&, BoxCollider2D&) {
             // Only x jumps; the body's own y is kept so that it stays in its row.
             b.transform().setPosition({-3.0f, b.transform().position().y, 0.0f});
         }},
    };
    float y = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Objects of earlier cases are left in the scene. Rows 4 apart keep the horizontal rays of
        // one case clear of the boxes of another.
        y += 4.0f;  // a row of its own
        GameObject& parent = place(std::string("Parent ") + c.change, {0.0f, y});
        GameObject& other = place(std::string("Other ") + c.change, {1.0f, y});
        other.transform().setLocalScale({2.0f, 1.0f, 1.0f});
        GameObject& body = place(std::string("Body ") + c.change, {0.0f, y});
        body.transform().setParent(&parent.transform());
        addBody(body, BodyType::Kinematic).setVelocity({1.0f, 0.0f});
        BoxCollider2D& box = addBox(body);
        // An offset makes the box lopsided about its object, so that scaling or flipping the
        // object moves the box's centre too.
        box.offset = {0.5f, 0.0f};
        steps(10);  // slid by its steps alone, the outline check skipped
        c.apply(body, parent, other, box);
        steps(1);
        // The fixture, which the rays see, against the outline worked out afresh from the transforms.
        const Vec2 centre = box.boundsCenter();
        // Casting from both sides finds both faces, so a wrong width shows up as well as a wrong
        // place.
        const RaycastHit2D fromLeft = Physics2D::raycast({-50.0f, centre.y}, {1.0f, 0.0f}, 100.0f);
        const RaycastHit2D fromRight = Physics2D::raycast({50.0f, centre.y}, {-1.0f, 0.0f}, 100.0f);
        ASSERT_TRUE(fromLeft && fromRight);
        EXPECT_EQ(fromLeft.collider, &box);
        EXPECT_NEAR(fromLeft.point.x, box.boundsMin().x, 1e-4f);
        EXPECT_NEAR(fromRight.point.x, box.boundsMax().x, 1e-4f);
    }
}

TEST_F(PhysicsRaycasts, SeeMovingPlatformsChangedBetweenStepsWhoseBodiesCheckTheirColliders) {
    // A body checks the sole collider on its own object in its own pass, found by its entry in the world's
    // list, while no layer has changed. Each change below moves that entry, takes it away or brings it back,
    // or is what the check must not miss; after it the platform slides on, is resized, and the rays must
    // see the fixture where a fresh outline puts it.
    struct Case {
        const char* change;
        // The collider is passed as a reference to the caller's pointer, so a change that replaces
        // the collider can point the later checks at the new one.
        void (*apply)(PhysicsRaycasts& t, GameObject& platform, BoxCollider2D*& box);
        bool solid = true;  // rays see it afterwards
    };
    const Case cases[] = {
        {"a second collider added",
         [](PhysicsRaycasts& t, GameObject& p, BoxCollider2D*&) {
             // The small box spans 0.4 to 0.6 above the platform's centre, out of the way of rays
             // cast along the centre line.
             t.addBox(p, {0.2f, 0.2f}).offset = {0.0f, 0.5f};
         }},
        {"a second collider added and destroyed",
         [](PhysicsRaycasts& t, GameObject& p, BoxCollider2D*&) {
             BoxCollider2D& second = t.addBox(p, {0.2f, 0.2f});
             // The second collider lives through two steps before it goes, so the platform is
             // stepped with two colliders and then with one again.
             t.steps(2);
             destroy(second);
         }},
        {"its collider destroyed and another made",
         [](PhysicsRaycasts& t, GameObject& p, BoxCollider2D*& box) {
             destroy(*box);
             t.steps(1);
             // The old collider is gone, so the caller's pointer must move to the new one before
             // it is read again.
             box = &t.addBox(p);
         }},
        {"an older collider destroyed, moving its entry",
         [](PhysicsRaycasts& t, GameObject& p, BoxCollider2D*&) {
             destroy(*t.older);
             t.steps(1);
             t.addBox(t.place("Newer", {-40.0f, p.transform().position().y}));  // takes the entry left free
         }},
        {"its body disabled and enabled",
         [](PhysicsRaycasts& t, GameObject& p, BoxCollider2D*&) {
             p.getComponent<Rigidbody2D>()->setEnabled(false);
             t.steps(1);
             p.getComponent<Rigidbody2D>()->setEnabled(true);
         }},
        {"its body made dynamic",
         [](PhysicsRaycasts&, GameObject& p, BoxCollider2D*&) {
             p.getComponent<Rigidbody2D>()->setBodyType(BodyType::Dynamic);
             p.getComponent<Rigidbody2D>()->gravityScale = 0.0f;
         }},
        {"its object put under another",
         [](PhysicsRaycasts& t, GameObject& p, BoxCollider2D*&) {
             p.transform().setParent(&t.place("Holder", {0.0f, 0.0f}).transform());
         }},
        {"its object's layer changed",
         [](PhysicsRaycasts&, GameObject& p, BoxCollider2D*&) { p.setLayer(Layers::nameToLayer("Hazard")); },
         false},
        {"made a trigger", [](PhysicsRaycasts&, GameObject&, BoxCollider2D*& box) { box->isTrigger = true; },
         false},
    };
    float y = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        y += 4.0f;  // a row of its own
        // Made before the platform's own collider, so that destroying it can move the platform's
        // entry. At x = -40 it lies behind the left ray, which starts at -20.
        older = &addBox(place("Older", {-40.0f, y}));
        GameObject& platform = place(std::string("Platform ") + c.change, {0.0f, y});
        BoxCollider2D* box = &addBox(platform);
        addBody(platform, BodyType::Kinematic).setVelocity({1.0f, 0.0f});
        steps(5);  // checked in the body's pass
        c.apply(*this, platform, box);
        // Seen as the change left it, and again once resized (which a stale check would miss as well).
        auto seen = [&](const char* when) {
            SCOPED_TRACE(when);
            const Vec2 centre = box->boundsCenter();
            const LayerMask ground = LayerMask::of({"Default", "Ground"});
            const RaycastHit2D fromLeft = Physics2D::raycast({-20.0f, centre.y}, {1.0f, 0.0f}, 40.0f, ground);
            const RaycastHit2D fromRight =
                Physics2D::raycast({20.0f, centre.y}, {-1.0f, 0.0f}, 40.0f, ground);
            // Other things may still be hit; what counts is that the changed collider is not.
            if (!c.solid) {
                EXPECT_NE(fromLeft.collider, box);
                EXPECT_NE(fromRight.collider, box);
                return;
            }
            // A failed assertion leaves only this lambda, so the loop goes on to the remaining
            // checks and cases.
            ASSERT_TRUE(fromLeft && fromRight);
            EXPECT_EQ(fromLeft.collider, box);
            EXPECT_NEAR(fromLeft.point.x, box->boundsMin().x, 1e-4f);
            EXPECT_NEAR(fromRight.point.x, box->boundsMax().x, 1e-4f);
            // Nothing scales or turns the platform, so its width in the world must equal the size
            // field.
            EXPECT_NEAR(box->boundsMax().x - box->boundsMin().x, box->size.x, 1e-4f);
        };
        steps(3);
        seen("after the change");
        // A width not used before: if the collider's check were lost by the change, the rays would
        // still find the old faces.
        box->size = {3.0f, 1.0f};
        steps(1);
        seen("resized");
    }
}

using PhysicsOverlaps = PhysicsRaycasts;

TEST_F(PhysicsRaycasts, AHitKeptAcrossFramesReadsAsAMissOnceItsColliderIsDestroyed) {
    BoxCollider2D& target = wall("Target", 3.0f);
    steps(1);
    const RaycastHit2D kept = Physics2D::raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept.collider, &target);
    EXPECT_EQ(kept.gameObject(), &target.gameObject());
    // The object is destroyed and a step run before the kept hit is read again; its collider
    // reference must then give null instead of a stale pointer.
    destroy(target.gameObject());
    steps(1);
    EXPECT_FALSE(kept);
    EXPECT_EQ(kept.collider.get(), nullptr);
    EXPECT_EQ(kept.gameObject(), nullptr);
    EXPECT_EQ(kept.transform(), nullptr);
    // The wall stood at 3 with its face at 2.5; the distance is plain data in the hit and does not
    // depend on the collider.
    EXPECT_FLOAT_EQ(kept.distance, 2.5f) << "the numbers stay those of the cast";
}

TEST_F(PhysicsOverlaps, FindCollidersByPointCircleAndBox) {
    BoxCollider2D& block = wall("Block", 0.0f);
    BoxCollider2D& sensor = wall("Sensor", 3.0f, "Trigger", true);
    GameObject& ball = place("Ball", {6.0f, 0.0f});
    ball.setLayer(Layers::nameToLayer("Hazard"));
    CircleCollider2D& circle = addCircle(ball, 0.5f);

    EXPECT_EQ(Physics2D::overlapPoint({0.4f, 0.4f}), &block);
    // The block reaches from -0.5 to 0.5, so 0.4 is inside and 0.6 outside.
    EXPECT_EQ(Physics2D::overlapPoint({0.6f, 0.0f}), nullptr);
    EXPECT_EQ(Physics2D::overlapPoint({3.0f, 0.0f}), nullptr) << "triggers only when asked";
    EXPECT_EQ(Physics2D::overlapPoint({3.0f, 0.0f}, LayerMask::all(), true), &sensor);
    EXPECT_EQ(Physics2D::overlapPoint({0.0f, 0.0f}, LayerMask::of({"Hazard"})), nullptr);

    // The ball's left edge is at 5.5. This circle reaches 5.2 + 0.35 = 5.55 and overlaps it; the
    // next reaches 5.45 and does not.
    EXPECT_EQ(Physics2D::overlapCircle({5.2f, 0.0f}, 0.35f), &circle);
    EXPECT_EQ(Physics2D::overlapCircle({5.0f, 0.0f}, 0.45f), nullptr);
    // The query box runs from 0.4 to 1.6 and so cuts into the block, whose right face is at 0.5.
    EXPECT_EQ(Physics2D::overlapBox({1.0f, 0.0f}, {1.2f, 0.2f}, 0.0f), &block);
    // Upright, the box is only 0.2 wide and starts at 0.9.
    EXPECT_EQ(Physics2D::overlapBox({1.0f, 0.0f}, {1.2f, 0.2f}, 90.0f), nullptr)
        << "turned upright it falls short";
    // One unit wide, it starts exactly at 0.5, on the block's face.
    EXPECT_EQ(Physics2D::overlapBox({1.0f, 0.0f}, {1.0f, 0.2f}, 0.0f), nullptr)
        << "touching is not overlapping";
    // The area from -0.5 to 6.5 also covers the sensor, which is left out because triggers were
    // not asked for. ElementsAre fixes the order of the results as well.
    EXPECT_THAT(Physics2D::overlapBoxAll({3.0f, 0.0f}, {7.0f, 1.0f}, 0.0f), ElementsAre(&block, &circle));
    // The circle spans -0.2 to 6.2 on the axis, enough to touch the block and the ball, and this
    // call asks for triggers too.
    EXPECT_THAT(Physics2D::overlapCircleAll({3.0f, 0.0f}, 3.2f, LayerMask::all(), true),
                ElementsAre(&block, &sensor, &circle));
}

TEST_F(PhysicsOverlaps, ColliderBoundsAndPointsFollowTheTransform) {
    GameObject& go = place("Plank", {2.0f, 1.0f}, 90.0f);
    go.transform().setLocalScale({2.0f, 1.0f, 1.0f});
    BoxCollider2D& plank = addBox(go, {2.0f, 0.5f});
    // 4 long, 0.5 thick after the scale, standing upright.
    EXPECT_NEAR(plank.boundsMin().x, 1.75f, 1e-5f);
    // The length of 4 runs up and down from y = 1, so the top is at 3; the thickness of 0.5 puts
    // the sides at 1.75 and 2.25.
    EXPECT_NEAR(plank.boundsMax().y, 3.0f, 1e-5f);
    EXPECT_NEAR(plank.boundsCenter().y, 1.0f, 1e-5f);
    EXPECT_TRUE(plank.overlapPoint({2.0f, 2.9f}));
    EXPECT_FALSE(plank.overlapPoint({2.3f, 1.0f}));
    GameObject& moved = place("Coin", {0.0f, 0.0f});
    CircleCollider2D& coin = addCircle(moved, 0.5f);
    moved.transform().setPosition({5.0f, 5.0f, 0.0f});
    // The point is about 0.42 from the coin's new centre, within its radius of 0.5, and no step
    // has run since the move.
    EXPECT_TRUE(coin.overlapPoint({5.3f, 5.3f})) << "answers from the transform, not the last step";
}

}  // namespace
}  // namespace tenacts::testing
