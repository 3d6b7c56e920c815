/*
 * Builds object, camera and projection matrices and applies them to points and directions; a world
 * point goes through ViewMatrix, then a projection, then the divide by w in MultiplyPoint.
 */
#include "engine/math/Matrix.h"

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace engine {

Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 m = glm::mat4_cast(rotation);
    // glm indexes columns, so scaling the first three gives rotation * scale: the scale acts along
    // the object's own axes, before the turn.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

Vector3 MultiplyPoint(const Matrix4x4& m, Vector3 point) {
    Vector4 p = m * Vector4(point, 1.0f);
    return Vector3(p) / p.w;
}

Vector3 MultiplyPoint3x4(const Matrix4x4& m, Vector3 point) {
    return Vector3(m * Vector4(point, 1.0f));
}

// The 3×3 part leaves out the translation column.
Vector3 MultiplyVector(const Matrix4x4& m, Vector3 direction) { return glm::mat3(m) * direction; }

Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspectiveLH_NO(fieldOfViewDegrees * Mathf::Deg2Rad, aspect, nearPlane, farPlane);
}

Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    return glm::orthoLH_NO(left, right, bottom, top, nearPlane, farPlane);
}

Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation) {
    // The inverse of a rigid TRS: undo the move, then the turn.
    return glm::mat4_cast(Inverse(rotation)) * glm::translate(Matrix4x4(1.0f), -position);
}

Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    // When eye and target coincide, LookRotation returns identity and the camera looks along the
    // world's +z.
    return ViewMatrix(eye, LookRotation(target - eye, up));
}

} // namespace engine
