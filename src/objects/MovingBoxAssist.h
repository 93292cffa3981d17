// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

class SlideOnMovingPlatform;

/// On a piece that rides boxes (not the character: its motor already goes along with what it stands
/// on): while its trigger touches a box that a conveyor slides, it moves along at the box's pace.
class MovingBoxAssist : public Component {
public:
    void onTriggerStay(Collider2D& other) override;

private:
    /// The box collider touched last and its conveyor rider (or null), so that riding one box looks
    /// nothing up again.
    Ref<Collider2D> box_;
    Ref<SlideOnMovingPlatform> slide_;
};

}  // namespace tenacts
