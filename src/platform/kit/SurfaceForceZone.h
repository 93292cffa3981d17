// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"

namespace tenacts {

class CharacterMotor;

/// A conveyor surface: a character motor standing on this object's solid collider, or inside its
/// trigger, is carried along at addedForce on top of its own movement (a displacement, not an
/// acceleration: it never builds up speed). Other pieces (boxes) may read addedForce for their own use.
class SurfaceForceZone : public Component {
public:
    /// units per second: how fast the surface carries what it holds
    Vec2 addedForce{3.0f, 0.0f};

    void onTriggerEnter(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;
    void onDisable() override;

private:
    std::vector<Ref<CharacterMotor>> inside_;
};

}  // namespace tenacts
