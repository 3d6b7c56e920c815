/*
 * Layers one set of optional style values over another, property by property. A value that is
 * empty in the later style leaves the earlier one standing, so the order of MergeFrom calls
 * decides which wins.
 */
#include "engine/ui/Style.h"

namespace engine {

namespace {
template <class T> void Take(std::optional<T>& into, const std::optional<T>& from) {
    if (from) into = from;
}
} // namespace

// A property added to Style needs a line here too, or merging drops it silently.
void Style::MergeFrom(const Style& other) {
    Take(display, other.display);
    Take(flexDirection, other.flexDirection);
    Take(flexGrow, other.flexGrow);
    Take(width, other.width);
    Take(height, other.height);
    Take(color, other.color);
    Take(backgroundColor, other.backgroundColor);
    Take(fontSize, other.fontSize);
    Take(paddingLeft, other.paddingLeft);
    Take(paddingTop, other.paddingTop);
    Take(paddingRight, other.paddingRight);
    Take(paddingBottom, other.paddingBottom);
    Take(marginLeft, other.marginLeft);
    Take(marginTop, other.marginTop);
    Take(marginRight, other.marginRight);
    Take(marginBottom, other.marginBottom);
    Take(borderWidth, other.borderWidth);
    Take(borderColor, other.borderColor);
}

} // namespace engine
