// SPDX-License-Identifier: MIT
#include "objects/TrampolineScript.h"

#include "feedback/AudioSystem.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/JumpAbility.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Guides.h"
#include "platform/tween/TweenAnimation.h"

namespace tenacts {

void TrampolineScript::onTriggerEnter(Collider2D& other) {
    if (!other.gameObject().compareTag("Player")) return;
    Jump(other.gameObject());
}

void TrampolineScript::Jump(GameObject& object) {
    if (TweenAnimation* anim = JumpAnim.get()) anim->restart();
    startRoutine(jumpAfter(Ref<GameObject>(object)));
}

Routine TrampolineScript::jumpAfter(Ref<GameObject> object) {
    co_await WaitSeconds{JumpDelay};
    GameObject* target = object.get();
    if (!target) co_return;
    if (auto* body = target->getComponent<Rigidbody2D>()) body->setVelocity({0.0f, 0.0f});
    // Straight up in world space whatever the trampoline's turn; the motor clamps it to its limits.
    if (auto* motor = target->getComponent<CharacterMotor>()) motor->setForce({0.0f, JumpForce * FixeForce});
    // One jump from here on: the kit refills to numberOfJumps on landing and respawn, and nothing raises it.
    if (auto* jump = target->getComponent<JumpAbility>()) {
        jump->numberOfJumps = 1;
        jump->setNumberOfJumpsLeft(1);
    }
    if (AudioSystem* sounds = AudioSystem::init.get()) sounds->PlaySound("Bounce");
}

void TrampolineScript::onDrawGuides(Guides& guides) {
    guides.color = Color(1.0f, 0.92156863f, 0.015686275f, 1.0f);
    const Vec3 above{0.0f, JumpForce * JumpForce * GizmoForceMultiplayer, 0.0f};
    guides.drawSphere(transform().position() + above, 1.0f);
}

}  // namespace tenacts
