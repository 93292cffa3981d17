// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vec2.h"
#include "platform/engine/Vec3.h"
#include "platform/render/DrawList.h"

namespace tenacts {

/// The orthographic view of the world: centred on its own transform's x and y, showing `viewHeight`
/// world units from the bottom to the top of the window. It can follow a target smoothly, looking
/// ahead of it and staying inside bounds. Its own rotation is not applied.
class Camera : public Component {
public:
    /// World units from the bottom to the top edge of the window.
    float viewHeight = 10.0f;
    Color background{0.08f, 0.09f, 0.12f, 1.0f};

    /// What to follow (usually the character); none leaves the camera where it is.
    Ref<Transform> target;
    /// World units added to the target's position.
    Vec2 followOffset;
    /// Seconds of game time for the camera to close about two thirds of its distance to the target;
    /// 0 locks it on.
    float damping = 0.15f;
    /// World units the view leads the target in its direction of horizontal travel.
    float lookAhead = 0.0f;
    /// Seconds for the lead to swing over after a change of direction.
    float lookAheadDamping = 0.5f;
    /// World units the view drops below the target while it falls faster than `lookDownSpeed`, so that
    /// what it will land on is on screen before it gets there; 0 keeps the view level.
    float lookDown = 0.0f;
    /// World units per second of falling before the view starts to drop.
    float lookDownSpeed = 6.0f;
    /// Seconds for the drop to set in and to come back after landing.
    float lookDownDamping = 0.25f;
    /// Keeps the whole view inside boundsMin..boundsMax (world units); a view larger than the bounds
    /// is centred on them.
    bool useBounds = false;
    Vec2 boundsMin{-50.0f, -50.0f};
    Vec2 boundsMax{50.0f, 50.0f};
    /// Window pixels; the front end keeps it current (its aspect decides the view's width).
    Vec2 viewport{1280.0f, 720.0f};
    /// Jump straight to the target on the first frame instead of gliding in from the scene's origin.
    bool snapOnStart = true;

    /// The first enabled camera on an active object, or null.
    static Camera* main();

    ~Camera() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onLateUpdate() override;

    /// Puts the camera on its goal at once (after a respawn, a scene start).
    void snapToTarget();
    /// World units: the view's centre this frame, where parallax layers measure their scroll from.
    Vec2 center() const { return transform().position().xy(); }
    /// World units: the half width and half height of the view for this viewport's aspect.
    Vec2 halfExtents() const;
    /// The view for the camera's own viewport, or for another window size in pixels.
    CameraView view() const { return view(viewport); }
    /// Inline: made once a frame straight into the draw list, without a copy through the stack.
    CameraView view(Vec2 windowPixels) const {
        return {transform().position().xy(), viewHeight, windowPixels, background};
    }
    /// World units to window pixels (origin top-left, y down), and back (z 0).
    Vec2 worldToScreen(Vec3 world, Vec2 windowPixels) const {
        return view(windowPixels).worldToScreen(world.xy());
    }
    Vec3 screenToWorld(Vec2 screen, Vec2 windowPixels) const {
        return view(windowPixels).screenToWorld(screen);
    }

private:
    /// Where the camera wants to be this frame, after look-ahead and bounds.
    Vec2 goal() const;
    Vec2 clampToBounds(Vec2 center) const;
    void moveTo(Vec2 center);

    Vec2 lastTargetPosition_;
    bool hasLastTarget_ = false;
    /// World units, the current horizontal lead.
    float lead_ = 0.0f;
    /// World units, the current drop below the target (0 or negative).
    float drop_ = 0.0f;
};

}  // namespace tenacts
