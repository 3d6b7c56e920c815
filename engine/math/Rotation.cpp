#include "engine/math/Rotation.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rotations whose dot product exceeds this are treated as equal.
constexpr float kSameRotation = 1.0f - 1e-6f;

double WrapDegrees(double radians) {
    double degrees = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
    if (degrees < 0.0) degrees += 360.0;
    return degrees;
}

float WrapToFloat(double radians) {
    // A value just below 360 in double can round up to 360 in float.
    float degrees = static_cast<float>(WrapDegrees(radians));
    return degrees >= 360.0f ? 0.0f : degrees;
}

Quaternion ShorterArcTarget(Quaternion a, Quaternion b) { return glm::dot(a, b) < 0.0f ? -b : b; }

} // namespace

Quaternion Euler(float x, float y, float z) {
    Quaternion qx = glm::angleAxis(x * Mathf::Deg2Rad, Vector3Right());
    Quaternion qy = glm::angleAxis(y * Mathf::Deg2Rad, Vector3Up());
    Quaternion qz = glm::angleAxis(z * Mathf::Deg2Rad, Vector3Forward());
    return qy * qx * qz;
}

Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 EulerAngles(Quaternion q) {
    // With R = Ry(y) Rx(x) Rz(z): R12 = -sin x, R02 = sin y cos x, R22 = cos y cos x,
    // R10 = cos x sin z, R11 = cos x cos z. glm's matrices are indexed [column][row].
    glm::dmat3 m = glm::mat3_cast(glm::dquat(glm::normalize(q)));
    double r00 = m[0][0], r01 = m[1][0], r02 = m[2][0];
    double r10 = m[0][1], r11 = m[1][1], r12 = m[2][1];
    double r22 = m[2][2];

    double cosX = std::hypot(r10, r11);
    double x = std::atan2(-r12, cosX);
    double y, z;
    if (cosX > 1e-6) {
        y = std::atan2(r02, r22);
        z = std::atan2(r10, r11);
    } else {
        // Gimbal lock: only y - z (x = +90) or y + z (x = -90) is defined; put it all into y.
        z = 0.0;
        y = r12 < 0.0 ? std::atan2(r01, r00) : std::atan2(-r01, r00);
    }
    return {WrapToFloat(x), WrapToFloat(y), WrapToFloat(z)};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 unit = Normalized(axis);
    if (unit == Vector3Zero()) return QuaternionIdentity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, unit);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = Normalized(forward);
    if (f == Vector3Zero()) return QuaternionIdentity();
    Vector3 right = Normalized(glm::cross(up, f));
    if (right == Vector3Zero()) {
        // up is parallel to forward (or zero): any perpendicular up gives a valid rotation; prefer
        // the world's forward as up so that looking straight down keeps the picture upright.
        Vector3 fallback = std::fabs(f.z) < 0.9f ? Vector3Forward() : Vector3Right();
        right = glm::normalize(glm::cross(fallback, f));
    }
    Vector3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = Normalized(from);
    Vector3 b = Normalized(to);
    if (a == Vector3Zero() || b == Vector3Zero()) return QuaternionIdentity();
    float cosine = glm::dot(a, b);
    if (cosine < -1.0f + VectorEpsilon) {
        // Opposite directions: any perpendicular axis is a smallest turn.
        Vector3 other = std::fabs(a.x) < 0.9f ? Vector3Right() : Vector3Up();
        return glm::angleAxis(Mathf::PI, glm::normalize(glm::cross(a, other)));
    }
    // The half-way quaternion (1 + a·b, a × b), normalised, avoids computing the angle.
    Vector3 axis = glm::cross(a, b);
    return glm::normalize(Quaternion(1.0f + cosine, axis.x, axis.y, axis.z));
}

float Angle(Quaternion a, Quaternion b) {
    float cosine = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    if (cosine > kSameRotation) return 0.0f;
    return 2.0f * std::acos(cosine) * Mathf::Rad2Deg;
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    b = ShorterArcTarget(a, b);
    float cosine = std::min(glm::dot(a, b), 1.0f);
    // Nearly equal rotations: sin(angle) vanishes and nlerp is exact enough.
    if (cosine > kSameRotation) return LerpUnclamped(a, b, t);
    float angle = std::acos(cosine);
    float sine = std::sin(angle);
    float wa = std::sin((1.0f - t) * angle) / sine;
    float wb = std::sin(t * angle) / sine;
    return glm::normalize(a * wa + b * wb);
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t) {
    b = ShorterArcTarget(a, b);
    return glm::normalize(a * (1.0f - t) + b * t);
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

} // namespace engine
