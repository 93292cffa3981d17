// SPDX-License-Identifier: MIT
#include "abilities/AbilityComponents.h"

#include "abilities/CannonSupport.h"
#include "abilities/RoladPointSupport.h"
#include "abilities/ShotTheBox.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/GripAbility.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/scenes/ComponentRegistry.h"

namespace tenacts {

// Only what a level author sets is registered: run-time state starts fresh in every scene and copy.
void registerAbilityComponents(ComponentRegistry& registry) {
    registry.add<CannonSupport>("CannonSupport")
        .field("MainPlayer", &CannonSupport::MainPlayer)
        .field("GunPlayer", &CannonSupport::GunPlayer)
        .field("CannonForce", &CannonSupport::CannonForce)
        .field("PlayerPortale", &CannonSupport::PlayerPortale);
    // The pivot is not authored: it is the "RotatGrip" trigger the character enters.
    registry.add<RoladPointSupport>("RoladPointSupport")
        .field("_Character", &RoladPointSupport::_Character)
        .field("Control", &RoladPointSupport::Control)
        .field("Grip", &RoladPointSupport::Grip)
        .field("RotatingSpeed", &RoladPointSupport::RotatingSpeed)
        .field("RotatingDirectionUI", &RoladPointSupport::RotatingDirectionUI)
        .field("PushForce", &RoladPointSupport::PushForce);
    registry.add<ShotTheBox>("ShotTheBox")
        .field("Filter", &ShotTheBox::Filter)
        .field("ShootingForce", &ShotTheBox::ShootingForce);
}

}  // namespace tenacts
