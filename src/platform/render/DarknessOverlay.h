// SPDX-License-Identifier: MIT
#pragma once

#include "platform/render/Renderer.h"

namespace tenacts {

/// A dark veil over the whole view except a round clear area about its object (a dark section of a
/// level: whatever moves it keeps it on the character, who still sees around them). Drawn with the
/// world at its depth and sorting order, so the interface stays above it.
class DarknessOverlay : public Renderer {
public:
    /// The darkness; its alpha is how dark (1 hides the world outside the clear area).
    Color color{0.0f, 0.0f, 0.0f, 0.94f};
    /// World units (not scaled by the transform): fully clear within this distance of the object.
    float radius = 3.0f;
    /// World units past `radius` over which the clear area fades into the darkness.
    float softness = 1.0f;

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }

    void emit(CommandWriter& out) const override;
};

}  // namespace tenacts
