#pragma once
// Rotations as unit quaternions, in the conventions scene files are authored in: angles in degrees;
// Euler angles turn about z first, then x, then y (q = qy * qx * qz); in the left-handed y-up world
// a positive turn about y takes Forward to Right and a positive turn about x pitches Forward down.
// q * v rotates a vector and a * b applies b first; both come from glm.
#include "engine/math/Types.h"
#include "engine/math/Vectors.h"

namespace engine {

inline Quaternion QuaternionIdentity() { return Quaternion(1, 0, 0, 0); }

Quaternion Euler(float x, float y, float z);
Quaternion Euler(Vector3 degrees);
// The Euler angles of q in degrees, each wrapped into [0, 360); x is reported within 0..90 or
// 270..360. In gimbal lock (x at ±90) z is 0 and y carries the whole turn.
Vector3 EulerAngles(Quaternion q);

// A turn of `degrees` about axis (any length); identity for a zero axis.
Quaternion AngleAxis(float degrees, Vector3 axis);

// The rotation whose +z is forward and whose +y is as close to up as possible. A zero forward
// gives identity; an up parallel to forward is replaced by another perpendicular one.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3Up());

// The smallest rotation that turns direction from into direction to.
Quaternion FromToRotation(Vector3 from, Vector3 to);

inline float Dot(Quaternion a, Quaternion b) { return glm::dot(a, b); }
inline Quaternion Inverse(Quaternion q) { return glm::inverse(q); }
inline Quaternion Normalized(Quaternion q) { return glm::normalize(q); }

// The angle in degrees (0..180) of the turn from a to b; 0 for rotations that are nearly equal.
float Angle(Quaternion a, Quaternion b);

// Spherical interpolation along the shorter arc.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
// t is clamped to 0..1.
Quaternion Slerp(Quaternion a, Quaternion b, float t);
// Normalised linear interpolation (nlerp) along the shorter arc: cheaper than Slerp, with an
// uneven angular speed.
Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
// t is clamped to 0..1.
Quaternion Lerp(Quaternion a, Quaternion b, float t);

// Turns from towards to by at most maxDegreesDelta, never past to; a negative delta turns away.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

} // namespace engine
