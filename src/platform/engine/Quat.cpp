// SPDX-License-Identifier: MIT
#include "platform/engine/Quat.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"

namespace tenacts {
namespace {

// Builds, blends, measures and applies rotations held as quaternions, taking and returning degrees
// while working in radians. The builders share a helper that needs a unit axis and halves the
// angle, so 90 degrees about z gives z = w = 0.707. Directions that normalize to zero yield the
// identity. Blending, measuring and rotating vectors expect unit quaternions.
Quat aboutAxis(float radians, float ax, float ay, float az) {
    const float s = std::sin(radians * 0.5f);
    return {ax * s, ay * s, az * s, std::cos(radians * 0.5f)};
}

}  // namespace

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    const Quat qx = aboutAxis(xDeg * Mathf::kDeg2Rad, 1, 0, 0);
    const Quat qy = aboutAxis(yDeg * Mathf::kDeg2Rad, 0, 1, 0);
    const Quat qz = aboutAxis(zDeg * Mathf::kDeg2Rad, 0, 0, 1);
    // Turns about z first, then x, then y; eulerAngles() decomposes in this same order, so the two
    // must change together.
    return qy * qx * qz;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    const Vec3 n = axis.normalized();
    if (n.lengthSquared() == 0.0f) return identity();
    return aboutAxis(degrees * Mathf::kDeg2Rad, n.x, n.y, n.z);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = from.normalized();
    const Vec3 b = to.normalized();
    if (a.lengthSquared() == 0.0f || b.lengthSquared() == 0.0f) return identity();
    const float d = a.dot(b);
    // Near 180 degrees the cross product below shrinks to nothing and no longer gives an axis.
    if (d < -0.999999f) {
        // Opposite directions: any perpendicular axis serves; prefer z so 2D pieces stay in the plane.
        const Vec3 axis = std::abs(a.z) < 0.9f ? Vec3::forward() : Vec3::right().cross(a);
        return angleAxis(180.0f, axis);
    }
    const Vec3 c = a.cross(b);
    // This is the half-angle quaternion scaled by 2cos(θ/2), so normalizing replaces any
    // trigonometry: x to y gives (0, 0, 1, 1), hence z = w = 0.707, or 90 degrees.
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = Mathf::clamp01(t);
    float cosTheta = a.dot(b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Under about 1.8 degrees of arc sin(theta) nears zero and the division below loses precision,
    // so a normalized straight blend stands in.
    if (cosTheta > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    const float theta = std::acos(cosTheta);
    const float sa = std::sin((1.0f - t) * theta) / std::sin(theta);
    const float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quat::angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, and the cap keeps rounding above 1 from turning
    // acos into NaN. The dot is the cosine of half the angle: 0.707 gives 90 degrees.
    const float d = std::min(std::abs(a.dot(b)), 1.0f);
    return 2.0f * std::acos(d) * Mathf::kRad2Deg;
}

Vec3 Quat::eulerAngles() const {
    // Matrix entries of this rotation that the z-x-y decomposition needs.
    const float m00 = 1 - 2 * (y * y + z * z);
    const float m02 = 2 * (x * z + w * y);
    const float m10 = 2 * (x * y + w * z);
    const float m11 = 1 - 2 * (x * x + z * z);
    const float m12 = 2 * (y * z - w * x);
    const float m20 = 2 * (x * z - w * y);
    const float m22 = 1 - 2 * (x * x + y * y);

    // Rounding can push the entry just past 1, where asin gives NaN.
    const float sinX = std::clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey = 0.0f;
    float ez = 0.0f;
    if (std::abs(sinX) < 0.9999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight along y: z and y turn about the same axis, so put it all in y.
        ey = std::atan2(-m20, m00);
    }
    return {Mathf::wrapDegrees(ex * Mathf::kRad2Deg), Mathf::wrapDegrees(ey * Mathf::kRad2Deg),
            Mathf::wrapDegrees(ez * Mathf::kRad2Deg)};
}

Quat Quat::normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to hold a direction, and dividing by it would blow up.
    if (len < 1e-9f) return identity();
    return {x / len, y / len, z / len, w / len};
}

Vec3 Quat::operator*(Vec3 v) const {
    // v' = v + 2w(q×v) + 2q×(q×v)
    const Vec3 q{x, y, z};
    // Gives q·v·q⁻¹ without building a matrix. For 90 degrees about z and v = (1, 0, 0), t is (0,
    // 1.414, 0), and the sum is (1, 0, 0) + (0, 1, 0) + (-1, 0, 0) = (0, 1, 0).
    const Vec3 t = q.cross(v) * 2.0f;
    return v + t * w + q.cross(t);
}

}  // namespace tenacts
