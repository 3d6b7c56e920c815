#pragma once
// Free functions on Vector2 and Vector3 with the conventions content is authored in: angles in
// degrees, Lerp clamps its parameter, a vector shorter than VectorEpsilon has no direction. The
// world is left-handed with y up and z forward; Cross keeps the usual formula, so Cross(Right, Up)
// is Forward and a positive SignedAngle about Up turns Forward towards Right.
#include "engine/math/Types.h"

namespace engine {

// Shorter than this, a vector normalises to zero; closer than this, two vectors are NearlyEqual.
inline constexpr float VectorEpsilon = 1e-5f;

constexpr Vector3 Vector3Zero() { return {0, 0, 0}; }
constexpr Vector3 Vector3One() { return {1, 1, 1}; }
constexpr Vector3 Vector3Forward() { return {0, 0, 1}; }
constexpr Vector3 Vector3Back() { return {0, 0, -1}; }
constexpr Vector3 Vector3Up() { return {0, 1, 0}; }
constexpr Vector3 Vector3Down() { return {0, -1, 0}; }
constexpr Vector3 Vector3Right() { return {1, 0, 0}; }
constexpr Vector3 Vector3Left() { return {-1, 0, 0}; }

constexpr Vector2 Vector2Zero() { return {0, 0}; }
constexpr Vector2 Vector2One() { return {1, 1}; }
constexpr Vector2 Vector2Up() { return {0, 1}; }
constexpr Vector2 Vector2Down() { return {0, -1}; }
constexpr Vector2 Vector2Right() { return {1, 0}; }
constexpr Vector2 Vector2Left() { return {-1, 0}; }

inline float Dot(Vector2 a, Vector2 b) { return glm::dot(a, b); }
inline float Dot(Vector3 a, Vector3 b) { return glm::dot(a, b); }
inline Vector3 Cross(Vector3 a, Vector3 b) { return glm::cross(a, b); }
inline float SqrMagnitude(Vector2 v) { return glm::dot(v, v); }
inline float SqrMagnitude(Vector3 v) { return glm::dot(v, v); }
inline float Magnitude(Vector2 v) { return glm::length(v); }
inline float Magnitude(Vector3 v) { return glm::length(v); }
inline float Distance(Vector2 a, Vector2 b) { return glm::length(a - b); }
inline float Distance(Vector3 a, Vector3 b) { return glm::length(a - b); }
// Component-wise product.
inline Vector2 Scale(Vector2 a, Vector2 b) { return a * b; }
inline Vector3 Scale(Vector3 a, Vector3 b) { return a * b; }

// The engine's equality of positions: closer than VectorEpsilon (squared distance below 1e-10).
bool NearlyEqual(Vector2 a, Vector2 b);
bool NearlyEqual(Vector3 a, Vector3 b);

// The unit vector in v's direction, or zero when v is shorter than VectorEpsilon.
Vector2 Normalized(Vector2 v);
Vector3 Normalized(Vector3 v);

Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
// t is clamped to 0..1.
Vector2 Lerp(Vector2 a, Vector2 b, float t);
Vector3 Lerp(Vector3 a, Vector3 b, float t);

// Treats a and b as directions: turns a towards b by t of the angle between them and blends the
// lengths linearly. Falls back to Lerp when either is shorter than VectorEpsilon; opposite
// directions turn about an arbitrary perpendicular axis.
Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
// t is clamped to 0..1.
Vector3 Slerp(Vector3 a, Vector3 b, float t);

// Moves current in a straight line towards target by at most maxDistanceDelta, never past it.
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);

// The unsigned angle between two directions in degrees (0..180); 0 when either is (near) zero.
float Angle(Vector2 from, Vector2 to);
float Angle(Vector3 from, Vector3 to);
// Angle with the sign of the turn: positive counter-clockwise in 2D (x right, y up); in 3D
// positive when Cross(from, to) points along axis. A zero sign counts as positive.
float SignedAngle(Vector2 from, Vector2 to);
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

// The part of v along onNormal (any length); zero when onNormal is zero.
Vector3 Project(Vector3 v, Vector3 onNormal);
// The part of v in the plane through the origin with that normal.
Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
// Mirrors direction in the plane of a unit normal.
Vector2 Reflect(Vector2 direction, Vector2 normal);
Vector3 Reflect(Vector3 direction, Vector3 normal);
// v shortened to maxLength when it is longer.
Vector2 ClampMagnitude(Vector2 v, float maxLength);
Vector3 ClampMagnitude(Vector3 v, float maxLength);

} // namespace engine
