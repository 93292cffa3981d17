// SPDX-License-Identifier: MIT
#include "platform/kit/KitComponents.h"

#include "platform/kit/AbilityBase.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/DamageOnTouch.h"
#include "platform/kit/GameFlowManager.h"
#include "platform/kit/GripAbility.h"
#include "platform/kit/GripPoint.h"
#include "platform/kit/HorizontalMovementAbility.h"
#include "platform/kit/InLevelMenu.h"
#include "platform/kit/JumpAbility.h"
#include "platform/kit/LevelExit.h"
#include "platform/kit/LevelLoader.h"
#include "platform/kit/LevelManager.h"
#include "platform/kit/MovingPlatform.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/RespawnPoint.h"
#include "platform/kit/SurfaceForceZone.h"
#include "platform/kit/WallClingAbility.h"
#include "platform/kit/ZiplineRig.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Animator.h"
#include "platform/scenes/ComponentRegistry.h"

namespace tenacts {

// Describes the kit's types to the scene registry, one chained statement per type, each pairing
// text names with member pointers. Enums and the motor's parameter record come first, then the
// components, whose chains list the fields that scene data may set and the operations that
// authored events may call. The calls keep no state here; everything goes into the registry passed
// in. The text names are plain strings that do not follow a rename in C++, so changing one breaks
// scene data written with the old name, while a member left out of its chain stays reachable from
// code only.
void registerKitComponents(ComponentRegistry& registry) {
    // PlatformerCharacter::initialFacing and RespawnPoint::facing hold this enum; the text on the
    // left is its authored spelling.
    registry.addEnum<FacingSide>({{"Left", FacingSide::Left}, {"Right", FacingSide::Right}});
    // With three way points, BackAndForth visits 0, 1, 2, 1, 0, Loop visits 0, 1, 2, 0, and
    // OnlyOnce stops for good at 2.
    registry.addEnum<PathCycle>({{"BackAndForth", PathCycle::BackAndForth},
                                 {"Loop", PathCycle::Loop},
                                 {"OnlyOnce", PathCycle::OnlyOnce}});
    // Goes through addRecord instead of add because it is a group of values and not a component
    // that sits on an object.
    registry.addRecord<CharacterMotorParameters>("CharacterMotorParameters")
        .field("gravity", &CharacterMotorParameters::gravity)
        .field("fallMultiplier", &CharacterMotorParameters::fallMultiplier)
        .field("ascentMultiplier", &CharacterMotorParameters::ascentMultiplier)
        .field("maxVelocity", &CharacterMotorParameters::maxVelocity);

    // Only the forced jump press can be bound to an event. dropJumpPresses, which
    // PlatformerCharacter calls when it is disabled or resumes control, stays out of the chain.
    registry.add<PlayerInput>("PlayerInput")
        .field("readsDeviceInput", &PlayerInput::readsDeviceInput)
        .field("deadZone", &PlayerInput::deadZone)
        .operation("forceJumpButtonDown", &PlayerInput::forceJumpButtonDown);

    // input and characterAnimator may stay unset: the character then uses the PlayerInput on its
    // own object and looks for an Animator under the model, then on itself. die and respawnAt are
    // not bindable; events reach them through CharacterHealth or LevelManager operations.
    registry.add<PlatformerCharacter>("PlatformerCharacter")
        .field("characterModel", &PlatformerCharacter::characterModel)
        .field("rotateModelOnDirectionChange", &PlatformerCharacter::rotateModelOnDirectionChange)
        .field("modelRotationRight", &PlatformerCharacter::modelRotationRight)
        .field("modelRotationLeft", &PlatformerCharacter::modelRotationLeft)
        .field("initialFacing", &PlatformerCharacter::initialFacing)
        .field("input", &PlatformerCharacter::input)
        .field("characterAnimator", &PlatformerCharacter::characterAnimator)
        .operation("faceLeft", &PlatformerCharacter::faceLeft)
        .operation("faceRight", &PlatformerCharacter::faceRight)
        .operation("flip", &PlatformerCharacter::flip);

    // resetMotion is the same call that die() and respawnAt() make, so an event bound to it has
    // the same effect on the motor as those two.
    registry.add<CharacterMotor>("CharacterMotor")
        .field("defaultParameters", &CharacterMotor::defaultParameters)
        .field("platformMask", &CharacterMotor::platformMask)
        .field("oneWayPlatformMask", &CharacterMotor::oneWayPlatformMask)
        .field("numberOfHorizontalRays", &CharacterMotor::numberOfHorizontalRays)
        .field("numberOfVerticalRays", &CharacterMotor::numberOfVerticalRays)
        .field("skinWidth", &CharacterMotor::skinWidth)
        .field("groundSnapDistance", &CharacterMotor::groundSnapDistance)
        .field("cornerCorrection", &CharacterMotor::cornerCorrection)
        .field("bodyCollider", &CharacterMotor::bodyCollider)
        .operation("resetMotion", &CharacterMotor::resetMotion);

    // abilityPermitted and permitAbility belong to AbilityBase, yet each of the four ability
    // chains names them again, because a chain lists the members for its own component name. A new
    // ability needs both lines too.
    registry.add<HorizontalMovementAbility>("HorizontalMovementAbility")
        .field("abilityPermitted", &AbilityBase::abilityPermitted)
        .field("walkSpeed", &HorizontalMovementAbility::walkSpeed)
        .field("groundAcceleration", &HorizontalMovementAbility::groundAcceleration)
        .field("groundDeceleration", &HorizontalMovementAbility::groundDeceleration)
        .field("airAcceleration", &HorizontalMovementAbility::airAcceleration)
        .field("airDeceleration", &HorizontalMovementAbility::airDeceleration)
        .field("abilitySpeedMultiplier", &HorizontalMovementAbility::abilitySpeedMultiplier)
        .field("crouchSpeedMultiplier", &HorizontalMovementAbility::crouchSpeedMultiplier)
        .field("inputThreshold", &HorizontalMovementAbility::inputThreshold)
        .field("crouchInputThreshold", &HorizontalMovementAbility::crouchInputThreshold)
        .operation("permitAbility", &AbilityBase::permitAbility);

    // Apart from the shared permitAbility no operation is listed, so an event can permit or forbid
    // this ability but not call its other methods.
    registry.add<JumpAbility>("JumpAbility")
        .field("abilityPermitted", &AbilityBase::abilityPermitted)
        .field("numberOfJumps", &JumpAbility::numberOfJumps)
        .field("jumpHeight", &JumpAbility::jumpHeight)
        .field("coyoteTime", &JumpAbility::coyoteTime)
        .field("jumpBufferTime", &JumpAbility::jumpBufferTime)
        .field("jumpCutFactor", &JumpAbility::jumpCutFactor)
        .field("apexSpeedThreshold", &JumpAbility::apexSpeedThreshold)
        .field("apexGravityFactor", &JumpAbility::apexGravityFactor)
        .field("dropThroughTime", &JumpAbility::dropThroughTime)
        .field("dropInputThreshold", &JumpAbility::dropInputThreshold)
        .operation("permitAbility", &AbilityBase::permitAbility);

    // inputThreshold also appears under HorizontalMovementAbility. Each entry points at its own
    // class's member, so tuning one leaves the other alone.
    registry.add<WallClingAbility>("WallClingAbility")
        .field("abilityPermitted", &AbilityBase::abilityPermitted)
        .field("slowFactor", &WallClingAbility::slowFactor)
        .field("inputThreshold", &WallClingAbility::inputThreshold)
        .field("wallJumpForce", &WallClingAbility::wallJumpForce)
        .field("wallJumpInputLock", &WallClingAbility::wallJumpInputLock)
        .operation("permitAbility", &AbilityBase::permitAbility);

    // release is bindable and is also what PlatformerCharacter::die() calls, so it can arrive from
    // an event or from a death.
    registry.add<GripAbility>("GripAbility")
        .field("abilityPermitted", &AbilityBase::abilityPermitted)
        .field("hangOffset", &GripAbility::hangOffset)
        .field("catchDistance", &GripAbility::catchDistance)
        .field("regripDelay", &GripAbility::regripDelay)
        .field("dropWithDown", &GripAbility::dropWithDown)
        .field("dropInputThreshold", &GripAbility::dropInputThreshold)
        .operation("permitAbility", &AbilityBase::permitAbility)
        .operation("release", &GripAbility::release)
        .operation("startGliding", &GripAbility::startGliding);

    // Has nothing to author, but still needs its entry to be known to the registry by name.
    registry.add<GripPoint>("GripPoint");

    // LevelManager calls kill when the feet drop below fallDeathHeight, and respawnAt calls
    // resetHealthToMaxHealth at every placement, including the one at level start.
    registry.add<CharacterHealth>("CharacterHealth")
        .field("maximumHealth", &CharacterHealth::maximumHealth)
        .field("initialHealth", &CharacterHealth::initialHealth)
        .operation("kill", &CharacterHealth::kill)
        .operation("resetHealthToMaxHealth", &CharacterHealth::resetHealthToMaxHealth)
        .operation("makeInvulnerable", &CharacterHealth::makeInvulnerable);

    // Fields only: no method of this component can be bound to an event.
    registry.add<DamageOnTouch>("DamageOnTouch")
        .field("damageCaused", &DamageOnTouch::damageCaused)
        .field("invincibilityDuration", &DamageOnTouch::invincibilityDuration)
        .field("flickerDuration", &DamageOnTouch::flickerDuration)
        .field("knockbackForce", &DamageOnTouch::knockbackForce)
        .field("targetLayerMask", &DamageOnTouch::targetLayerMask);

    // LevelManager reads facing when it respawns the character here; before any checkpoint is set
    // it uses the character's initialFacing.
    registry.add<RespawnPoint>("RespawnPoint")
        .field("reached", &RespawnPoint::reached)
        .field("facing", &RespawnPoint::facing);

    // respawnPlayer acts at once and does not ask whether the character is dead, so an event bound
    // to it also moves a living character back to the checkpoint.
    registry.add<LevelManager>("LevelManager")
        .field("player", &LevelManager::player)
        .field("startPoint", &LevelManager::startPoint)
        .field("respawnDelay", &LevelManager::respawnDelay)
        .field("fallDeathHeight", &LevelManager::fallDeathHeight)
        .operation("respawnPlayer", &LevelManager::respawnPlayer);

    // wayPoints is the one entry marked required, since the platform has nowhere to go without it.
    // At the default speed of 2 and waitTime of 0.5, a leg of 3 units takes about 1.5 seconds plus
    // the half-second wait.
    registry.add<MovingPlatform>("MovingPlatform")
        .requiredField("wayPoints", &MovingPlatform::wayPoints)
        .field("speed", &MovingPlatform::speed)
        .field("waitTime", &MovingPlatform::waitTime)
        .field("cycle", &MovingPlatform::cycle)
        .field("moving", &MovingPlatform::moving)
        .operation("setMoving", &MovingPlatform::setMoving);

    // Both poles are required, while gripPoint may be left out.
    registry.add<ZiplineRig>("ZiplineRig")
        .requiredField("firstPole", &ZiplineRig::firstPole)
        .requiredField("secondPole", &ZiplineRig::secondPole)
        .field("gripPoint", &ZiplineRig::gripPoint);

    registry.add<SurfaceForceZone>("SurfaceForceZone")
        .requiredField("addedForce", &SurfaceForceZone::addedForce);

    // targetScene is a plain string in C++; sceneField tells the registry that the text names a
    // scene. Left empty, goToTargetScene logs a line and stays in the scene.
    registry.add<LevelExit>("LevelExit")
        .sceneField("targetScene", &LevelExit::targetScene)
        .field("activateOnTouch", &LevelExit::activateOnTouch)
        .field("onExit", &LevelExit::onExit)
        .operation("goToTargetScene", &LevelExit::goToTargetScene);

    // loadScene takes the scene name as its argument, hence sceneOperation where the other methods
    // use operation.
    registry.add<LevelLoader>("LevelLoader")
        .field("fadeOutDuration", &LevelLoader::fadeOutDuration)
        .field("fadeInDuration", &LevelLoader::fadeInDuration)
        .field("saveBeforeLoading", &LevelLoader::saveBeforeLoading)
        .sceneOperation("loadScene", &LevelLoader::loadScene);

    // These three operation names start with a capital, unlike the rest of the kit. Scene data has
    // to spell them the same way.
    registry.add<InLevelMenu>("InLevelMenu")
        .field("panel", &InLevelMenu::panel)
        .field("onClose", &InLevelMenu::onClose)
        .operation("Open", &InLevelMenu::Open)
        .operation("Close", &InLevelMenu::Close)
        .operation("Toggle", &InLevelMenu::Toggle);

    // Operations only, with no authored fields.
    registry.add<GameFlowManager>("GameFlowManager")
        .operation("nextLevel", &GameFlowManager::nextLevel)
        .operation("togglePause", &GameFlowManager::togglePause)
        .operation("pause", &GameFlowManager::pause)
        .operation("unpause", &GameFlowManager::unpause);
}

}  // namespace tenacts
