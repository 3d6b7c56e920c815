/*
 * Adds the click handler to clicked, skipping an empty function.
 */
#include "engine/ui/Button.h"

namespace engine {

Button::Button(std::string text, std::function<void()> onClick) : TextElement(std::move(text)) {
    if (onClick) clicked.Add(std::move(onClick));
}

} // namespace engine
