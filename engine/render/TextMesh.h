#pragma once
// Text drawn in the world (labels on gates, counters, prices) with the interface's font, from a
// distance-field atlas (DistanceFieldFont), so its edges stay smooth at every size and distance.
// A capital letter is 0.7 × characterSize high (world units before the object's scale). An
// outline of outlineWidth × characterSize in outlineColor around the glyphs keeps it readable
// over any ground (0: none; at most about 0.15). The text faces -z of its object (towards a
// camera looking along +z), or always faces the camera when billboard is set. Without a material
// it draws with the "Text" shader in its colour, blended over what lies behind.
//   { "type": "TextMesh", "text": "+5", "color": "#FFFFFF", "anchor": 4, "billboard": true,
//     "outlineWidth": 0.08, "outlineColor": "#1B3A2A" }
#include "engine/geometry/Mesh.h"
#include "engine/render/DistanceFieldFont.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

#include <memory>
#include <string>

namespace engine {

class TextMesh final : public Renderer {
public:
    TextMesh();

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    Color color() const { return _color; }
    void SetColor(Color colour);
    float characterSize() const { return _characterSize; }
    void SetCharacterSize(float size);
    TextAnchor anchor() const { return _anchor; }
    void SetAnchor(TextAnchor anchor);
    bool billboard() const { return _billboard; }
    void SetBillboard(bool billboard) { _billboard = billboard; }
    float outlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float width);
    Color outlineColor() const { return _outlineColor; }
    void SetOutlineColor(Color colour);

    const Mesh* DrawnMesh() const override;
    Matrix4x4 DrawMatrix(const Camera& camera) const override;
    // Soft edges blend over what lies behind.
    bool DrawsTransparent() const override { return true; }

    void Reflect(Reflector& r) override;

private:
    void Rebuild() const;
    void UpdateMaterial();

    std::string _text;
    Color _color = Color::White();
    float _characterSize = 1;
    TextAnchor _anchor = TextAnchor::MiddleCenter;
    bool _billboard = false;
    float _outlineWidth = 0;
    Color _outlineColor = Color::Black();
    mutable bool _dirty = true;
    mutable Mesh _mesh;
    mutable std::vector<DistanceFieldFont::Quad> _quads;
};

} // namespace engine
