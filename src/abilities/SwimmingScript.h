// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/Quat.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vec2.h"
#include "platform/kit/AbilityBase.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

namespace tenacts {

class BoxCollider2D;
class CharacterHealth;
class HorizontalMovementAbility;
class Transform;
class WallCliningSupport;

/// Turns the character into a swimmer inside "Water": no gravity but a steady lift, the walking
/// ability stopped, horizontal input turning the swimming model and vertical input stepping along its
/// heading, and a breath that runs out (the character dies) unless "Oxygen" refills it.
class SwimmingScript : public AbilityBase {
public:
    /// The latest instance; callers reach swimming through it.
    static inline Ref<SwimmingScript> init;

    /// True while the swimming rules are in force.
    bool isSwimming = false;
    /// Authored: units per second added to the motor's vertical speed every swimming frame.
    float waterAntigravityForce = 10.0f;
    /// This frame's vertical input, zeroed when a wall is too close.
    float ForwardSwimming = 0.0f;
    /// This frame's horizontal input.
    float _horizontalMovement = 0.0f;
    /// Authored: world units of one swim step, taken once per frame whatever the input's size.
    float _forwardSwimmingForce = 0.1f;
    /// Authored: the character's normal visual.
    Ref<Transform> MainModel;
    /// Authored: the visual while swimming; its up vector is the heading and the rays' origin.
    Ref<Transform> swimmingModel;
    /// Authored: turned to the facing side when swimming starts.
    Ref<Transform> Naster;
    /// Authored: degrees per second at full horizontal input.
    float RotatingSpeed = 0.0f;
    /// Authored: units per second, the motor's maximum velocity while swimming.
    Vec2 swimmingMaxVelocity;
    /// Authored: the character's body collider, made small while swimming.
    Ref<BoxCollider2D> initCollider;
    /// Authored: factor of the push out of the water.
    float GetOutOfWaterForce = 20.0f;
    /// Authored: the breath display, shown only while swimming.
    Ref<GameObject> HealthHolder;
    /// Authored: full breath.
    int HealthMax = 10;
    /// Authored: the breath units of the display, in order.
    std::vector<Ref<GameObject>> healthPoints;
    /// Authored: breath lost per second.
    float healthDecrease = 0.7f;
    /// Authored: the layers the swimming rays test.
    LayerMask _raysBelowLayerMaskPlatforms;

    void StartSwimming();
    void EndSwimming();
    /// Deals the damage that ends a character out of breath.
    void KillPlayer();

    /// Current breath (0 to HealthMax).
    float breath() const { return health; }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerStay(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;

private:
    friend class TakeDamageTo;

    void swimmingFrame();
    void dryFrame();
    void ForwardSwimmingRay();
    void ShowHealth();
    void ResetValues();
    Routine ChheckSwimming();
    Routine PushUp();
    Routine LateResetValues();
    void ondead();
    /// For the watchdog and the relay: ends swimming and leaves the character dry even when it is still
    /// diving in.
    void endSwimmingFully();
    /// The normal visual back in place of the swimmer, the swimmer turned back as authored.
    void showDryModel();

    Ref<CharacterMotor> Control;
    Ref<PlatformerCharacter> character;
    Ref<HorizontalMovementAbility> HorizontalMove;
    Ref<WallCliningSupport> clinningsupport;
    Ref<CharacterHealth> myhealth;
    float initGravity = 0.0f;
    Quat initSwimmerRotation;
    float horizontalMovementSpeed = 1.0f;
    Vec2 OriginalMaxVelocity;
    bool StillSwimming = false;
    float health = 10.0f;
    float initFallMultiplier = 1.0f;
    float initAscentMultiplier = 1.0f;
    RaycastHit2D hit;
    RaycastHit2D hit2;
    RaycastHit2D hit3;
    float SwimmingTime = 0.0f;
    bool isdead = false;
    float DeepingTime = 0.35f;
    float swimmingChktime = 0.0f;
    /// Units shown last frame, so the display is touched only when it changes.
    int shownUnits_ = -1;
};

}  // namespace tenacts
