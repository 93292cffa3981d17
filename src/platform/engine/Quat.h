// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Vec3.h"

namespace tenacts {

/// A rotation as a unit quaternion. Euler angles are in degrees and apply z first, then x, then y;
/// read back, each angle lies in 0 (inclusive) up to 360 (exclusive).
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {}; }
    /// The rotation by the given Euler angles in degrees.
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    /// A rotation about the play plane's normal (z), in degrees; the usual rotation of a 2D piece.
    static Quat fromZ(float zDeg) { return euler(0.0f, 0.0f, zDeg); }
    /// The rotation of `degrees` about `axis` (need not be normalised).
    static Quat angleAxis(float degrees, Vec3 axis);
    /// The shortest rotation that turns direction `from` into direction `to`.
    static Quat fromToRotation(Vec3 from, Vec3 to);
    /// Spherical interpolation, t clamped to 0..1.
    static Quat slerp(Quat a, Quat b, float t);
    /// The angle in degrees between two rotations (0 to 180).
    static float angle(Quat a, Quat b);

    /// The Euler angles in degrees, each in 0 up to 360.
    Vec3 eulerAngles() const;
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    float dot(Quat o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }

    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    /// Rotates a vector.
    Vec3 operator*(Vec3 v) const;
    bool operator==(const Quat&) const = default;
};

}  // namespace tenacts
