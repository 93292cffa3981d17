// SPDX-License-Identifier: MIT
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scenes/ComponentRegistry.h"

namespace tenacts {

// Ties text names to the enum values, data members and one method of the physics components, so
// that the registry can reach them by name.
void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.addEnum<BodyType>(
        {{"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}});
    // These are plain members without setters: the world compares them with the values it last
    // applied at the start of each step, so a change takes effect then.
    registry.add<Rigidbody2D>("Rigidbody2D")
        .field("bodyType", &Rigidbody2D::bodyType)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("mass", &Rigidbody2D::mass)
        .field("linearDrag", &Rigidbody2D::linearDrag)
        .field("constraints", &Rigidbody2D::constraints)
        .operation("wakeUp", &Rigidbody2D::wakeUp);
    // Values are registered raw; the world raises negative friction to 0 and clamps bounciness to
    // 0..1 when it hands them to Box2D.
    registry.add<BoxCollider2D>("BoxCollider2D")
        .field("isTrigger", &BoxCollider2D::isTrigger)
        .field("offset", &BoxCollider2D::offset)
        .field("friction", &BoxCollider2D::friction)
        .field("bounciness", &BoxCollider2D::bounciness)
        .field("size", &BoxCollider2D::size);
    registry.add<CircleCollider2D>("CircleCollider2D")
        .field("isTrigger", &CircleCollider2D::isTrigger)
        .field("offset", &CircleCollider2D::offset)
        .field("friction", &CircleCollider2D::friction)
        .field("bounciness", &CircleCollider2D::bounciness)
        .field("radius", &CircleCollider2D::radius);
}

}  // namespace tenacts
