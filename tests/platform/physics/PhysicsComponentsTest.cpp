// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/physics/PhysicsComponents.h"
#include "platform/scenes/ComponentRegistry.h"
#include "support/PhysicsFixture.h"

namespace tenacts::testing {
namespace {

using ::testing::ElementsAre;

// Checks that the physics components are known to the registry by field name and survive being
// copied. SetUp fills the registry and hands its copier to the engine, so the tests can read field
// lists back through fieldsOf or clone an object with instantiate. The second test clones a hidden
// template and then asks the world, through raycasts, whether the clone is there and the template
// is not.
class PhysicsComponents : public PhysicsFixture {
protected:
    void SetUp() override {
        registerPhysicsComponents(registry);
        engine.setCopier(&registry.copier());
    }
    std::vector<std::string> fieldsOf(const char* type) {
        std::vector<std::string> names;
        // The result of find is dereferenced at once, so the type name must already be registered.
        // Names keep the registry's order, which ElementsAre compares too.
        for (const FieldInfo& f : registry.find(type)->fields) names.push_back(f.name);
        return names;
    }
    ComponentRegistry registry;
};

TEST_F(PhysicsComponents, AreRegisteredWithTheirAuthoredFields) {
    EXPECT_THAT(fieldsOf("Rigidbody2D"),
                ElementsAre("bodyType", "gravityScale", "mass", "linearDrag", "constraints"));
    EXPECT_THAT(fieldsOf("BoxCollider2D"),
                ElementsAre("isTrigger", "offset", "friction", "bounciness", "size"));
    EXPECT_THAT(fieldsOf("CircleCollider2D"),
                ElementsAre("isTrigger", "offset", "friction", "bounciness", "radius"));
    ASSERT_NE(registry.enumType(typeid(BodyType)), nullptr);
}

TEST_F(PhysicsComponents, CopiesOfATemplateEnterTheWorldWithTheTemplatesFields) {
    GameObject& shot = place("Shot", {0.0f, 0.0f});
    shot.setActive(false);  // a template waiting in the scene
    Rigidbody2D& body = addBody(shot, BodyType::Kinematic, 0.0f);
    body.constraints = Constraints2D::FreezeRotation;
    BoxCollider2D& box = addBox(shot, {2.0f, 0.5f});
    box.offset = {0.0f, 1.0f};
    box.friction = 0.1f;

    GameObject& copy = instantiate(shot, Vec3(5.0f, 0.0f, 0.0f), Quat::identity());
    auto* copiedBody = copy.getComponent<Rigidbody2D>();
    auto* copiedBox = copy.getComponent<BoxCollider2D>();
    ASSERT_NE(copiedBody, nullptr);
    ASSERT_NE(copiedBox, nullptr);
    EXPECT_EQ(copiedBody->bodyType, BodyType::Kinematic);
    EXPECT_EQ(copiedBody->constraints, Constraints2D::FreezeRotation);
    EXPECT_EQ(copiedBox->size, Vec2(2.0f, 0.5f));
    EXPECT_EQ(copiedBox->attachedRigidbody(), copiedBody);
    const RaycastHit2D hit = Physics2D::raycast({5.0f, 5.0f}, {0.0f, -1.0f}, 10.0f);
    EXPECT_EQ(hit.collider, copiedBox) << "in the world as soon as instantiate returns";
    // The ray comes down on the copy's top face: offset 1.0 plus half of height 0.5 gives 1.25, so
    // offset and size both reached the world.
    EXPECT_NEAR(hit.point.y, 1.25f, 1e-5f);
    EXPECT_FALSE(Physics2D::raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f)) << "the hidden template is not";
}

}  // namespace
}  // namespace tenacts::testing
