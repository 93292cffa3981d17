// SPDX-License-Identifier: MIT
#include "abilities/AbilityComponents.h"

#include "abilities/BoxSupport.h"
#include "abilities/CannonSupport.h"
#include "abilities/HightJump_PressedAssist.h"
#include "abilities/LightUpSystem.h"
#include "abilities/RoladPointSupport.h"
#include "abilities/ShotTheBox.h"
#include "abilities/SwimmingScript.h"
#include "abilities/TakeDamageTo.h"
#include "abilities/WallCliningSupport.h"
#include "abilities/ZiplLineAssistScript.h"
#include "platform/engine/Transform.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/GripAbility.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scenes/ComponentRegistry.h"

namespace tenacts {

// Only what a level author sets is registered: run-time state starts fresh in every scene and copy.
void registerAbilityComponents(ComponentRegistry& registry) {
    // Fills the given registry with the ability components, so that scene JSON can name them. Each
    // add ties a type string, the "type" value of a component entry, to a C++ class. The chained
    // field calls tie JSON keys to data members through member pointers, and operation calls
    // publish member functions under a name. No component is created or run here, so this has to
    // happen before a scene that uses these types is read.
    registry.add<WallCliningSupport>("WallCliningSupport")
        .field("CorenersMask", &WallCliningSupport::CorenersMask)
        .field("MaxOneSideJump", &WallCliningSupport::MaxOneSideJump)
        .operation("ResetJumps", &WallCliningSupport::ResetJumps);
    // The strings are the keys a scene uses, so case and underscores count: HealthMax,
    // healthPoints and _forwardSwimmingForce must be written exactly so. A member can be renamed
    // in C++ as long as its string stays; changing the string leaves scenes with the old key
    // unmatched.
    registry.add<SwimmingScript>("SwimmingScript")
        .field("waterAntigravityForce", &SwimmingScript::waterAntigravityForce)
        .field("_forwardSwimmingForce", &SwimmingScript::_forwardSwimmingForce)
        .field("MainModel", &SwimmingScript::MainModel)
        .field("swimmingModel", &SwimmingScript::swimmingModel)
        .field("Naster", &SwimmingScript::Naster)
        .field("RotatingSpeed", &SwimmingScript::RotatingSpeed)
        .field("swimmingMaxVelocity", &SwimmingScript::swimmingMaxVelocity)
        .field("initCollider", &SwimmingScript::initCollider)
        .field("GetOutOfWaterForce", &SwimmingScript::GetOutOfWaterForce)
        .field("HealthHolder", &SwimmingScript::HealthHolder)
        .field("HealthMax", &SwimmingScript::HealthMax)
        .field("healthPoints", &SwimmingScript::healthPoints)
        .field("healthDecrease", &SwimmingScript::healthDecrease)
        .field("_raysBelowLayerMaskPlatforms", &SwimmingScript::_raysBelowLayerMaskPlatforms)
        .operation("StartSwimming", &SwimmingScript::StartSwimming)
        .operation("EndSwimming", &SwimmingScript::EndSwimming)
        .operation("KillPlayer", &SwimmingScript::KillPlayer);
    registry.add<TakeDamageTo>("TakeDamageTo").field("SS", &TakeDamageTo::SS);
    // MaxYFall is the only field in this function added with requiredField. The mask goes through
    // plain field, the kind that the scene benchmark leaves out of its child pieces while still
    // expecting the scene to check clean.
    registry.add<HightJump_PressedAssist>("HightJump_PressedAssist")
        .requiredField("MaxYFall", &HightJump_PressedAssist::MaxYFall)
        .field("mask", &HightJump_PressedAssist::mask)
        .operation("ResetHight", &HightJump_PressedAssist::ResetHight);
    registry.add<ZiplLineAssistScript>("ZiplLineAssistScript")
        .field("ZiplineSpeed", &ZiplLineAssistScript::ZiplineSpeed)
        .field("detacheDistance", &ZiplLineAssistScript::detacheDistance);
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
    // Has no fields or operations to offer, but without this entry the type string "BoxSupport"
    // would lead to no class.
    registry.add<BoxSupport>("BoxSupport");
    registry.add<ShotTheBox>("ShotTheBox")
        .field("Filter", &ShotTheBox::Filter)
        .field("ShootingForce", &ShotTheBox::ShootingForce);
    // Each operation is reached by its own string, so dropping one here leaves the C++ method
    // callable from code but takes its name out of the registry.
    registry.add<LightUpSystem>("LightUpSystem")
        .field("Doors", &LightUpSystem::Doors)
        .field("DarknessUI", &LightUpSystem::DarknessUI)
        .operation("HidDoors", &LightUpSystem::HidDoors)
        .operation("ResetDoors", &LightUpSystem::ResetDoors);
}

}  // namespace tenacts
