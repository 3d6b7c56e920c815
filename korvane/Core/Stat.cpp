/*
 * Computes a stat's value from its base and an ordered list of modifiers, and caches it. Changes
 * to the list go through ModifiersChanged, which marks the cache stale and notifies subscribers.
 * Value recalculates when the cache is stale or the base differs from the one last used.
 */
#include "korvane/Core/Stat.h"

#include "engine/core/Exception.h"
#include "engine/core/NumberFormat.h"

#include <algorithm>
#include <utility>

namespace korvane::Core {

namespace {

// Sorting and calculation dereference the entries without a check, so null is refused on the way
// in.
void RequireModifier(const Stat::Modifier& mod) {
    if (!mod) throw engine::ArgumentNullException("A stat modifier can't be null", "mod");
}

} // namespace

Stat::Stat(float base, Modifiers initialModifiers)
    : baseValue(base), _statModifiers(std::move(initialModifiers)) {
    for (const auto& mod : _statModifiers) RequireModifier(mod);
}

float Stat::Value() {
    // The base can change without setting the flag, so it is compared with the last one used. Such
    // a recalculation raises no event here.
    if (_isDirty || baseValue != _lastBaseValue) {
        _lastBaseValue = baseValue;
        _value = CalculateFinalValue();
        _isDirty = false;
    }
    return _value;
}

Stat::Modifier Stat::AddModifier(Modifier mod) {
    // Checked before the push, so a throw leaves the list unchanged.
    RequireModifier(mod);
    _statModifiers.push_back(mod);
    ModifiersChanged();
    return mod;
}

// Erases one entry, so a modifier added twice still counts once.
bool Stat::RemoveModifier(const Modifier& mod) {
    const auto found = std::find(_statModifiers.begin(), _statModifiers.end(), mod);
    if (found == _statModifiers.end()) return false;
    _statModifiers.erase(found);
    ModifiersChanged();
    return true;
}

bool Stat::RemoveAllModifiers() {
    if (_statModifiers.empty()) return false;
    _statModifiers.clear();
    ModifiersChanged();
    return true;
}

// Compares sources by address and notifies once, however many entries go.
bool Stat::RemoveAllModifiersFromSource(const void* source) {
    const auto removed = std::erase_if(
        _statModifiers, [source](const Modifier& mod) { return mod->source == source; });
    if (removed == 0) return false;
    ModifiersChanged();
    return true;
}

int Stat::CompareModifierOrder(const StatModifier& a, const StatModifier& b) const {
    if (a.order < b.order) return -1;
    if (a.order > b.order) return 1;
    return 0;
}

float Stat::CalculateFinalValue() {
    // Sorting comes first because percentage runs are recognised by adjacency. Base 100 with Flat
    // 10, PercentAdd 0.1 and 0.2, then PercentMult 0.5 gives 110, 143 and 214.5.
    SortModifiers();
    float finalValue = baseValue;
    float sumPercentAdd = 0.f;
    for (std::size_t i = 0; i < _statModifiers.size(); ++i) {
        const StatModifier& mod = *_statModifiers[i];
        switch (mod.type) {
        case StatModifier::Type::Flat:
            finalValue += mod.value;
            break;
        case StatModifier::Type::PercentAdd: {
            // A run of adjacent percentages is summed and applied once: +10 % and +20 % make
            // +30 %, not +32 %.
            sumPercentAdd += mod.value;
            // The size test comes first, so the last entry does not read past the end.
            const bool runEnds = i + 1 == _statModifiers.size() ||
                                 _statModifiers[i + 1]->type != StatModifier::Type::PercentAdd;
            if (runEnds) {
                finalValue *= 1.f + sumPercentAdd;
                sumPercentAdd = 0.f;
            }
            break;
        }
        case StatModifier::Type::PercentMult:
            finalValue *= 1.f + mod.value;
            break;
        }
    }
    return static_cast<float>(engine::RoundToDecimals(static_cast<double>(finalValue), 4));
}

void Stat::ModifiersChanged() {
    _isDirty = true;
    // The flag is already set, so subscribers receive a fresh value. Without subscribers the
    // calculation waits for the next read.
    if (onValueChanged.HasSubscribers()) onValueChanged(Value());
}

// Insertion sort: keeps modifiers of equal order in the order they were added, needs no buffer
// (re-evaluation allocates nothing), and is one pass over a list that the last read left sorted.
void Stat::SortModifiers() {
    for (std::size_t i = 1; i < _statModifiers.size(); ++i) {
        for (std::size_t j = i;
             j > 0 && CompareModifierOrder(*_statModifiers[j - 1], *_statModifiers[j]) > 0; --j)
            std::swap(_statModifiers[j - 1], _statModifiers[j]);
    }
}

} // namespace korvane::Core
