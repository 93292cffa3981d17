// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

class Rigidbody2D;
class WallCliningSupport;

/// On a child of a box, with a trigger: while the character inside the trigger hangs at a corner, the
/// box's body is frozen in place, so that the box it may be hanging beside cannot slide away; otherwise
/// the body keeps the constraints it was authored with.
class BoxSupport : public Component {
public:
    /// The character's object while it is inside the trigger, else none.
    Ref<GameObject> Player;

    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;

private:
    /// The box's body, on the parent object.
    Ref<Rigidbody2D> rb;
    /// Constraints2D flags as authored.
    int initConstraint = 0;
    /// The character's wall-cling support, found when it enters.
    Ref<WallCliningSupport> clinging_;
};

}  // namespace tenacts
