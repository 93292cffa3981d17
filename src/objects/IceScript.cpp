// SPDX-License-Identifier: MIT
#include "objects/IceScript.h"

#include "platform/kit/PlatformerCharacter.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/MeshRenderer.h"

namespace tenacts {

void IceScript::onStart() {
    if (const Transform* pivot = ScalePivote.get()) initScale = pivot->localScale();
    // Only now: a reset before the first frame would restore a scale that was never recorded.
    started_ = true;
    PlatformerCharacter::revivedEvent.add(*this, &IceScript::ResetScale);
}

// Shown again after being hidden: listen again, or the ice would stay melted after the next death.
void IceScript::onEnable() {
    if (!started_) return;
    PlatformerCharacter::revivedEvent.remove(*this, &IceScript::ResetScale);
    PlatformerCharacter::revivedEvent.add(*this, &IceScript::ResetScale);
}

void IceScript::onDisable() {
    PlatformerCharacter::revivedEvent.remove(*this, &IceScript::ResetScale);
}

void IceScript::onDestroy() {
    PlatformerCharacter::revivedEvent.remove(*this, &IceScript::ResetScale);
}

void IceScript::onTriggerStay(Collider2D& other) {
    if (!other.gameObject().compareTag("Player")) return;
    Transform* pivot = ScalePivote.get();
    if (!pivot) return;
    Vec3 scale = pivot->localScale();
    if (scale.y > 0.0f) {
        // The last bite may leave the height below 0; the block goes on the next step.
        scale.y -= _MeltingSpeed;
        pivot->setLocalScale(scale);
        return;
    }
    if (MeshRenderer* render = Render.get()) render->setEnabled(false);
    if (Collider2D* coll = Coll.get()) coll->setEnabled(false);
}

void IceScript::ResetScale() {
    if (Transform* pivot = ScalePivote.get()) pivot->setLocalScale(initScale);
    if (MeshRenderer* render = Render.get()) render->setEnabled(true);
    if (Collider2D* coll = Coll.get()) coll->setEnabled(true);
}

}  // namespace tenacts
