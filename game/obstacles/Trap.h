#pragma once
// Marks a trap. The hole's reactions find it on a touched collider's object or a parent: the
// collector takes MinusBatteryValue batteries, TrapReactManager throws the hole back.
#include "engine/scene/Component.h"

#include <cstdint>

namespace game {

class Trap final : public engine::Component {
public:
    std::int32_t MinusBatteryValue = 0;

    void Reflect(engine::Reflector& r) override;
};

} // namespace game
