// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/scenes/AuthoredEvent.h"

namespace tenacts {

class LevelValues;
class LineRenderer;

/// A scripted charge: from its first frame a spark burns along a fuse drawn through way points, then the
/// charge explodes and the game leaves for the hub map. It runs once per activation of its first frame and
/// takes no notice of the character's deaths.
class TntScript : public Component {
public:
    /// The fuse's points in order; the spark starts on the last and burns toward the first. At least one.
    std::vector<Ref<Transform>> WayPoints;
    /// The burning spark that travels along the fuse.
    Ref<Transform> Sparkle;
    /// World units per second of scaled game time.
    float Speed = 5.0f;
    /// The drawn fuse.
    Ref<LineRenderer> LR;
    /// Raised when the charge explodes.
    AuthoredEvent ExplosionEvent;
    /// The level's values; its GoMap leaves for the hub map.
    Ref<LevelValues> ls;
    /// Hidden until the explosion.
    Ref<GameObject> ExplosionEffect;

    void onStart() override;

private:
    Routine burn();
    /// Lays the fuse from way point 0 through the points not yet reached; the last point is the spark's.
    void drawFuse();

    /// Fuse points still to burn.
    int Steps = 0;
    /// World units from the spark to its current target.
    float Dist = 99.0f;
    Ref<Transform> TargetPoint;
};

}  // namespace tenacts
