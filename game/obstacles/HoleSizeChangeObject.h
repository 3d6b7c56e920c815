#pragma once
// Marks an object that changes the battery count by ChangeValue when the hole's collector
// touches it. Fractional values add up over one collection window before the sum is rounded.
#include "engine/scene/Component.h"

namespace game {

class HoleSizeChangeObject final : public engine::Component {
public:
    float ChangeValue = 0;

    void Reflect(engine::Reflector& r) override;
};

} // namespace game
