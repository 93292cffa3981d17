// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/scenes/TemplateRef.h"

namespace tenacts {

/// Which contact removes the object.
enum class CollidingType {
    /// Solid collisions.
    Collision = 0,
    /// Trigger entries.
    trigger = 1,
};

/// Removes its object, with an optional effect, when it collides with or enters something whose tag is
/// listed.
class DestroyOnCollision : public Component {
public:
    CollidingType Type = CollidingType::Collision;
    /// Optional: copied at the object's place when it goes.
    TemplateRef DestructionEffect;
    /// The tags that remove the object; empty means any contact of the chosen kind. Each entry that matches
    /// counts, so a tag listed twice makes two effects.
    std::vector<std::string> Triggers;

    void onCollisionBegin(const Collision2D& collision) override;
    void onTriggerEnter(Collider2D& other) override;

private:
    void tagTest(const Collider2D& other);
    void DestroyNow();
};

}  // namespace tenacts
