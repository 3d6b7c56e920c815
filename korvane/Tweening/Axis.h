#pragma once
// Axis flags; a module keeps the current value on every axis whose flag is set.
#include "engine/math/Types.h"

#include <cstdint>

namespace korvane::Tweening {

enum class Axis : std::uint8_t { None = 0, X = 1, Y = 2, Z = 4 };

constexpr Axis operator|(Axis a, Axis b) { return Axis(std::uint8_t(a) | std::uint8_t(b)); }
constexpr bool HasAxis(Axis set, Axis axis) {
    return (std::uint8_t(set) & std::uint8_t(axis)) != 0;
}

// value with the constrained components taken from current.
inline engine::Vector3 KeepConstrainedAxes(engine::Vector3 value, engine::Vector3 current,
                                           Axis constraints) {
    if (HasAxis(constraints, Axis::X)) value.x = current.x;
    if (HasAxis(constraints, Axis::Y)) value.y = current.y;
    if (HasAxis(constraints, Axis::Z)) value.z = current.z;
    return value;
}

} // namespace korvane::Tweening
