#pragma once
// Text drawn in the world (labels on gates, counters, prices) with the built-in bitmap font. One
// font pixel is characterSize / 10 world units, so a capital letter is about 0.7 × characterSize
// high. The text faces -z of its object (towards a camera looking along +z), or always faces the
// camera when billboard is set. Without a material it draws unlit in its colour.
//   { "type": "TextMesh", "text": "+5", "color": "#FFFFFF", "anchor": 4, "billboard": true }
#include "engine/geometry/Mesh.h"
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

    const Mesh* DrawnMesh() const override;
    Matrix4x4 DrawMatrix(const Camera& camera) const override;

    void Reflect(Reflector& r) override;

private:
    void Rebuild() const;

    std::string _text;
    Color _color = Color::White();
    float _characterSize = 1;
    TextAnchor _anchor = TextAnchor::MiddleCenter;
    bool _billboard = false;
    mutable bool _dirty = true;
    mutable Mesh _mesh;
    mutable std::vector<float> _glyphScratch;
};

} // namespace engine
