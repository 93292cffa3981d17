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
    Color color() const { return color_; }
    void setColor(Color color) { update(color_, color); }
    /// World units (not scaled by the transform): fully clear within this distance of the object.
    float radius() const { return radius_; }
    void setRadius(float radius) { update(radius_, radius); }
    /// World units past `radius` over which the clear area fades into the darkness.
    float softness() const { return softness_; }
    void setSoftness(float softness) { update(softness_, softness); }

    Color tint() const override { return color_; }
    void setTint(Color c) override { setColor(c); }

    void emit(CommandWriter& out) const override;

private:
    Color color_{0.0f, 0.0f, 0.0f, 0.94f};
    float radius_ = 3.0f;
    float softness_ = 1.0f;
};

}  // namespace tenacts
