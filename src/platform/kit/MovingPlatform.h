// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentLink.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vec2.h"

namespace tenacts {

class Rigidbody2D;

/// How a MovingPlatform goes on after its last way point.
enum class PathCycle { BackAndForth, Loop, OnlyOnce };

/// A platform that travels along way points at a steady speed, waiting at each. It moves as a kinematic
/// body, one physics step at a time (it adds a Rigidbody2D when it has none), so its collider and its
/// transform always agree when the character's motor looks at it; whatever stands on it is carried.
class MovingPlatform : public Component {
public:
    /// Authored: way points, world units relative to the platform's position on its first frame; it
    /// starts at the first. Fewer than two: it stays put.
    std::vector<Vec2> wayPoints;
    /// units per second
    float speed = 2.0f;
    /// seconds spent at each way point
    float waitTime = 0.5f;
    PathCycle cycle = PathCycle::BackAndForth;
    /// Authored: moving from the first frame (off: it waits for setMoving(true)).
    bool moving = true;

    void setMoving(bool on) { moving = on; }
    /// world units per second: the velocity of the last physics step
    Vec2 velocity() const { return velocity_; }
    size_t targetIndex() const { return target_; }

    void onCreate() override;
    void onStart() override;

private:
    Routine drive();
    void advanceTarget();
    void place(Vec2 position);

    Vec2 origin_;
    Vec2 position_;
    Vec2 velocity_;
    size_t target_ = 0;
    int direction_ = 1;
    float waited_ = 0.0f;
    bool finished_ = false;
    ComponentLink<Rigidbody2D> body_;  // moved every physics step
};

}  // namespace tenacts
