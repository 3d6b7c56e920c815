#pragma once
// 4×4 matrices for placing objects and cameras. Matrices act on column vectors (m * v), so
// a * b applies b first. Camera (view) space is left-handed like the world: x right, y up and the
// camera looking along +z. The projections map it to OpenGL clip space: after the divide by w, x
// and y run -1..1 left to right and bottom to top, depth runs -1 at the near plane to 1 at the far
// plane, and w is the view-space z, so a point in front of the camera has w > 0.
#include "engine/math/Types.h"
#include "engine/math/Vectors.h"

namespace engine {

inline Matrix4x4 Matrix4x4Identity() { return Matrix4x4(1.0f); }

// Scales, then rotates, then moves: the local-to-parent matrix of a transform.
Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

// Transforms a point including the projective divide (for projection matrices).
Vector3 MultiplyPoint(const Matrix4x4& m, Vector3 point);
// Transforms a point by an affine matrix (TRS and its inverse); faster than MultiplyPoint.
Vector3 MultiplyPoint3x4(const Matrix4x4& m, Vector3 point);
// Transforms a direction: rotation and scale, no translation.
Vector3 MultiplyVector(const Matrix4x4& m, Vector3 direction);

inline Matrix4x4 Inverse(const Matrix4x4& m) { return glm::inverse(m); }

// Perspective projection with a vertical field of view in degrees and aspect = width / height;
// 0 < nearPlane < farPlane.
Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
// Orthographic projection of the view-space box left..right × bottom..top × nearPlane..farPlane.
Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

// The world-to-camera matrix of a camera placed at position with that rotation (unit scale).
Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation);
// The world-to-camera matrix of a camera at eye looking at target, with up as in LookRotation.
Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3Up());

} // namespace engine
