#pragma once
// A text drawn in its rectangle at a font size in canvas units, placed in the rectangle by its
// alignment. The drawing back end lays the glyphs out; the canvas hands it the box and the anchor.
//   { "type": "Text", "text": "PLAY", "fontSize": 64, "color": "#FFFFFF", "alignment": 4 }
#include "engine/render/TextAnchor.h"
#include "engine/ui/canvas/Graphic.h"

#include <string>

namespace engine::ui {

class Text final : public Graphic {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }

    void Draw(const GraphicDrawContext& context) const override;
    void Reflect(Reflector& r) override;

private:
    std::string _text;
    float _fontSize = 36;
    TextAnchor _alignment = TextAnchor::UpperLeft;
};

} // namespace engine::ui
