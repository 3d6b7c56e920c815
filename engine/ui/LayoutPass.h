#pragma once
// Computes each element's rectangle from its resolved style: a flex box per element (children in
// a column or a row, margins around them, border and padding inside, flex-grow shares the free
// space, the cross axis stretches unless a size is set). Text is measured through a replaceable
// function, so a drawer can plug in its font metrics while tests use the fixed approximation.
#include "engine/math/Rect.h"

#include <functional>
#include <string_view>

namespace engine {

class StyleResolver;
class VisualElement;

class LayoutPass {
public:
    using TextMeasurer = std::function<Vector2(std::string_view text, float fontSize)>;

    LayoutPass(StyleResolver& resolver, const TextMeasurer& measureText)
        : _resolver(resolver), _measureText(measureText) {}

    // The border-box size element asks for (its width and height, else content plus padding).
    // An element that isn't displayed asks for nothing.
    Vector2 Measure(VisualElement& element);
    // Gives element its rectangle and lays out its children inside it.
    void Arrange(VisualElement& element, const Rect& borderBox);
    // The default placement of children (VisualElement::ArrangeChildren).
    void ArrangeFlex(VisualElement& element, const Rect& contentRect);
    // The default content size (VisualElement::MeasureContent): text and children together.
    Vector2 MeasureFlexContent(VisualElement& element);
    // What lies inside an arranged element's border and padding.
    static Rect ContentRect(const VisualElement& element);
    // For elements made during layout (list rows): styles them before they are arranged.
    void ResolveStyles(VisualElement& element);

    Vector2 MeasureText(std::string_view text, float fontSize) const {
        return _measureText(text, fontSize);
    }

    // Half the font size per character, 1.2 font sizes per line: close enough to a proportional
    // font for layouts that have no font at hand.
    static Vector2 ApproximateText(std::string_view text, float fontSize);

private:
    StyleResolver& _resolver;
    const TextMeasurer& _measureText;
};

} // namespace engine
