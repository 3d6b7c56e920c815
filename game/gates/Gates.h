#pragma once
// A gate on the track: SizeChangeParameter batteries (signed) go to the count when the hole
// passes it, subject to the hole's size limits (the collector decides). The label shows the
// number signed ("+5", "-3") from creation on; a gate of 0 keeps the label as authored.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace engine {
class TextMesh;
}

namespace game {

class Gates final : public engine::Component {
public:
    std::int32_t SizeChangeParameter = 0;
    engine::Ref<engine::TextMesh> _textMeshPro; // required: a scene without it fails to load

    // The label text for a parameter; empty for 0 (keep the authored label).
    static std::string LabelFor(std::int32_t parameter);

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
};

} // namespace game
