#pragma once
// The battery count written on the hole (or on screen); the count's change events call
// ShowCounter. A count below zero reads "0".
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class TextMesh;
class Transform;
} // namespace engine

namespace game {

class BatteriesCounter final : public engine::Component {
public:
    engine::Ref<engine::Transform> _counterTransform; // the counter's object
    engine::Ref<engine::TextMesh> _textMeshPro;       // required: a scene without it fails to load

    void ShowCounter();

    void Reflect(engine::Reflector& r) override;
};

} // namespace game
