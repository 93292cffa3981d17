// SPDX-License-Identifier: MIT
#include "objects/GlassScript.h"

#include "feedback/AudioSystem.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/MeshRenderer.h"

namespace tenacts {

void GlassScript::onStart() {
    started_ = true;
    PlatformerCharacter::revivedEvent.add(*this, &GlassScript::revived);
}

// Shown again after being hidden: listen again, or the pane would stay broken after the next death.
void GlassScript::onEnable() {
    if (!started_) return;
    PlatformerCharacter::revivedEvent.remove(*this, &GlassScript::revived);
    PlatformerCharacter::revivedEvent.add(*this, &GlassScript::revived);
}

void GlassScript::onDisable() {
    PlatformerCharacter::revivedEvent.remove(*this, &GlassScript::revived);
}

void GlassScript::onDestroy() {
    PlatformerCharacter::revivedEvent.remove(*this, &GlassScript::revived);
}

void GlassScript::HitGlass() {
    // The character keeps crouching in the pane's trigger for several physics steps, and each one asks
    // again; one pane shatters once, with one sound.
    if (state_ == State::Broken) return;
    state_ = State::Broken;
    if (Collider2D* collider = Collider.get()) collider->setEnabled(false);
    if (MeshRenderer* render = Render.get()) render->setEnabled(false);
    if (GameObject* particles = Particles.get()) particles->setActive(true);
    if (AudioSystem* sounds = AudioSystem::init.get()) sounds->PlaySound("glass");
}

void GlassScript::revived() {
    if (CantRevive) return;
    state_ = State::Whole;
    if (Collider2D* collider = Collider.get()) collider->setEnabled(true);
    if (MeshRenderer* render = Render.get()) render->setEnabled(true);
    if (GameObject* particles = Particles.get()) particles->setActive(false);
}

}  // namespace tenacts
