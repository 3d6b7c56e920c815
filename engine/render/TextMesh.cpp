/*
 * Turns a string into a mesh of one quad per glyph and keeps the fallback material in step with
 * the text's colour and outline. Changes that move vertices (text, size, anchor) just set _dirty,
 * and the mesh is rebuilt when DrawnMesh() next asks for it. Colour and outline go straight to the
 * material and leave the mesh alone. Turning towards the camera happens in the draw matrix, so it
 * needs no rebuild either.
 */
#include "engine/render/TextMesh.h"

#include "engine/math/Matrix.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

#include <algorithm>

ENGINE_REGISTER_TYPE(engine::TextMesh, engine::Renderer, "TextMesh", "engine.TextMesh", "engine");

namespace engine {

TextMesh::TextMesh() {
    // Has to come before UpdateMaterial(), which dereferences the fallback material made here.
    UseFallbackMaterial("Text").SetMainTexture(&DistanceFieldFont::Default().atlas());
    UpdateMaterial();
}

void TextMesh::SetText(std::string text) {
    // Setting the same text again, as a label refreshed every frame may do, costs no rebuild.
    if (text == _text) return;
    _text = std::move(text);
    _dirty = true;
}

void TextMesh::SetColor(Color colour) {
    _color = colour;
    UpdateMaterial();
}

void TextMesh::SetCharacterSize(float size) {
    _characterSize = size;
    _dirty = true;
}

void TextMesh::SetAnchor(TextAnchor anchor) {
    _anchor = anchor;
    _dirty = true;
}

void TextMesh::SetOutlineWidth(float width) {
    _outlineWidth = width;
    UpdateMaterial();
}

void TextMesh::SetOutlineColor(Color colour) {
    _outlineColor = colour;
    UpdateMaterial();
}

void TextMesh::UpdateMaterial() {
    static const int outlineWidthId = PropertyToID("_OutlineWidth"),
                     outlineColourId = PropertyToID("_OutlineColor");
    Material& material = *fallbackMaterial();
    material.SetColor(_color);
    // The shader takes the outline as a step in the atlas's distance: font pixels times the
    // field's slope, short of where the field runs out.
    const DistanceFieldFont& font = DistanceFieldFont::Default();
    // The inverse of the scale in Rebuild(): the character size cancels out, which is why
    // SetCharacterSize() need not update the material. With a cap height of 35, a width of 0.08
    // gives 0.08 × 35 / 0.7 = 4 font pixels. A negative width counts as 0.
    const float pixels = std::max(_outlineWidth, 0.0f) * font.capHeight() / 0.7f;
    material.SetFloat(outlineWidthId, std::min(pixels * DistanceFieldFont::AlphaPerPixel(), 0.45f));
    material.SetColor(outlineColourId, _outlineColor);
}

const Mesh* TextMesh::DrawnMesh() const {
    if (_dirty) Rebuild();
    return _text.empty() ? nullptr : &_mesh;
}

void TextMesh::Rebuild() const {
    _dirty = false;
    std::vector<Vector3>& vertices = _mesh.EditVertices();
    std::vector<Vector2>& uv = _mesh.EditUV();
    std::vector<int>& triangles = _mesh.EditTriangles();
    vertices.clear();
    uv.clear();
    triangles.clear();
    _quads.clear();
    DistanceFieldFont& font = DistanceFieldFont::Default();
    const std::string_view text = _text;
    float baseline = 0;
    // The <= lets an empty last line through: "a\n" has size 2, so after "a" the loop runs once
    // more with start at 2. Without a further line break, find() returns npos, min() turns it into
    // the text's end, and start then passes the size and ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        font.AppendLine(text.substr(start, end - start), baseline, _quads);
        baseline -= font.lineHeight();
        start = end + 1;
    }
    // The anchor is taken on the inked box, so spacing after the last glyph does not shift it;
    // the quads' padding around the outlines is left out of that box.
    const float pad = float(font.IsBuiltIn() ? 0 : DistanceFieldFont::kSpread);
    float left = 0, right = 0, bottom = 0, top = 0;
    for (std::size_t i = 0; i < _quads.size(); ++i) {
        const Vector2 low = _quads[i].min + pad, high = _quads[i].max - pad;
        left = i == 0 ? low.x : std::min(left, low.x);
        bottom = i == 0 ? low.y : std::min(bottom, low.y);
        right = i == 0 ? high.x : std::max(right, high.x);
        top = i == 0 ? high.y : std::max(top, high.y);
    }
    // The anchor's number is row × 3 + column, rows from the top. MiddleRight (5) gives column 2
    // and row 1, so the origin is the box's right edge at half its height. This relies on the
    // order of TextAnchor's values.
    const int column = int(_anchor) % 3, row = int(_anchor) / 3;
    const Vector2 origin(left + (right - left) * 0.5f * float(column),
                         top - (top - bottom) * 0.5f * float(row));
    const float scale = _characterSize * 0.7f / font.capHeight();
    for (const DistanceFieldFont::Quad& quad : _quads) {
        const int first = int(vertices.size());
        // The full quad is placed, padding included, since the outline and soft edge are drawn
        // there; just the anchor box leaves it out.
        const Vector2 low = (quad.min - origin) * scale, high = (quad.max - origin) * scale;
        vertices.insert(vertices.end(), {Vector3(low.x, low.y, 0), Vector3(low.x, high.y, 0),
                                         Vector3(high.x, high.y, 0), Vector3(high.x, low.y, 0)});
        uv.insert(uv.end(), {quad.uvMin, Vector2(quad.uvMin.x, quad.uvMax.y), quad.uvMax,
                             Vector2(quad.uvMax.x, quad.uvMin.y)});
        triangles.insert(triangles.end(),
                         {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    _mesh.EditNormals().assign(vertices.size(), Vector3(0, 0, -1));
}

Matrix4x4 TextMesh::DrawMatrix(const Camera& camera) const {
    if (!_billboard) return transform().localToWorldMatrix();
    // Takes the camera's rotation in place of the object's own, while position and scale stay the
    // object's.
    return TRS(transform().position(), camera.transform().rotation(), transform().lossyScale());
}

void TextMesh::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r.Field("text", _text);
    r.Field("color", _color);
    r.Field("characterSize", _characterSize);
    r.Field("anchor", _anchor);
    r.Field("billboard", _billboard);
    r.Field("outlineWidth", _outlineWidth);
    r.Field("outlineColor", _outlineColor);
    // Reading fills the members directly, past the setters, so both the mesh and the material have
    // to be brought up to date here.
    if (r.Reading()) {
        _dirty = true;
        UpdateMaterial();
    }
}

} // namespace engine
