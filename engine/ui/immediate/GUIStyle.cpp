/*
 * Builds the two default styles once, on first use, and returns references to those shared
 * constants.
 */
#include "engine/ui/immediate/GUIStyle.h"

namespace engine {

const GUIStyle& GUIStyle::label() {
    static const GUIStyle style = [] {
        GUIStyle s;
        s.normal.textColor = s.active.textColor = {0.9f, 0.9f, 0.9f, 1};
        return s;
    }();
    return style;
}

const GUIStyle& GUIStyle::button() {
    static const GUIStyle style = [] {
        GUIStyle s;
        s.alignment = TextAnchor::MiddleCenter;
        // The braces follow the member order of GUIStyleState: text colour, then background.
        s.normal = {{0.9f, 0.9f, 0.9f, 1}, {0.35f, 0.35f, 0.35f, 1}};
        s.active = {{1, 1, 1, 1}, {0.2f, 0.2f, 0.2f, 1}};
        return s;
    }();
    return style;
}

} // namespace engine
