// SPDX-License-Identifier: MIT
#include "objects/ArrowShooterScript.h"

#include "objects/MovingObjectsShooter.h"
#include "platform/engine/Color.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Guides.h"

namespace tenacts {

namespace {

/// World units: the sight ray reaches anything in a level.
constexpr float kSightLength = 999.0f;

}  // namespace

void ArrowShooterScript::onTriggerEnter(Collider2D& other) {
    if (!other.gameObject().compareTag("Player")) return;
    Target = other.transform();
    Aiming = true;
}

void ArrowShooterScript::onTriggerExit(Collider2D& other) {
    if (other.gameObject().compareTag("Player")) Aiming = false;
}

void ArrowShooterScript::KillPlayer() {
    if (MovingObjectsShooter* shooter = MOS.get()) shooter->Shoot();
}

void ArrowShooterScript::turnToward(const Transform& target) {
    // The wanted vector is as long as the distance, so a far player is turned toward slowly.
    const Vec3 wanted = target.position() - transform().position();
    const Vec3 next = Vec3::moveTowards(transform().up(), wanted, MovementSmooth * Time::deltaTime());
    // Standing on the turret's own point gives no direction to face.
    if (next.lengthSquared() > 0.0f) transform().setUp(next);
}

void ArrowShooterScript::onUpdate() {
    if (!Aiming) {
        Timer = 0.0f;
        return;
    }
    const Transform* target = Target.get();
    if (!target) return;
    turnToward(*target);

    const Vec2 origin = transform().position().xy();
    const Vec2 toTarget = target->position().xy() - origin;
    hit = Physics2D::raycast(origin, toTarget, kSightLength, Mask);
    if (Guides::debugEnabled()) {
        const Vec3 from = transform().position();
        Guides::debugLine(from, from + Vec3(toTarget.normalized()) * hit.distance, Color::red());
    }
    // Nothing at all in the way or behind: the count waits where it is.
    if (!hit) return;

    if (hit.collider->gameObject().compareTag("Player") && hit.distance < _ShootingDistance) {
        if (Timer < ShootDelay) {
            Timer += Time::deltaTime();
        } else if (MovingObjectsShooter* shooter = MOS.get()) {
            shooter->Shoot();
        }
        Log::write("Hit");
        return;
    }
    Timer = 0.0f;
}

}  // namespace tenacts
