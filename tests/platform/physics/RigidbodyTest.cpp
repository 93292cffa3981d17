// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/engine/Mathf.h"
#include "support/PhysicsFixture.h"

namespace tenacts::testing {
namespace {

using RigidBodies = PhysicsFixture;

/// Pushes its body with a steady force, added once per physics step as the contract asks.
class Thruster : public Component {
public:
    Vec2 force;
    void onStart() override { startRoutine(push(*this)); }

private:
    // Takes the component by reference and reads its force again on each pass, so a force set
    // after addComponent, or changed later, is picked up.
    static Routine push(Thruster& self) {
        // Looked up once and kept across the waits, so the body must be on the object before the
        // routine starts and stay there while it runs.
        auto* body = self.getComponent<Rigidbody2D>();
        for (;;) {
            body->addForce(self.force);
            // One push per physics step, not per frame: frames and steps run at different rates,
            // and the total force must not depend on the frame rate.
            co_await NextPhysicsStep{};
        }
    }
};

float angleOf(const GameObject& go) {
    // Degrees about z. The value can wrap round, so differences between two angles go through
    // Mathf::deltaAngle.
    return go.transform().eulerAngles().z;
}

struct FreezeCase {
    const char* name;
    // Flags that may be joined with |, as in the table below; the three bools say which motions
    // must then stand still.
    int constraints;
    bool xHeld, yHeld, turnHeld;
};

TEST_F(RigidBodies, HoldEveryFrozenAxisExactlyOverManySteps) {
    const FreezeCase cases[] = {
        {"none", Constraints2D::None, false, false, false},
        {"x", Constraints2D::FreezePositionX, true, false, false},
        {"y", Constraints2D::FreezePositionY, false, true, false},
        {"rotation", Constraints2D::FreezeRotation, false, false, true},
        {"x and rotation", Constraints2D::FreezePositionX | Constraints2D::FreezeRotation, true, false, true},
        {"all", Constraints2D::FreezeAll, true, true, true},
    };
    // A tilted floor below, so that contacts push and turn what lands on it.
    addBox(place("Slope", {0.0f, -2.0f}, 25.0f), {20.0f, 1.0f});
    for (const FreezeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts tilted, off centre and above the slope, so that gravity, the thruster, the spin
        // and the contacts all work against the frozen axes.
        GameObject& crate = place("Crate", {0.3f, 1.0f}, 10.0f);
        Rigidbody2D& body = addBody(crate);
        body.constraints = c.constraints;
        addBox(crate);
        crate.addComponent<Thruster>().force = {4.0f, 0.0f};
        body.setAngularVelocity(90.0f);
        const Vec3 start = crate.transform().position();
        const float startAngle = angleOf(crate);
        steps(150);
        const Vec3 end = crate.transform().position();
        if (c.xHeld) {
            // Compared exactly, not within a tolerance: a frozen axis may not drift even by a
            // rounding error over 150 steps.
            EXPECT_EQ(end.x, start.x);
            EXPECT_EQ(body.position().x, start.x);
            // The velocity must read zero as well, although the thruster keeps pushing along x.
            EXPECT_EQ(body.velocity().x, 0.0f);
        } else {
            // A free axis must really move; otherwise a crate that was stuck for another reason
            // would pass.
            EXPECT_GT(std::abs(end.x - start.x), 0.1f);
        }
        if (c.yHeld) {
            EXPECT_EQ(end.y, start.y);
            EXPECT_EQ(body.velocity().y, 0.0f);
        } else {
            EXPECT_LT(end.y, start.y - 0.5f);
        }
        if (c.turnHeld) {
            EXPECT_EQ(angleOf(crate), startAngle);
            EXPECT_EQ(body.angularVelocity(), 0.0f);
        } else {
            // Takes the shortest way round, so that passing from 359 to 1 degree counts as 2 and
            // not as 358.
            EXPECT_GT(std::abs(Mathf::deltaAngle(startAngle, angleOf(crate))), 1.0f);
        }
        // The crate goes before the next case, so that the next one does not start on top of it.
        destroy(crate);
        steps(1);
    }
}

TEST_F(RigidBodies, ChangedConstraintsApplyFromTheNextStep) {
    Physics2D::setGravity({0.0f, 0.0f});
    GameObject& crate = place("Crate", {0.0f, 0.0f});
    Rigidbody2D& body = addBody(crate);
    addBox(crate);
    body.setVelocity({3.0f, 2.0f});
    steps(5);
    const Vec3 at = crate.transform().position();
    // A plain field write, with no call to tell the body; the following steps have to notice it.
    body.constraints = Constraints2D::FreezeAll;
    steps(5);
    EXPECT_EQ(crate.transform().position(), at);
    body.constraints = Constraints2D::None;
    // The velocity is given anew after the freeze, so the distance below does not depend on what
    // the freeze left of the old one.
    body.setVelocity({1.0f, 0.0f});
    steps(5);
    // Five steps of 0.02 s at 1 unit per second make 0.1.
    EXPECT_NEAR(crate.transform().position().x, at.x + 0.1f, 1e-4f);
}

TEST_F(RigidBodies, HoldExactlyTheAxesFrozenSinceTheirLastChange) {
    // Gravity pulls along both axes, so that only the hold after the step keeps a frozen axis still.
    Physics2D::setGravity({-4.0f, -9.0f});
    GameObject& crate = place("Crate", {0.0f, 0.0f});
    Rigidbody2D& body = addBody(crate);
    addBox(crate);
    struct Change {
        FreezeCase freeze;
        bool whileOut;  // made while the body is out of the world, which it then enters again
    };
    const Change changes[] = {
        {{"y", Constraints2D::FreezePositionY, false, true, false}, false},
        {{"x", Constraints2D::FreezePositionX, true, false, false}, false},
        {{"none", Constraints2D::None, false, false, false}, false},
        {{"both", Constraints2D::FreezePositionX | Constraints2D::FreezePositionY, true, true, false}, false},
        {{"rotation only", Constraints2D::FreezeRotation, false, false, true}, false},
        {{"y, entering again", Constraints2D::FreezePositionY, false, true, false}, true},
        {{"none, entering again", Constraints2D::None, false, false, false}, true},
        {{"x again", Constraints2D::FreezePositionX, true, false, false}, false},
    };
    for (const auto& [c, whileOut] : changes) {
        SCOPED_TRACE(c.name);
        // Here the constraints change while the body is disabled, so they must take hold when it
        // enters the world again and not through the check of a running body.
        if (whileOut) body.setEnabled(false);
        body.constraints = c.constraints;
        if (whileOut) body.setEnabled(true);
        // Sets both axes moving again before each check. In 0.1 s gravity slows the rise without
        // cancelling it, so a free y still ends away from its start.
        body.setVelocity({1.0f, 1.0f});
        const Vec3 start = crate.transform().position();
        steps(5);
        const Vec3 end = crate.transform().position();
        // Works both ways: a held axis must match its start to the last bit, and a free one must
        // differ, which catches a hold left over from the previous change.
        EXPECT_EQ(end.x == start.x, c.xHeld);
        EXPECT_EQ(end.y == start.y, c.yHeld);
        EXPECT_EQ(body.position().x == start.x, c.xHeld);
        EXPECT_EQ(body.position().y == start.y, c.yHeld);
    }
}

TEST_F(RigidBodies, SteadyForceGivesTheSpeedOfForceOverMassTimesTime) {
    Physics2D::setGravity({0.0f, 0.0f});
    // A big box: the mass is the authored one, not its area.
    GameObject& sled = place("Sled", {0.0f, 0.0f});
    Rigidbody2D& body = addBody(sled);
    body.mass = 2.0f;
    addBox(sled, {3.0f, 3.0f});
    sled.addComponent<Thruster>().force = {10.0f, 0.0f};
    frames(60);  // one second at 60 frames per second: 50 physics steps
    // Force over mass gives 10 / 2 = 5 units per second squared, applied for one second.
    EXPECT_NEAR(body.velocity().x, 10.0f / 2.0f * 1.0f, 1e-3f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-6f);

    // The change in speed is the impulse over the mass: -4 / 2 = -2 along x and 2 / 2 = 1 along y.
    // No step runs before it is read back.
    body.addImpulse({-4.0f, 2.0f});
    EXPECT_NEAR(body.velocity().x, 5.0f - 2.0f, 1e-3f) << "an impulse acts at once";
    EXPECT_NEAR(body.velocity().y, 1.0f, 1e-4f);
}

TEST_F(RigidBodies, FallAccordingToGravityScale) {
    GameObject& normal = place("Normal", {0.0f, 0.0f});
    addBody(normal, BodyType::Dynamic, 1.0f);
    addBox(normal);
    GameObject& heavy = place("Heavy", {5.0f, 0.0f});
    addBody(heavy, BodyType::Dynamic, 2.0f);
    addBox(heavy);
    GameObject& floating = place("Floating", {10.0f, 0.0f});
    addBody(floating, BodyType::Dynamic, 0.0f);
    addBox(floating);
    steps(50);
    const float fall = -normal.transform().position().y;
    // The exact fall in one second is 4.905. Moving in 50 steps with the speed updated first gives
    // about 5.0, so the tolerance leaves room for that.
    EXPECT_NEAR(fall, 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(-heavy.transform().position().y, 2.0f * fall, 1e-3f);
    // With a gravity scale of 0 nothing acts on the body, so its height must not change at all.
    EXPECT_EQ(floating.transform().position().y, 0.0f);
}

TEST_F(RigidBodies, KinematicBodiesMoveByVelocityAndMovePosition) {
    GameObject& lift = place("Lift", {0.0f, 0.0f});
    Rigidbody2D& body = addBody(lift, BodyType::Kinematic);
    addBox(lift);
    body.setVelocity({0.0f, 2.0f});
    steps(25);
    // 25 steps are half a second, and 2 units per second give 1 unit.
    EXPECT_NEAR(lift.transform().position().y, 1.0f, 1e-4f) << "no gravity on kinematic bodies";

    // The target keeps the height the lift already has, so the test can tell that the body's own
    // upward velocity is not added during the move.
    body.movePosition({0.5f, 1.0f});
    steps(1);
    EXPECT_NEAR(lift.transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(lift.transform().position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().y, 2.0f, 1e-6f) << "its own velocity comes back after the move";
    body.movePosition({30.0f, 1.0f});  // farther than Box2D moves a body in one step: placed there
    steps(1);
    EXPECT_NEAR(lift.transform().position().x, 30.0f, 1e-4f);
}

TEST_F(RigidBodies, TransformSetByGameCodeTeleportsTheBody) {
    Physics2D::setGravity({0.0f, 0.0f});
    GameObject& crate = place("Crate", {0.0f, 0.0f});
    Rigidbody2D& body = addBody(crate);
    addBox(crate);
    body.setVelocity({1.0f, 0.0f});
    steps(10);
    // The body is moved through its transform only, with nothing told to the body; the next step
    // must take the new pose over.
    crate.transform().setPosition({-5.0f, 3.0f, 7.0f});
    crate.transform().setRotation(Quat::fromZ(30.0f));
    steps(1);
    // One step at 1 unit per second adds 0.02 to the new place, so the teleport came first and the
    // velocity then carried on from there.
    EXPECT_NEAR(body.position().x, -5.0f + 0.02f, 1e-4f) << "keeps its velocity";
    EXPECT_NEAR(body.position().y, 3.0f, 1e-5f);
    EXPECT_EQ(crate.transform().position().z, 7.0f) << "depth is the renderer's, untouched";
    EXPECT_NEAR(angleOf(crate), 30.0f, 1e-3f);
}

TEST_F(RigidBodies, DepthChangeLeavesASleepingBodyWhereItLies) {
    // Crates at the root and under turned, scaled holders, dropped on a floor without turning. A holder's
    // turn and scale make the world position a round trip through its frame, which need not give back
    // the body's own bits.
    struct Holder {
        Vec2 at;
        float degrees;
        float scale;
    };
    const Holder holders[] = {{{-9.0f, 1.0f}, 0.0f, 1.0f},
                              {{-5.0f, 1.5f}, 30.0f, 1.5f},
                              {{-1.0f, 0.5f}, 77.0f, 3.0f},
                              {{3.0f, 2.0f}, -45.0f, 0.7f},
                              {{7.0f, 1.0f}, 123.0f, 2.2f}};
    addBox(place("Floor", {0.0f, -2.0f}), {30.0f, 1.0f});
    std::vector<GameObject*> crates;
    for (const Holder& h : holders) {
        GameObject& crate = place("Crate", h.at);
        if (h.scale != 1.0f) {
            // The holder stands a little away from the crate, so the crate has a local position of
            // its own that goes through the holder's turn and scale.
            GameObject& holder = place("Holder", h.at + Vec2{0.37f, -0.21f}, h.degrees);
            holder.transform().setLocalScale({h.scale, h.scale, 1.0f});
            crate.transform().setParent(&holder.transform());
        }
        addBody(crate).constraints = Constraints2D::FreezeRotation;
        // Divided by the holder's scale, so that the crates come out 0.6 units wide in the world
        // whatever they hang under.
        addBox(crate, {0.6f / h.scale, 0.6f / h.scale});
        crates.push_back(&crate);
    }
    // Six seconds, time enough to land and fall asleep; the assertion below makes sure of it, as
    // the rest means nothing for a body still awake.
    steps(300);
    for (GameObject* crate : crates) {
        const Rigidbody2D& body = *crate->getComponent<Rigidbody2D>();
        ASSERT_TRUE(body.isSleeping()) << "at rest on the floor";
        Transform& t = crate->transform();
        const Vec2 resting = body.position();
        const Vec3 local = t.localPosition();
        // Only z changes, but the write still marks the transform as changed, so the body has to
        // compare poses and find that it did not move in the plane.
        t.setLocalPosition({local.x, local.y, local.z + 1.0f});  // drawn in front: no move in the plane
        steps(1);
        EXPECT_TRUE(body.isSleeping()) << "not moved, so not woken";
        // Exact on purpose: writing back a position that went through the holder's frame could
        // differ in the last bits and would nudge the crate.
        EXPECT_EQ(body.position(), resting);
        EXPECT_EQ(t.localPosition(), (Vec3{local.x, local.y, local.z + 1.0f}));
    }
}

TEST_F(RigidBodies, TurningBodiesKeepTheirFlip) {
    Physics2D::setGravity({0.0f, 0.0f});
    GameObject& wheel = place("Wheel", {0.0f, 0.0f});
    wheel.transform().setRotation(Quat::euler(0.0f, 180.0f, 0.0f));  // faced left, as the model turn does
    Rigidbody2D& body = addBody(wheel);
    addCircle(wheel);
    body.setAngularVelocity(90.0f);
    steps(50);
    // Facing left, the wheel's right axis starts at x = -1; 50 steps at 90 degrees per second make
    // a quarter turn, which brings x to about 0.
    EXPECT_NEAR(wheel.transform().right().x, -std::cos(90.0f * Mathf::kDeg2Rad), 1e-3f);
    // Writing back a plain z turn would lose the half turn about y and leave forward at +1.
    EXPECT_NEAR(wheel.transform().forward().z, -1.0f, 1e-3f) << "still facing the other way";
    EXPECT_NEAR(body.angularVelocity(), 90.0f, 1e-3f);
}

TEST_F(RigidBodies, DisabledBodyLeavesItsCollidersStatic) {
    GameObject& crate = place("Crate", {0.0f, 0.0f});
    Rigidbody2D& body = addBody(crate);
    BoxCollider2D& box = addBox(crate);
    EXPECT_EQ(box.attachedRigidbody(), &body);
    body.setEnabled(false);
    // The link to the body is dropped at once, before a step runs, and comes back at once when the
    // body is enabled again.
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    steps(20);
    EXPECT_EQ(crate.transform().position().y, 0.0f) << "no longer falls";
    // The collider did not leave with its body: it is still in the world at its old place.
    EXPECT_EQ(Physics2D::raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f).collider, &box);
    body.setEnabled(true);
    EXPECT_EQ(box.attachedRigidbody(), &body);
    steps(20);
    EXPECT_LT(crate.transform().position().y, -0.1f);
}

/// What a LeaveProbe found (shared with the test, as the probe may go with its object first).
struct LeaveSeen {
    // Stays null if nothing stood at the point, so it has to be read together with the count,
    // which shows that the probe looked at all.
    Collider2D* collider = nullptr;
    int looks = 0;
};

/// Looks, as it leaves, for what stands at a point: it runs between its body leaving and its collider.
class LeaveProbe : public Component {
public:
    Vec2 at;
    // The test keeps its own share of this, so the findings can still be read once the probe has
    // been destroyed.
    std::shared_ptr<LeaveSeen> seen = std::make_shared<LeaveSeen>();
    void onDisable() override {
        seen->collider = Physics2D::overlapPoint(at);
        ++seen->looks;
    }
};

TEST_F(RigidBodies, CollidersLeavingWithTheirBodyAreNotMadeStatic) {
    // A body that leaves gives its colliders static bodies, unless they are leaving with it: then nothing
    // may stand there, even for the moment before they go, and what comes back rides its body again.
    const struct {
        const char* name;
        bool destroyed;  // else hidden
        bool onChild;    // the collider on a child of the body's object
    } cases[] = {{"object destroyed", true, false},
                 {"object hidden", false, false},
                 {"parent destroyed", true, true},
                 {"parent hidden", false, true}};
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases stand 10 units apart, so a crate left from an earlier one cannot be found at
        // this point.
        x += 10.0f;
        GameObject& crate = place("Crate", {x, 5.0f});
        addBody(crate);
        // Added after the body and before the collider, as its place among the components decides
        // when it looks.
        LeaveProbe& probe = crate.addComponent<LeaveProbe>();
        probe.at = {x, 5.0f};
        const std::shared_ptr<const LeaveSeen> seen = probe.seen;
        const Vec2 at = probe.at;
        GameObject* holder = &crate;
        if (c.onChild) {
            holder = &place("Lid", {x, 5.0f});
            holder->transform().setParent(&crate.transform());
        }
        BoxCollider2D& box = addBox(*holder);
        steps(1);
        // Shows first that the point is covered, for otherwise finding nothing there later would
        // prove nothing. One step of falling moves the crate far less than its half height.
        ASSERT_EQ(Physics2D::overlapPoint(at), &box);
        if (c.destroyed) {
            destroy(crate);
        } else {
            crate.setActive(false);
        }
        steps(1);
        EXPECT_EQ(seen->looks, 1);
        EXPECT_EQ(seen->collider, nullptr);
        EXPECT_EQ(Physics2D::overlapPoint(at), nullptr);
        // The crate and its child are gone, so their references must not be used below.
        if (c.destroyed) continue;
        crate.setActive(true);
        EXPECT_EQ(box.attachedRigidbody(), crate.getComponent<Rigidbody2D>());
        // Gravity pulls again for 0.4 s, some 0.8 units. A collider left on a static body would
        // stay near 5.
        steps(20);
        EXPECT_LT(holder->transform().position().y, 4.9f) << "falls with its body again";
    }
}

TEST_F(RigidBodies, ChildCollidersRideTheirBody) {
    Physics2D::setGravity({0.0f, 0.0f});
    GameObject& cart = place("Cart", {0.0f, 0.0f});
    Rigidbody2D& body = addBody(cart, BodyType::Kinematic);
    GameObject& flag = place("Flag", {0.0f, 2.0f});
    flag.transform().setParent(&cart.transform());
    BoxCollider2D& pole = addBox(flag, {0.2f, 1.0f});
    EXPECT_EQ(pole.attachedRigidbody(), &body);
    body.setVelocity({5.0f, 0.0f});
    body.setAngularVelocity(90.0f);
    steps(50);  // one second: 5 units along, a quarter turn
    // The flag starts 2 above the cart. A quarter turn to the left swings that to 2 on the left of
    // the cart, which has reached x = 5.
    EXPECT_NEAR(flag.transform().position().x, 5.0f - 2.0f, 1e-3f);
    EXPECT_NEAR(flag.transform().position().y, 0.0f, 1e-3f);
    const RaycastHit2D hit = Physics2D::raycast({3.0f, 5.0f}, {0.0f, -1.0f}, 10.0f);
    EXPECT_EQ(hit.collider, &pole);
    // Lying down, the pole's width of 0.2 becomes its height, so its top is half of that above the
    // axis.
    EXPECT_NEAR(hit.point.y, 0.1f, 1e-3f) << "the pole lies flat after the quarter turn";

    // Moved out from under the body, it stands on its own.
    flag.transform().setParent(nullptr);
    steps(1);
    EXPECT_EQ(pole.attachedRigidbody(), nullptr);
    steps(10);
    // The cart still moves at 5 units per second, so a flag that was still carried would have left
    // x = 3.
    EXPECT_NEAR(flag.transform().position().x, 3.0f, 1e-3f);
}

TEST_F(RigidBodies, BodyTypeChangesAtRunTime) {
    GameObject& brick = place("Brick", {0.0f, 0.0f});
    Rigidbody2D& body = addBody(brick, BodyType::Static);
    addBox(brick);
    steps(20);
    // Gravity is on here, so the crate's standing still comes from the static type.
    EXPECT_EQ(brick.transform().position().y, 0.0f);
    body.setBodyType(BodyType::Dynamic);
    steps(20);
    EXPECT_LT(brick.transform().position().y, -0.1f);
    body.bodyType = BodyType::Kinematic;  // a plain write is picked up by the next step
    body.setVelocity({0.0f, 0.0f});
    steps(1);
    // Read after the step that takes up the new type, as the brick was falling until then.
    const float y = brick.transform().position().y;
    steps(10);
    EXPECT_EQ(brick.transform().position().y, y);
}

TEST_F(RigidBodies, RejectMassesThatAreNotPositive) {
    GameObject& crate = place("Crate", {0.0f, 0.0f});
    // A gravity scale of 0 leaves the impulse as the only thing that can change the speed.
    Rigidbody2D& body = addBody(crate, BodyType::Dynamic, 0.0f);
    body.mass = 0.0f;
    addBox(crate);
    EXPECT_TRUE(log.contains("Rigidbody2D on \"Crate\": mass must be above 0 kg; 0.0001 is used"));
    // With the substitute mass the speed is 0.0001 / 0.0001 = 1, which shows that the logged value
    // is the one in use and that nothing is divided by zero.
    body.addImpulse({1e-4f, 0.0f});
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace tenacts::testing
