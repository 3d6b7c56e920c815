#pragma once
// Tells the ground's shaders where the opening is: after every frame's updates it sets the
// shader globals "_HolePosition" (this object's world position, w 0) and "_HoleRadius", then
// takes the next radius from the hole's size (_holeTransform's local scale x times 1.5), so a
// change of size shows one frame later. Nothing is set while materials is empty.
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <vector>

namespace game {

class HoleMaterialUpdater final : public engine::Component {
public:
    static constexpr float kRadiusPerScale = 1.5f;

    float radius = 1.5f;
    // The materials that draw the opening; only whether there are any is looked at.
    std::vector<engine::Ref<engine::Material>> materials;
    engine::Ref<engine::Transform> _holeTransform;
    const int holePositionID;
    const int holeRadiusID;

    HoleMaterialUpdater();

    void Reflect(engine::Reflector& r) override;

protected:
    void LateUpdate() override;
};

} // namespace game
