/*
 * Switches an element's hidden class, either to a given state or to the opposite of the present
 * one.
 */
#include "korvane/Debug/StyleClasses.h"

#include "engine/ui/VisualElement.h"

namespace korvane::Debug {

void StyleClasses::SetHidden(engine::VisualElement& element, bool isHidden) {
    element.EnableInClassList(hidden, isHidden);
}

void StyleClasses::ToggleHidden(engine::VisualElement& element) {
    element.ToggleInClassList(hidden);
}

} // namespace korvane::Debug
