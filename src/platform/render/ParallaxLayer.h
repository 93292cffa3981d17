// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

namespace tenacts {

/// Scenery that scrolls slower than the level, so a background reads as far away. The main camera
/// moves every enabled layer right after it moves itself, so layers never lag the view by a frame.
/// As the camera travels, a layer travels `factor` of that distance with it (0 is part of the level,
/// 1 is fixed to the view). Across, a layer stands at its authored place when the camera is centred on
/// it, so scenery spread along a level is met all along it; up and down, it stands at its authored
/// height when the camera's centre is at `anchorY`.
class ParallaxLayer : public Component {
public:
    /// Share of the camera's travel the layer follows, per axis (0 to 1).
    Vec2 factor{0.5f, 0.5f};
    /// World units: the camera height at which the layer stands at its authored height.
    float anchorY = 0.0f;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    /// Places every enabled layer for a camera centred on `cameraCenter` (world units). Called by the
    /// camera after it moves; does nothing while the camera stands still and no layer came or went.
    static void followAll(Vec2 cameraCenter);

private:
    void follow(Vec2 cameraCenter);

    /// World units: the local position the layer was authored at.
    Vec2 home_;
    struct Layers {
        std::vector<ParallaxLayer*> enabled;
        /// Where the layers were last placed for; unset after a layer is enabled.
        Vec2 placedFor;
        bool placed = false;
    };
    static Layers& layers();
};

}  // namespace tenacts
