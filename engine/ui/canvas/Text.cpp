/*
 * Hands one string to the canvas draw list, with its box mapped to list coordinates and its font
 * size scaled.
 */
#include "engine/ui/canvas/Text.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/DrawList2D.h"

ENGINE_REGISTER_TYPE(engine::ui::Text, engine::ui::Graphic, "Text", "engine.UI.Text", "engine");

namespace engine::ui {

void Text::Draw(const GraphicDrawContext& context) const {
    const Color colour = DrawnColor(context.alpha);
    // Empty text, no size or full transparency would show nothing, so nothing is added to the
    // list.
    if (_text.empty() || _fontSize <= 0 || colour.a <= 0) return;
    context.list.AddText(context.ToList(context.rect), _text, _fontSize * context.scale, colour,
                         _alignment);
}

void Text::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("text", _text);
    r.Field("fontSize", _fontSize);
    r.Field("alignment", _alignment);
}

} // namespace engine::ui
