// SPDX-License-Identifier: MIT
#include "platform/kit/MovingPlatform.h"

#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"

namespace tenacts {

void MovingPlatform::onCreate() {
    Rigidbody2D* body = getComponent<Rigidbody2D>();
    if (!body) {
        body = &gameObject().addComponent<Rigidbody2D>();
    }
    if (body->bodyType != BodyType::Kinematic) body->setBodyType(BodyType::Kinematic);
}

void MovingPlatform::onStart() {
    // The same points in a buffer of their own made now: the platforms of a scene start one after the
    // other, so their buffers lie together and each step reads them in order, not a scattered line each.
    wayPoints = std::vector<Vec2>(wayPoints.begin(), wayPoints.end());
    origin_ = transform().position().xy();
    position_ = origin_ + (wayPoints.empty() ? Vec2{} : wayPoints.front());
    target_ = wayPoints.size() > 1 ? 1 : 0;
    if (!wayPoints.empty()) transform().setPosition({position_.x, position_.y, transform().position().z});
    startRoutine(drive());
}

void MovingPlatform::place(Vec2 position) {
    if (Rigidbody2D* body = body_.on(gameObject())) {
        body->movePosition(position);
    } else {
        transform().setPosition({position.x, position.y, transform().position().z});
    }
}

void MovingPlatform::advanceTarget() {
    const size_t count = wayPoints.size();
    switch (cycle) {
        case PathCycle::Loop:
            target_ = (target_ + 1) % count;
            break;
        case PathCycle::OnlyOnce:
            if (target_ + 1 < count) {
                ++target_;
            } else {
                finished_ = true;
            }
            break;
        case PathCycle::BackAndForth:
            if ((direction_ > 0 && target_ + 1 >= count) || (direction_ < 0 && target_ == 0))
                direction_ = -direction_;
            target_ = direction_ > 0 ? target_ + 1 : target_ - 1;
            break;
    }
}

Routine MovingPlatform::drive() {
    // Each physics step: where to be at the end of the next one. The body gets there during that step
    // and the transform follows it, so collider and transform never disagree between steps.
    for (;;) {
        co_await NextPhysicsStep{};
        const float dt = Time::fixedDeltaTime();
        velocity_ = {};
        if (!moving || finished_ || wayPoints.size() < 2 || !isActiveAndEnabled()) continue;
        if (waited_ > 0.0f) {
            waited_ -= dt;
            continue;
        }
        const Vec2 goal = origin_ + wayPoints[target_];
        const Vec2 toGoal = goal - position_;
        const float step = speed * dt;
        const float distance = toGoal.length();
        Vec2 next = goal;
        if (distance > step) next = position_ + toGoal * (step / distance);
        velocity_ = (next - position_) / dt;
        position_ = next;
        place(position_);
        if (next == goal) {
            waited_ = waitTime;
            advanceTarget();
        }
    }
}

}  // namespace tenacts
