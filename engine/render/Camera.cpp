/*
 * Turns a transform, lens settings and a viewport rectangle into matrices, rays and point
 * conversions. Results are worked out on each call from the fields and the current screen size, so
 * a setter or a window resize takes effect at once. Conversions between screen and world pass
 * through viewport space, and pixelRect is where the screen size enters. Enabling and disabling
 * keep the RenderSystem's list, which main and allCameras read.
 */
#include "engine/render/Camera.h"

#include "engine/input/Screen.h"
#include "engine/math/Matrix.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_TYPE(engine::Camera, engine::Component, "Camera", "engine.Camera", "engine");

namespace engine {

Camera* Camera::main() {
    RenderSystem* system = RenderSystem::CurrentOrNull();
    if (!system) return nullptr; // no camera was ever enabled
    const std::span<Camera* const> cameras = system->cameras().InHierarchyOrder();
    for (Camera* camera : cameras)
        if (camera->gameObject().name() == "Main Camera") return camera;
    return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::allCameras() {
    RenderSystem* system = RenderSystem::CurrentOrNull();
    if (!system) return {};
    const std::span<Camera* const> enabled = system->cameras().InHierarchyOrder();
    std::vector<Camera*> cameras(enabled.begin(), enabled.end());
    // A stable sort keeps hierarchy order among equal depths: A, B, C with depths 1, 0, 0 come out
    // as B, C, A.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

Rect Camera::pixelRect() const {
    const float width = float(Screen::width()), height = float(Screen::height());
    const float x0 = std::clamp(_rect.xMin(), 0.0f, 1.0f),
                x1 = std::clamp(_rect.xMax(), 0.0f, 1.0f);
    const float y0 = std::clamp(_rect.yMin(), 0.0f, 1.0f),
                y1 = std::clamp(_rect.yMax(), 0.0f, 1.0f);
    return Rect::MinMaxRect(x0 * width, y0 * height, x1 * width, y1 * height);
}

int Camera::pixelWidth() const { return int(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return int(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    const Rect pixels = pixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return ViewMatrix(transform().position(), transform().rotation());
}

// Unit scale, because the view matrix also takes only position and rotation: the two must stay
// each other's inverse.
Matrix4x4 Camera::cameraToWorldMatrix() const {
    return TRS(transform().position(), transform().rotation(), Vector3(1));
}

Matrix4x4 Camera::projectionMatrix() const {
    if (_orthographic) {
        const float halfHeight = _orthographicSize, halfWidth = _orthographicSize * aspect();
        return Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, _near, _far);
    }
    return Perspective(_fieldOfView, aspect(), _near, _far);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Vector3 view = MultiplyPoint3x4(worldToCameraMatrix(), position);
    const Vector4 clip = projectionMatrix() * Vector4(view, 1);
    // A point in the camera's own plane can give w = 0; the tiny divisor avoids dividing by it.
    // The returned z is the view depth, not the clip depth, which is what ViewportToWorldPoint
    // needs to undo this.
    const float w = clip.w != 0 ? clip.w : 1e-7f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    // The view-space point at depth z whose projection lands on the viewport point.
    const float ndcX = position.x * 2 - 1, ndcY = position.y * 2 - 1;
    float halfHeight = _orthographicSize;
    // In perspective the visible half height grows with distance: at 60 degrees and z = 10 it is
    // 10 * tan(30°), about 5.77. At z = 0 every viewport point falls on the camera itself.
    if (!_orthographic) halfHeight = position.z * std::tan(glm::radians(_fieldOfView) * 0.5f);
    const Vector3 view(ndcX * halfHeight * aspect(), ndcY * halfHeight, position.z);
    return MultiplyPoint3x4(cameraToWorldMatrix(), view);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
    const Rect pixels = pixelRect();
    return {(position.x - pixels.x) / pixels.width, (position.y - pixels.y) / pixels.height,
            position.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
    const Rect pixels = pixelRect();
    return {pixels.x + position.x * pixels.width, pixels.y + position.y * pixels.height,
            position.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
    const Vector3 nearPoint = ViewportToWorldPoint({position.x, position.y, _near});
    if (_orthographic) return Ray(nearPoint, transform().forward());
    // Perspective rays lead away from the camera's position, so the near distance must not be 0:
    // the near point would be that position and the direction zero.
    return Ray(nearPoint, nearPoint - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

void Camera::OnEnable() { RenderSystem::Current().cameras().Add(*this); }

void Camera::OnDisable() {
    // If the render system has already gone, there is no list to leave.
    if (RenderSystem* system = RenderSystem::CurrentOrNull()) system->cameras().Remove(*this);
}

void Camera::Reflect(Reflector& r) {
    r.Field("clearFlags", _clearFlags);
    r.Field("backgroundColor", _backgroundColor);
    r.Field("cullingMask", _cullingMask);
    r.Field("orthographic", _orthographic);
    r.Field("orthographicSize", _orthographicSize);
    r.Field("fieldOfView", _fieldOfView);
    r.Field("nearClipPlane", _near);
    r.Field("farClipPlane", _far);
    // [x, y, width, height], normalised.
    Vector4 rect(_rect.x, _rect.y, _rect.width, _rect.height);
    r.Field("rect", rect);
    // Only a read may write back; the Vector4 carries width in z and height in w.
    if (r.Reading()) _rect = Rect(rect.x, rect.y, rect.z, rect.w);
    r.Field("depth", _depth);
    r.Field("planeDistance", _planeDistance);
}

} // namespace engine
