#include "engine/render/TextMesh.h"

#include "engine/math/Matrix.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

#include <stb/stb_easy_font.h>

#include <algorithm>

ENGINE_REGISTER_TYPE(engine::TextMesh, engine::Renderer, "TextMesh", "engine.TextMesh", "engine");

namespace engine {

TextMesh::TextMesh() { UseFallbackMaterial("Unlit").SetColor(_color); }

void TextMesh::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _dirty = true;
}

void TextMesh::SetColor(Color colour) {
    _color = colour;
    fallbackMaterial()->SetColor(colour);
}

void TextMesh::SetCharacterSize(float size) {
    _characterSize = size;
    _dirty = true;
}

void TextMesh::SetAnchor(TextAnchor anchor) {
    _anchor = anchor;
    _dirty = true;
}

const Mesh* TextMesh::DrawnMesh() const {
    if (_dirty) Rebuild();
    return _text.empty() ? nullptr : &_mesh;
}

void TextMesh::Rebuild() const {
    _dirty = false;
    std::vector<Vector3>& vertices = _mesh.EditVertices();
    std::vector<int>& triangles = _mesh.EditTriangles();
    vertices.clear();
    triangles.clear();
    if (_text.empty()) {
        _mesh.SetNormals({});
        return;
    }
    // The font works in pixels with y down; each quad is four vertices of 16 bytes.
    std::string text = _text;
    _glyphScratch.resize(text.size() * 270 * 4 + 64);
    unsigned char colour[4] = {255, 255, 255, 255};
    const int quads = stb_easy_font_print(0, 0, text.data(), colour, _glyphScratch.data(),
                                          int(_glyphScratch.size() * sizeof(float)));
    // The anchor is taken on the inked box, so spacing after the last glyph does not shift it.
    float left = 0, right = 0, top = 0, bottom = 0;
    for (int i = 0; i < quads * 4; ++i) {
        const float x = _glyphScratch[std::size_t(i) * 4],
                    y = _glyphScratch[std::size_t(i) * 4 + 1];
        left = i == 0 ? x : std::min(left, x);
        right = i == 0 ? x : std::max(right, x);
        top = i == 0 ? y : std::min(top, y);
        bottom = i == 0 ? y : std::max(bottom, y);
    }
    const int column = int(_anchor) % 3, row = int(_anchor) / 3;
    const float originX = left + (right - left) * 0.5f * float(column);
    const float originY = top + (bottom - top) * 0.5f * float(row);
    const float scale = _characterSize * 0.1f;
    for (int q = 0; q < quads; ++q) {
        const int first = int(vertices.size());
        for (int v = 0; v < 4; ++v) {
            const float* vertex = _glyphScratch.data() + (q * 4 + v) * 4;
            vertices.emplace_back((vertex[0] - originX) * scale, (originY - vertex[1]) * scale,
                                  0.0f);
        }
        triangles.insert(triangles.end(),
                         {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    std::vector<Vector3> normals(vertices.size(), Vector3(0, 0, -1));
    _mesh.SetNormals(normals);
}

Matrix4x4 TextMesh::DrawMatrix(const Camera& camera) const {
    if (!_billboard) return transform().localToWorldMatrix();
    return TRS(transform().position(), camera.transform().rotation(), transform().lossyScale());
}

void TextMesh::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r.Field("text", _text);
    r.Field("color", _color);
    r.Field("characterSize", _characterSize);
    r.Field("anchor", _anchor);
    r.Field("billboard", _billboard);
    if (r.Reading()) {
        _dirty = true;
        fallbackMaterial()->SetColor(_color);
    }
}

} // namespace engine
