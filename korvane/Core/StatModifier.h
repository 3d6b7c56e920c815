#pragma once
// One change to a Stat: a flat amount added, or a fraction that scales the value. Modifiers are
// shared and compared by identity, so the caller keeps the pointer it added to remove it again.
#include <cstdint>

namespace korvane::Core {

class StatModifier {
public:
    // The numeric value of each kind is its default place in the calculation: flat amounts
    // first, then summed percentages, then multiplied ones.
    enum class Type : std::int32_t { Flat = 100, PercentAdd = 200, PercentMult = 300 };

    // `order` places the modifier in the calculation (lower first); without one it is the
    // numeric `type`. `source` tells who added it, so all of one source's modifiers can be
    // removed together; it is only compared, never read.
    StatModifier(float amount, Type kind, std::int32_t place, const void* addedBy)
        : value(amount), type(kind), order(place), source(addedBy) {}
    StatModifier(float amount, Type kind)
        : StatModifier(amount, kind, static_cast<std::int32_t>(kind), nullptr) {}
    StatModifier(float amount, Type kind, std::int32_t place)
        : StatModifier(amount, kind, place, nullptr) {}
    StatModifier(float amount, Type kind, const void* addedBy)
        : StatModifier(amount, kind, static_cast<std::int32_t>(kind), addedBy) {}

    // For a percentage, the fraction: 0.1 is +10 %.
    const float value;
    const Type type;
    const std::int32_t order;
    const void* const source;
};

} // namespace korvane::Core
