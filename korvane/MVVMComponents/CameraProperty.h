#pragma once
// A property member holding a camera, so that components reach the scene's camera through a data
// model (ComponentReference<Camera> in property mode). Cameras are engine objects: never saved.
#include "engine/render/Camera.h"
#include "korvane/MVVM/DataModelProperty.h"

namespace korvane::MVVM {

class CameraProperty final : public DataModelProperty<engine::Ref<engine::Camera>> {};

} // namespace korvane::MVVM
