#pragma once
// Turns a world-space label (a health bar, a floating number) towards the camera every frame.
// LookAtCamera points the label from the camera to itself, so labels at the screen's edges turn
// inwards; LookAtClosestPointAtCameraPlane points it along the camera's view, so that every
// label faces the way the camera does and reads flat on the screen.
//   { "type": "WorldUI", "_mode": 0, "_useMainCamera": false,
//     "_cameraReference": { "_directReference": "#Cameras/Interface" } }
#include "engine/assets/FieldProblem.h"
#include "engine/render/Camera.h"
#include "korvane/MVVM/ComponentReference.h"

#include <cstdint>
#include <optional>

namespace korvane::Components {

class WorldUI final : public engine::Component {
public:
    // Content stores these numbers: never renumber.
    enum class Mode : std::int32_t { LookAtCamera = 0, LookAtClosestPointAtCameraPlane = 1 };

    Mode _mode = Mode::LookAtClosestPointAtCameraPlane;
    bool _useMainCamera = true;
    // The camera when the main camera is not used.
    MVVM::ComponentReference<engine::Camera> _cameraReference;
    // The camera in use, taken before the first frame.
    engine::Ref<engine::Camera> _camera;

    std::optional<engine::FieldProblem> FindProblem() const;
    void Reflect(engine::Reflector& r) override;

protected:
    void Start() override;
    void Update() override;
};

} // namespace korvane::Components
