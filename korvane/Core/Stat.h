#pragma once
// A numeric attribute (a speed, a size, an income rate): a base value and modifiers that add to it
// or scale it. The final value is computed on the first read after a change and kept until the
// modifiers or the base value change again; it is rounded to 4 decimals (halves to even).
// Listeners hear of changes to the modifier set only: setting baseValue takes effect at the next
// read without a notification.
#include "engine/core/Event.h"
#include "korvane/Core/StatModifier.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace korvane::Core {

class Stat {
public:
    using Modifier = std::shared_ptr<StatModifier>;
    using Modifiers = std::vector<Modifier>;

    // The stat starts dirty: the first read computes the value. Throws ArgumentNullException
    // for a null modifier.
    explicit Stat(float base = 0.f, Modifiers initialModifiers = {});
    virtual ~Stat() = default;
    Stat(const Stat&) = default;
    Stat& operator=(const Stat&) = default;

    virtual float Value();
    operator float() { return Value(); }

    // Appends the modifier and returns it. Throws ArgumentNullException for a null one.
    virtual Modifier AddModifier(Modifier mod);
    // Removes the first occurrence of this very modifier; false (and no notification) when the
    // stat does not hold it.
    virtual bool RemoveModifier(const Modifier& mod);
    // False when there was nothing to remove.
    virtual bool RemoveAllModifiers();
    // Removes every modifier added with this source; false when there was none.
    virtual bool RemoveAllModifiersFromSource(const void* source);

    // Sorted by order after the first read since a change.
    const Modifiers& StatModifiers() const { return _statModifiers; }

protected:
    // -1, 0 or 1 as a's order is below, equal to or above b's.
    virtual int CompareModifierOrder(const StatModifier& a, const StatModifier& b) const;
    // Sorts the modifiers in place, applies them to baseValue and rounds the result.
    virtual float CalculateFinalValue();

private:
    // After a change to the modifier set: the value is stale, and listeners get the new one
    // (computed only when someone listens).
    void ModifiersChanged();
    void SortModifiers();

    float _value = 0.f;
    bool _isDirty = true;
    float _lastBaseValue = 0.f;

public:
    // Receives the new final value when a modifier is added or removed.
    engine::Event<void(float)> onValueChanged;
    float baseValue;

private:
    Modifiers _statModifiers;
};

} // namespace korvane::Core
