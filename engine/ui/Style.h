#pragma once
// The style properties of an element: what a style sheet rule or code sets (Style, every value
// optional) and what the element ends up with once rules, inline values and inheritance are applied
// (ResolvedStyle). Sizes are in panel pixels.
#include "engine/math/Types.h"

#include <optional>

namespace engine {

enum class DisplayStyle { Flex = 0, None = 1 };
enum class FlexDirection { Column = 0, Row = 1 };

struct Edges {
    float left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Edges&, const Edges&) = default;
};

struct Style {
    std::optional<DisplayStyle> display;
    std::optional<FlexDirection> flexDirection;
    std::optional<float> flexGrow;
    std::optional<float> width, height;
    std::optional<Color> color, backgroundColor;
    std::optional<float> fontSize;
    std::optional<float> paddingLeft, paddingTop, paddingRight, paddingBottom;
    std::optional<float> marginLeft, marginTop, marginRight, marginBottom;
    std::optional<float> borderWidth; // the same on every side
    std::optional<Color> borderColor;

    // Every value set in other replaces the one here.
    void MergeFrom(const Style& other);
};

struct ResolvedStyle {
    DisplayStyle display = DisplayStyle::Flex;
    FlexDirection flexDirection = FlexDirection::Column;
    float flexGrow = 0;
    std::optional<float> width, height; // empty: sized by content (or stretched by the parent)
    Color color{1, 1, 1, 1};            // inherited
    Color backgroundColor{0, 0, 0, 0};
    float fontSize = 14; // inherited
    Edges padding, margin;
    // Inside the border box, around the padding: it takes room in layout as padding does.
    float borderWidth = 0;
    Color borderColor{0, 0, 0, 1};
};

} // namespace engine
