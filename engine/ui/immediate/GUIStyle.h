#pragma once
// How the immediate-mode layer draws a label or a button: font size, alignment, and the text and
// background colours while idle (normal) and while the pointer holds it (active). Copy one of the
// defaults and change what differs: GUIStyle style = GUIStyle::button(); style.fontSize = 36;
#include "engine/math/Types.h"
#include "engine/render/TextAnchor.h"

namespace engine {

struct GUIStyleState {
    Color textColor{1, 1, 1, 1};
    Color background{0, 0, 0, 0}; // alpha 0: nothing behind the text
};

struct GUIStyle {
    float fontSize = 14; // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    GUIStyleState normal;
    GUIStyleState active;

    // White text at the top left, no background.
    static const GUIStyle& label();
    // White text centred on a grey face that darkens while pressed.
    static const GUIStyle& button();
};

} // namespace engine
