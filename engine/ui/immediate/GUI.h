#pragma once
// The immediate-mode layer: labels and buttons drawn where a component's OnGUI asks for them,
// over the scene and the retained 2D. Rects are screen pixels from the top left (y down).
// A button answers true in the OnGUI call of the frame where the primary pointer (the mouse or
// the first finger) is released over it after it was pressed over it.
#include "engine/math/Rect.h"
#include "engine/ui/immediate/GUIStyle.h"

#include <string_view>

namespace engine {

class GUI {
public:
    // Inside a frame they may only be called from the GUI stage (OnGUI): anything drawn earlier
    // would be wiped when the frame's drawing starts, so that throws InvalidOperationException.
    static void Label(const Rect& position, std::string_view text,
                      const GUIStyle& style = GUIStyle::label());
    static bool Button(const Rect& position, std::string_view text,
                       const GUIStyle& style = GUIStyle::button());
};

} // namespace engine
