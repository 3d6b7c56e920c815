/*
 * Stores the label and value, marks the element dirty when either is stored, and announces a value
 * that SetValue changed.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetLabel(std::string label) {
    _label = std::move(label);
    MarkDirty();
}

void Toggle::SetValue(bool value) {
    if (value == _value) return;
    // Stored first, so handlers already see the new value().
    SetValueWithoutNotify(value);
    valueChanged.Invoke(value);
}

void Toggle::SetValueWithoutNotify(bool value) {
    _value = value;
    MarkDirty();
}

} // namespace engine
