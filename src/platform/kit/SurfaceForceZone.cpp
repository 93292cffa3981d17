// SPDX-License-Identifier: MIT
#include "platform/kit/SurfaceForceZone.h"

#include <algorithm>

#include "platform/kit/CharacterMotor.h"
#include "platform/physics/Collider2D.h"

namespace tenacts {

// Tells each motor that enters or leaves the trigger about this zone, and remembers those inside
// so that disabling the zone can release them too.
void SurfaceForceZone::onTriggerEnter(Collider2D& other) {
    CharacterMotor* motor = other.gameObject().getComponentInParent<CharacterMotor>();
    if (!motor) return;
    motor->enterForceZone(*this);
    // A motor found through a second collider is announced again but listed once.
    for (const auto& m : inside_) {
        if (m.get() == motor) return;
    }
    inside_.emplace_back(*motor);
}

void SurfaceForceZone::onTriggerExit(Collider2D& other) {
    CharacterMotor* motor = other.gameObject().getComponentInParent<CharacterMotor>();
    if (!motor) return;
    motor->exitForceZone(*this);
    // Entries whose motor no longer exists are swept out here as well.
    std::erase_if(inside_, [motor](const Ref<CharacterMotor>& m) { return !m || m.get() == motor; });
}

void SurfaceForceZone::onDisable() {
    // The physics sends leaves for a disabled collider, but not for a disabled zone component.
    for (const auto& m : inside_) {
        // A motor destroyed while inside leaves an empty ref, which is skipped.
        if (CharacterMotor* motor = m.get()) motor->exitForceZone(*this);
    }
    inside_.clear();
}

}  // namespace tenacts
