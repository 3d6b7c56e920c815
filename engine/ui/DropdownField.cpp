/*
 * Keeps a selected index beside a list of choices and checks its range when it is set. SetIndex
 * goes through SetIndexWithoutNotify, then closes the menu and raises indexChanged last. Changes
 * of label, choices, index or open state mark the element dirty.
 */
#include "engine/ui/DropdownField.h"

#include "engine/core/Exception.h"

namespace engine {

DropdownField::DropdownField(std::string label, std::vector<std::string> choices, int index)
    : _label(std::move(label)), _choices(std::move(choices)) {
    SetIndexWithoutNotify(index);
}

void DropdownField::SetLabel(std::string label) {
    _label = std::move(label);
    MarkDirty();
}

void DropdownField::SetChoices(std::vector<std::string> choices) {
    _choices = std::move(choices);
    MarkDirty();
}

void DropdownField::SetIndex(int index) {
    if (index == _index) {
        SetExpanded(false);
        return;
    }
    // An index out of range throws here, before the menu closes or a listener is called.
    SetIndexWithoutNotify(index);
    SetExpanded(false);
    indexChanged.Invoke(index);
}

void DropdownField::SetIndexWithoutNotify(int index) {
    // The cast keeps the comparison signed; against an unsigned size, -1 would count as too large.
    if (index < -1 || index >= static_cast<int>(_choices.size()))
        throw ArgumentOutOfRangeException("Index " + std::to_string(index) + " is outside the " +
                                              std::to_string(_choices.size()) +
                                              " choices of drop-down \"" + name() + "\".",
                                          "index");
    _index = index;
    MarkDirty();
}

std::string_view DropdownField::value() const {
    // SetChoices keeps the index, so it can lie past a shorter list.
    if (_index < 0 || _index >= static_cast<int>(_choices.size())) return {};
    return _choices[static_cast<std::size_t>(_index)];
}

void DropdownField::SetExpanded(bool expanded) {
    if (expanded == _expanded) return;
    _expanded = expanded;
    MarkDirty();
}

} // namespace engine
