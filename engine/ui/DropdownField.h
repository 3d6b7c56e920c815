#pragma once
// A labelled choice among texts. A click opens or closes its menu (a drawer shows the choices
// while IsExpanded() and calls SetIndex with the one picked); indexChanged is raised with the new
// index when SetIndex changes it. Listen to pointerDown to refresh the choices before the menu
// opens.
#include "engine/ui/VisualElement.h"

#include <vector>

namespace engine {

class DropdownField : public VisualElement {
public:
    DropdownField() = default;
    DropdownField(std::string label, std::vector<std::string> choices, int index = -1);

    const std::string& label() const { return _label; }
    void SetLabel(std::string label);
    const std::vector<std::string>& choices() const { return _choices; }
    // Keeps the index; it shows no value while it is outside the new choices.
    void SetChoices(std::vector<std::string> choices);
    // -1 selects nothing; an index outside -1..choices-1 throws ArgumentOutOfRangeException.
    int index() const { return _index; }
    void SetIndex(int index);
    void SetIndexWithoutNotify(int index);
    // The selected choice, or empty.
    std::string_view value() const;

    bool IsExpanded() const { return _expanded; }
    void SetExpanded(bool expanded);

    Event<void(int)> indexChanged;

    std::string_view displayText() const override { return _label; }

protected:
    bool IsClickable() const override { return true; }
    void OnClick() override { SetExpanded(!_expanded); }

private:
    std::string _label;
    std::vector<std::string> _choices;
    int _index = -1;
    bool _expanded = false;
};

} // namespace engine
