// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"

namespace tenacts {

/// A zipline: two poles and a grip point between them that the character's GripAbility can hang from.
/// Something else (the game's zipline assist) slides the grip point along the line; the rig holds the
/// pieces together and, when its object has a LineRenderer, keeps that line drawn from pole to pole.
/// Without an authored grip point it makes one at the middle of the line.
class ZiplineRig : public Component {
public:
    /// Authored: the two ends of the line.
    Ref<Transform> firstPole;
    Ref<Transform> secondPole;
    /// Authored, optional: the grip point object (it gets a GripPoint component if it has none).
    Ref<Transform> gripPoint;

    /// world units: the poles' positions (the origin for a missing pole)
    Vec2 firstPolePosition() const;
    Vec2 secondPolePosition() const;
    /// world units: the point of the line at `x` (clamped between the poles); the first pole when the
    /// poles share their x (a vertical line has no slope)
    Vec2 pointOnLine(float x) const;

    void onCreate() override;
    void onLateUpdate() override;
};

}  // namespace tenacts
