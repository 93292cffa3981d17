// SPDX-License-Identifier: MIT
#include "objects/MovingBoxAssist.h"

#include "objects/SlideOnMovingPlatform.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"

namespace tenacts {

void MovingBoxAssist::onTriggerStay(Collider2D& other) {
    if (!other.gameObject().compareTag("Box")) return;
    if (box_.get() != &other) {
        box_ = other;
        slide_ = other.gameObject().getComponent<SlideOnMovingPlatform>();
    }
    const SlideOnMovingPlatform* slide = slide_.get();
    if (!slide) return;
    // Moving is zero while the belt cannot shift the box, so the piece then rests too; at (2, 0) a
    // step of 0.02 s moves it 0.04 units.
    transform().translate(Vec3{slide->Moving * Time::deltaTime()});
}

}  // namespace tenacts
