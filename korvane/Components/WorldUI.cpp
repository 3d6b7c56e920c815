/*
 * Rotates an object each frame from the position of one camera. Start resolves that camera once
 * and Update reuses it, so a later change of main camera is not followed. FindProblem reports mode
 * numbers for which Update would leave the rotation untouched.
 */
#include "korvane/Components/WorldUI.h"

#include "engine/math/Rotation.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Plane.h"
#include "engine/scene/Transform.h"
#include "korvane/KorvaneRegistration.h"

#include <string>

namespace korvane::Components {

void WorldUI::Start() {
    _camera = engine::Ref<engine::Camera>(_useMainCamera ? engine::Camera::main()
                                                         : _cameraReference.Reference());
}

void WorldUI::Update() {
    // Without a camera the object keeps its rotation.
    if (!_camera) return;
    const engine::Transform& eye = _camera->transform();
    const engine::Vector3 position = transform().position();
    switch (_mode) {
    case Mode::LookAtCamera:
        transform().SetRotation(engine::LookRotation(position - eye.position()));
        break;
    case Mode::LookAtClosestPointAtCameraPlane: {
        const engine::Plane cameraPlane(eye.forward(), eye.position());
        // The difference runs along the plane's normal. With the camera at the origin looking
        // along (0, 0, 1) and the label at (3, 0, 10), the closest point is (3, 0, 0) and the
        // direction (0, 0, 10); LookAtCamera would use (3, 0, 10).
        transform().SetRotation(
            engine::LookRotation(position - cameraPlane.ClosestPointOnPlane(position)));
        break;
    }
    }
}

std::optional<engine::FieldProblem> WorldUI::FindProblem() const {
    if (_mode == Mode::LookAtCamera || _mode == Mode::LookAtClosestPointAtCameraPlane)
        return std::nullopt;
    return engine::FieldProblem{"_mode",
                                "the mode is " + std::to_string(static_cast<std::int32_t>(_mode)) +
                                    "; 0 (LookAtCamera) and 1 (LookAtClosestPointAtCameraPlane) "
                                    "are possible"};
}

void WorldUI::Reflect(engine::Reflector& r) {
    r.Field("_mode", _mode);
    r.Field("_useMainCamera", _useMainCamera);
    r.Field("_cameraReference", _cameraReference);
    r.Field("_camera", _camera);
}

} // namespace korvane::Components

KORVANE_REGISTER_TYPE(korvane::Components::WorldUI, engine::Component, Components);
