// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

class ComponentRegistry;

/// Registers Rigidbody2D, BoxCollider2D and CircleCollider2D with their authored fields, and the BodyType
/// names. Called once at start-up, before any scene loads.
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace tenacts
