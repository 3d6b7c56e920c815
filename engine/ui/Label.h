#pragma once
// A text that doesn't react to the pointer.
#include "engine/ui/TextElement.h"

namespace engine {

class Label : public TextElement {
public:
    Label() = default;
    explicit Label(std::string text) : TextElement(std::move(text)) {}
};

} // namespace engine
