// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

namespace tenacts {

class Collider2D;

/// Queries on the running engine's physics world (created on first use). They see colliders as the last
/// physics step left them, plus those enabled since; call them outside physics callbacks only (messages
/// are delivered after the step, so every component moment qualifies).
class Physics2D {
public:
    /// Solid colliders only (triggers ignored); colliders containing the origin are skipped; direction
    /// normalised inside (a zero direction hits nothing); `distance` in world units along it.
    static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance,
                                LayerMask mask = LayerMask::all());
    /// Every hit of that ray, nearest first.
    static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                LayerMask mask = LayerMask::all());
    /// A collider containing the world point, or null. Ties in these queries go to the oldest collider.
    static Collider2D* overlapPoint(Vec2 p, LayerMask mask = LayerMask::all(), bool includeTriggers = false);
    /// A collider overlapping the circle (world units), or null.
    static Collider2D* overlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::all(),
                                     bool includeTriggers = false);
    /// A collider overlapping the box (centre and full size in world units, turned by degrees), or null.
    static Collider2D* overlapBox(Vec2 center, Vec2 size, float angleDegrees,
                                  LayerMask mask = LayerMask::all(), bool includeTriggers = false);
    /// Every collider overlapping the circle, oldest first.
    static std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius,
                                                     LayerMask mask = LayerMask::all(),
                                                     bool includeTriggers = false);
    /// Every collider overlapping the box, oldest first.
    static std::vector<Collider2D*> overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                                  LayerMask mask = LayerMask::all(),
                                                  bool includeTriggers = false);
    /// Units per second², default (0, -9.81).
    static Vec2 gravity();
    /// Units per second²; wakes every body.
    static void setGravity(Vec2 g);
};

}  // namespace tenacts
