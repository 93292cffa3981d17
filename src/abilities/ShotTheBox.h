// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/kit/AbilityBase.h"
#include "platform/physics/LayerMask.h"

namespace tenacts {

class CharacterMotor;
class Collider2D;
class SlideOnMovingPlatform;

/// On the character: holding down while standing on a box (tag "Box") drives the box sideways, away
/// from the side of its centre the character stands on, on every such frame. A box its conveyor is
/// moving is left alone. "kick" sounds at most every 0.8 s.
class ShotTheBox : public AbilityBase {
public:
    ShotTheBox();

    /// The motor on this object, taken on the first frame: whether the character stands on something.
    Ref<CharacterMotor> Control;
    /// Layers the one-unit ray down from the character can hit.
    LayerMask Filter;
    /// newtons: the sideways force added to the box on each frame
    float ShootingForce;

    void onStart() override;
    void onUpdate() override;

private:
    Routine AudioCoolDown();

    /// The "kick" sound is resting.
    bool CoolDown = false;
    /// The box collider hit last and its conveyor rider (or null), so that holding down on the same
    /// box looks nothing up again.
    Ref<Collider2D> lastBox_;
    Ref<SlideOnMovingPlatform> lastSlide_;
};

}  // namespace tenacts
