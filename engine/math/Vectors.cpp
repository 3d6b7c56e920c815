/*
 * Computes angles, blends, steps and projections of 2D and 3D vectors without keeping any state.
 * Many overload pairs forward to one template, so a change there alters both sizes. The clamped
 * blends limit t and hand over to their unclamped forms, and SlerpUnclamped in turn falls back to
 * the straight blend for near-zero or nearly parallel input.
 */
#include "engine/math/Vectors.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

namespace {

// The shared bodies of the Vector2 and Vector3 overloads.

template <class V> bool NearlyEqualOf(V a, V b) {
    V d = a - b;
    return glm::dot(d, d) < VectorEpsilon * VectorEpsilon;
}

template <class V> V NormalizedOf(V v) {
    float length = glm::length(v);
    return length > VectorEpsilon ? v / length : V(0.0f);
}

template <class V> V MoveTowardsOf(V current, V target, float maxDistanceDelta) {
    V offset = target - current;
    float distance = glm::length(offset);
    // The zero test matters for a negative maxDistanceDelta, which the second test does not catch:
    // at the target there is no direction to move away in, and the division below would give NaN.
    if (distance == 0.0f || distance <= maxDistanceDelta) return target;
    return current + offset / distance * maxDistanceDelta;
}

template <class V> float AngleOf(V from, V to) {
    // Below this product of squared lengths one of the vectors has no direction.
    constexpr float kNoDirection = 1e-15f;
    float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < kNoDirection) return 0.0f;
    // Rounding can push the quotient just past 1 for parallel vectors, where acos would return
    // NaN.
    float cosine = Mathf::Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

template <class V> V ReflectOf(V direction, V normal) {
    // The factor 2 holds only for a unit normal. (1, -1) off (0, 1) has dot -1 and becomes (1, 1).
    return direction - 2.0f * glm::dot(normal, direction) * normal;
}

template <class V> V ClampMagnitudeOf(V v, float maxLength) {
    float sqrLength = glm::dot(v, v);
    // Comparing squares leaves the root to vectors that are too long, and a zero vector returns
    // here before the division.
    if (sqrLength <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrLength) * maxLength;
}

// Any unit vector perpendicular to the unit vector n.
Vector3 AnyPerpendicular(Vector3 n) {
    // The helper axis must not be nearly parallel to n, or the cross product would shrink towards
    // zero and normalize badly.
    Vector3 other = std::fabs(n.x) < 0.9f ? Vector3Right() : Vector3Up();
    return glm::normalize(glm::cross(n, other));
}

} // namespace

bool NearlyEqual(Vector2 a, Vector2 b) { return NearlyEqualOf(a, b); }
bool NearlyEqual(Vector3 a, Vector3 b) { return NearlyEqualOf(a, b); }

Vector2 Normalized(Vector2 v) { return NormalizedOf(v); }
Vector3 Normalized(Vector3 v) { return NormalizedOf(v); }

Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    float lengthA = glm::length(a);
    float lengthB = glm::length(b);
    if (lengthA < VectorEpsilon || lengthB < VectorEpsilon) return LerpUnclamped(a, b, t);

    Vector3 directionA = a / lengthA;
    Vector3 directionB = b / lengthB;
    float cosine = glm::dot(directionA, directionB);
    // Nearly parallel: the turn axis is undefined and the straight blend is as good.
    if (cosine > 1.0f - VectorEpsilon) return LerpUnclamped(a, b, t);

    Vector3 axis;
    float angle;
    if (cosine < -1.0f + VectorEpsilon) {
        axis = AnyPerpendicular(directionA);
        angle = Mathf::PI;
    } else {
        // Both ends of the cosine range are handled above, so the cross product has a usable
        // length and acos needs no clamp.
        axis = glm::normalize(glm::cross(directionA, directionB));
        angle = std::acos(cosine);
    }
    Vector3 direction = glm::angleAxis(angle * t, axis) * directionA;
    // Direction and length blend separately: (2, 0, 0) to (0, 4, 0) at t = 0.5 turns 45 degrees
    // and has length 3, giving about (2.12, 2.12, 0).
    return direction * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return MoveTowardsOf(current, target, maxDistanceDelta);
}
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    return MoveTowardsOf(current, target, maxDistanceDelta);
}

float Angle(Vector2 from, Vector2 to) { return AngleOf(from, to); }
float Angle(Vector3 from, Vector3 to) { return AngleOf(from, to); }

float SignedAngle(Vector2 from, Vector2 to) {
    // The sign is that of the z component of the 3D cross product; exactly opposite vectors
    // normally give +180, as Sign(0) is 1.
    return AngleOf(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return AngleOf(from, to) * Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
}

Vector3 Project(Vector3 v, Vector3 onNormal) {
    float sqrLength = glm::dot(onNormal, onNormal);
    // Epsilon is the smallest positive float, so this catches only a squared length of zero;
    // normals shorter than VectorEpsilon can still be projected on.
    if (sqrLength < Mathf::Epsilon) return Vector3Zero();
    return onNormal * (glm::dot(v, onNormal) / sqrLength);
}

// With a zero normal Project returns zero, so v comes back unchanged.
Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

Vector2 Reflect(Vector2 direction, Vector2 normal) { return ReflectOf(direction, normal); }
Vector3 Reflect(Vector3 direction, Vector3 normal) { return ReflectOf(direction, normal); }

Vector2 ClampMagnitude(Vector2 v, float maxLength) { return ClampMagnitudeOf(v, maxLength); }
Vector3 ClampMagnitude(Vector3 v, float maxLength) { return ClampMagnitudeOf(v, maxLength); }

} // namespace engine
