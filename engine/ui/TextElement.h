#pragma once
// An element that shows a text: the base of labels and buttons.
#include "engine/ui/VisualElement.h"

namespace engine {

class TextElement : public VisualElement {
public:
    TextElement() = default;
    explicit TextElement(std::string text) : _text(std::move(text)) {}

    const std::string& text() const { return _text; }
    void SetText(std::string text) {
        if (text == _text) return;
        _text = std::move(text);
        MarkDirty();
    }
    std::string_view displayText() const override { return _text; }

private:
    std::string _text;
};

} // namespace engine
