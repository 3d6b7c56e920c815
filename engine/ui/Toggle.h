#pragma once
// A labelled on/off field; a click flips it. valueChanged is raised with the new value whenever
// SetValue changes it (SetValueWithoutNotify doesn't raise it).
#include "engine/ui/VisualElement.h"

namespace engine {

class Toggle : public VisualElement {
public:
    Toggle() = default;
    explicit Toggle(std::string label, bool value = false)
        : _label(std::move(label)), _value(value) {}

    const std::string& label() const { return _label; }
    void SetLabel(std::string label);
    bool value() const { return _value; }
    void SetValue(bool value);
    void SetValueWithoutNotify(bool value);

    Event<void(bool)> valueChanged;

    std::string_view displayText() const override { return _label; }

protected:
    bool IsClickable() const override { return true; }
    void OnClick() override { SetValue(!_value); }

private:
    std::string _label;
    bool _value = false;
};

} // namespace engine
