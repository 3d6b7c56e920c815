#pragma once
// A text the pointer can click: clicked is raised when a press is released over the button
// (not when it is disabled, or the pointer left it before the release).
#include "engine/ui/TextElement.h"

#include <functional>

namespace engine {

class Button : public TextElement {
public:
    Button() = default;
    explicit Button(std::string text) : TextElement(std::move(text)) {}
    // A button that calls onClick when clicked.
    Button(std::string text, std::function<void()> onClick);

    Event<void()> clicked;

    bool IsPressed() const { return _pressed; }

protected:
    bool IsClickable() const override { return true; }
    void OnPress() override { _pressed = true; }
    void OnRelease() override { _pressed = false; }
    void OnClick() override { clicked.Invoke(); }

private:
    bool _pressed = false;
};

} // namespace engine
