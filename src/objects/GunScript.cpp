// SPDX-License-Identifier: MIT
#include "objects/GunScript.h"

#include "platform/engine/Time.h"
#include "platform/engine/Vec3.h"
#include "platform/physics/Collider2D.h"

namespace tenacts {

namespace {

/// world units: beyond this the barrel stops following
constexpr float kReach = 15.0f;
/// the most the barrel's up vector moves toward the wanted direction, per second (vector length)
constexpr float kAimRate = 100.0f;

}  // namespace

GunScript::GunScript() : RtoationSpeed(10.0f) {}

void GunScript::onUpdate() {
    const Transform* target = Target.get();
    if (!target) return;
    Transform* barrel = Canon.get();
    if (Enter) {
        if (barrel) barrel->rotate({0.0f, 0.0f, RtoationSpeed * Time::deltaTime()});
        return;
    }
    const Vec3 from = transform().position();
    Dist = Vec3::distance(from, target->position());
    if (Dist > kReach) {
        Target = nullptr;
        return;
    }
    if (!barrel) return;
    const Vec3 to = target->position();
    const Vec3 wanted{to.x - from.x, to.y - from.y, 0.0f};
    // Only the direction counts; a zero vector (the character on the cannon's centre) leaves the barrel.
    barrel->setUp(Vec3::moveTowards(barrel->up(), wanted, kAimRate * Time::deltaTime()));
}

void GunScript::follow(Collider2D& other) {
    if (Enter || !other.gameObject().compareTag("Player")) return;
    Target = other.gameObject().transform();
}

void GunScript::onTriggerEnter(Collider2D& other) {
    follow(other);
}

void GunScript::onTriggerStay(Collider2D& other) {
    follow(other);
}

void GunScript::onTriggerExit(Collider2D& other) {
    if (Enter || !other.gameObject().compareTag("Player")) return;
    Target = nullptr;
}

}  // namespace tenacts
