#pragma once
// A view into the scene: perspective or orthographic, drawn into its viewport rectangle of the
// screen, lower depth first. Converts between world space, viewport space (0..1 across the
// camera's rectangle, z = distance in front of the camera along its forward) and screen space
// (pixels, origin bottom-left, the same z).
//   { "type": "Camera", "fieldOfView": 60, "backgroundColor": "#30507A" }
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

// Content stores these numbers (enumerations are written as numbers): never renumber. Skybox
// clears to the sky gradient of the scene's RenderSettings, SolidColor to backgroundColor.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Component {
public:
    // The enabled camera on the object named "Main Camera" (first in hierarchy order), else the
    // first enabled camera; nullptr when there is none.
    static Camera* main();
    // Enabled cameras of active objects, by depth then hierarchy order.
    static std::vector<Camera*> allCameras();

    float fieldOfView() const { return _fieldOfView; } // vertical, degrees
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float nearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float farClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Half the view's height in world units.
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    Color backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color colour) { _backgroundColor = colour; }
    CameraClearFlags clearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    // Layers drawn (bit per layer).
    int cullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    // The normalised viewport rectangle on the screen.
    Rect rect() const { return _rect; }
    void SetRect(Rect rect) { _rect = rect; }
    // How far in front of a user-interface camera its canvas lies; conversions into the interface
    // use it as the depth.
    float planeDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance) { _planeDistance = distance; }

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the pixel rectangle.
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Vector3 ViewportToScreenPoint(Vector3 position) const;
    // From the near plane through the point (z ignored).
    Ray ViewportPointToRay(Vector3 position) const;
    Ray ScreenPointToRay(Vector3 position) const;

    void Reflect(Reflector& r) override;
    // Join and leave the render system's list of cameras.
    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60;
    float _near = 0.3f;
    float _far = 1000;
    bool _orthographic = false;
    float _orthographicSize = 5;
    float _depth = 0;
    Color _backgroundColor{0.192f, 0.302f, 0.475f, 0};
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    int _cullingMask = -1;
    Rect _rect{0, 0, 1, 1};
    float _planeDistance = 100;
};

} // namespace engine
