#pragma once
// What a surface looks like: the shader that draws it ("Lit", "Unlit", "Ground", "Rim") and the
// values it reads (colour, floats, vectors, textures) plus keywords. Authored as asset files:
//   { "type": "Material", "shader": "Lit", "color": [1, 0.5, 0], "mainTexture":
//   "textures/Stripes.asset.json",
//     "floats": [{ "name": "_FeedbackIntensity", "value": 0 }],
//     "vectors": [{ "name": "_MainTex_ST", "value": [2, 2, 0, 0] }] }
// The built-in shaders multiply the colour by "_MainTex" (white when there is none), sampled at
// the mesh's texture coordinates × "_MainTex_ST".xy + "_MainTex_ST".zw.
// Several renderers share one material; Renderer::material() gives a renderer its own copy.
#include "engine/assets/DataAsset.h"
#include "engine/render/PropertySet.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Material final : public DataAsset {
public:
    Material();
    explicit Material(std::string shader);

    // A copy with the same shader, values and keywords, named "<name> (Instance)".
    std::unique_ptr<Material> Clone() const;
    void CopyPropertiesFrom(const Material& source);

    const std::string& shader() const { return _shader; }
    void SetShader(std::string shader) { _shader = std::move(shader); }

    // "_Color"; white when the material has none.
    Color color() const;
    void SetColor(Color colour);

    void SetFloat(std::string_view name, float value) {
        _properties.SetFloat(PropertyToID(name), value);
    }
    void SetFloat(int id, float value) { _properties.SetFloat(id, value); }
    // 0 when the material has no such float.
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    float GetFloat(int id) const;
    void SetColor(std::string_view name, Color value) {
        _properties.SetColor(PropertyToID(name), value);
    }
    void SetColor(int id, Color value) { _properties.SetColor(id, value); }
    // Black with zero alpha when the material has no such colour.
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    Color GetColor(int id) const;
    void SetVector(std::string_view name, Vector4 value) {
        _properties.SetVector(PropertyToID(name), value);
    }
    void SetVector(int id, Vector4 value) { _properties.SetVector(id, value); }
    Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToID(name)); }
    Vector4 GetVector(int id) const;
    void SetTexture(std::string_view name, Texture2D* texture) {
        _properties.SetTexture(PropertyToID(name), texture);
    }
    // "_MainTex" falls back to the authored mainTexture until one is set (nullptr clears it).
    Texture2D* GetTexture(std::string_view name) const { return GetTexture(PropertyToID(name)); }
    Texture2D* GetTexture(int id) const;
    Texture2D* mainTexture() const;
    void SetMainTexture(Texture2D* texture) { SetTexture("_MainTex", texture); }
    // Tiling and offset of the main texture ("_MainTex_ST": scale xy, offset zw).
    Vector2 mainTextureScale() const;
    void SetMainTextureScale(Vector2 scale);
    Vector2 mainTextureOffset() const;
    void SetMainTextureOffset(Vector2 offset);
    bool HasProperty(std::string_view name) const { return _properties.Has(PropertyToID(name)); }
    bool HasProperty(int id) const { return _properties.Has(id); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return _keywords; }

    const PropertySet& properties() const { return _properties; }

    void Reflect(Reflector& r) override;

private:
    std::string _shader = "Lit";
    PropertySet _properties;
    std::vector<std::string> _keywords;
    Ref<Texture2D> _mainTexture; // authored "mainTexture", seen as "_MainTex"
};

} // namespace engine
