#pragma once
// A titled section that opens and closes: a header toggle (class "foldout-toggle") and a content
// element (named "contentContainer", class "foldout-content") that receives what is added to the
// foldout and isn't displayed while the foldout is closed.
#include "engine/ui/Toggle.h"

namespace engine {

class Foldout : public VisualElement {
public:
    explicit Foldout(std::string text = {}, bool value = true);

    const std::string& text() const { return _toggle->label(); }
    void SetText(std::string text) { _toggle->SetLabel(std::move(text)); }
    // Open or closed; valueChanged is raised when SetValue (or a click on the header) changes it.
    bool value() const { return _toggle->value(); }
    void SetValue(bool value) { _toggle->SetValue(value); }
    void SetValueWithoutNotify(bool value);

    Toggle& toggle() const { return *_toggle; }
    VisualElement& contentContainer() override { return *_content; }

    Event<void(bool)> valueChanged;

private:
    void ShowContent(bool open);

    Toggle* _toggle;
    VisualElement* _content;
};

} // namespace engine
