// SPDX-License-Identifier: MIT
#include "abilities/BoxSupport.h"

#include "abilities/WallCliningSupport.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace tenacts {

// Keeps a box from sliding by switching its parent body between two sets of constraints. Start
// saves the authored set, the trigger callbacks remember who is inside, and each update picks
// FreezeAll or the saved set from CollideWithStopper.
void BoxSupport::onStart() {
    const Transform* parent = transform().parent();
    rb = parent ? parent->gameObject().getComponent<Rigidbody2D>() : nullptr;
    if (const Rigidbody2D* body = rb.get()) initConstraint = body->constraints;
}

void BoxSupport::onTriggerEnter(Collider2D& other) {
    if (!other.gameObject().compareTag("Player")) return;
    Player = other.gameObject();
    clinging_ = other.gameObject().getComponent<WallCliningSupport>();
}

void BoxSupport::onTriggerExit(Collider2D& other) {
    if (!other.gameObject().compareTag("Player")) return;
    Player = nullptr;
    clinging_ = nullptr;
    // Restored at once rather than on the next update, which would decide the same now that Player
    // is null.
    if (Rigidbody2D* body = rb.get()) body->constraints = initConstraint;
}

void BoxSupport::onUpdate() {
    Rigidbody2D* body = rb.get();
    if (!body) return;
    const WallCliningSupport* hang = Player ? clinging_.get() : nullptr;
    if (hang && hang->CollideWithStopper) {
        if (body->constraints != Constraints2D::FreezeAll) body->constraints = Constraints2D::FreezeAll;
        return;
    }
    // Constraints set elsewhere on this body last only until the next update.
    if (body->constraints != initConstraint) body->constraints = initConstraint;
}

}  // namespace tenacts
