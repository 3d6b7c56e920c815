#pragma once
// The battery count written on the hole (or on screen); the count's change events call
// ShowCounter. A count below zero reads "0". The level shows the counter with
// SetCounterVisible(true) when the run starts: before it, the count (raised as the level loads)
// would sit among the start screen's buttons.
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
    // Switches the text's drawing on or off (the count is still written while it is off).
    void SetCounterVisible(bool visible);

    void Reflect(engine::Reflector& r) override;
};

} // namespace game
