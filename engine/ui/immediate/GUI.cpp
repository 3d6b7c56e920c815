/*
 * Draws labels and buttons into the overlay list at the moment of the call and keeps no state per
 * control. Button asks GUIPointer both for its look and for its answer.
 */
#include "engine/ui/immediate/GUI.h"

#include "engine/core/Exception.h"
#include "engine/loop/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/immediate/GUIPointer.h"

namespace engine {

namespace {

DrawList2D& Target() {
    const FrameLoop& loop = Runtime::Current().loop();
    // Outside a frame the check lets calls through; inside one, any stage but GUI throws.
    if (loop.InFrame() && loop.currentStage() != FrameStage::GUI)
        throw InvalidOperationException("You can only call GUI functions from inside OnGUI.");
    return RenderSystem::Current().overlay();
}

void Draw(DrawList2D& list, const Rect& position, std::string_view text, const GUIStyle& style,
          const GUIStyleState& state) {
    // The background goes in first so that the text lies over it.
    if (state.background.a > 0) list.AddRect(position, state.background);
    if (!text.empty())
        list.AddText(position, text, style.fontSize, state.textColor, style.alignment);
}

} // namespace

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    Draw(Target(), position, text, style, style.normal);
}

bool GUI::Button(const Rect& position, std::string_view text, const GUIStyle& style) {
    DrawList2D& list = Target();
    const GUIPointer& pointer = GUIPointer::Current();
    // HeldOver tests where the press began, so the button keeps its active look even when the
    // pointer slides off.
    Draw(list, position, text, style, pointer.HeldOver(position) ? style.active : style.normal);
    return pointer.ClickedOver(position);
}

} // namespace engine
