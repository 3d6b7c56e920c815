#include "engine/render/Material.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine {

namespace {
// The authored form of the property lists: { "name": ..., "value": ... }.
template <class T> struct NamedValue {
    std::string name;
    T value{};
    void Reflect(Reflector& r) {
        r.Field("name", name);
        r.Field("value", value);
    }
};
} // namespace

} // namespace engine

ENGINE_REGISTER_TYPE(engine::Material, engine::DataAsset, "Material", "engine.Material", "engine");

namespace engine {

Material::Material() { SetName("Material"); }

Material::Material(std::string shader) : Material() { _shader = std::move(shader); }

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>(_shader);
    copy->CopyPropertiesFrom(*this);
    copy->SetName(Name() + " (Instance)");
    return copy;
}

void Material::CopyPropertiesFrom(const Material& source) {
    _shader = source._shader;
    _properties = source._properties;
    _keywords = source._keywords;
    _mainTexture = source._mainTexture;
}

Color Material::color() const {
    Color colour = Color::White();
    _properties.TryGetColor(PropertyToID("_Color"), colour);
    return colour;
}

void Material::SetColor(Color colour) { _properties.SetColor(PropertyToID("_Color"), colour); }

float Material::GetFloat(int id) const {
    float value = 0;
    _properties.TryGetFloat(id, value);
    return value;
}

Color Material::GetColor(int id) const {
    Color value{0, 0, 0, 0};
    _properties.TryGetColor(id, value);
    return value;
}

Vector4 Material::GetVector(int id) const {
    Vector4 value{0, 0, 0, 0};
    _properties.TryGetVector(id, value);
    return value;
}

Texture2D* Material::GetTexture(std::string_view name) const {
    if (Texture2D* texture = _properties.GetTexture(PropertyToID(name))) return texture;
    return name == "_MainTex" && _mainTexture ? _mainTexture.Get() : nullptr;
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) _keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) { std::erase(_keywords, keyword); }

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::ranges::find(_keywords, keyword) != _keywords.end();
}

void Material::Reflect(Reflector& r) {
    // The lists are the authored view of the property set: filled from it for writing and
    // copying, applied to it after reading.
    Color colour = color();
    std::vector<NamedValue<float>> floats;
    std::vector<NamedValue<Color>> colours;
    std::vector<NamedValue<Vector4>> vectors;
    if (!r.Reading()) {
        const int colourId = PropertyToID("_Color");
        for (const auto& entry : _properties.entries()) {
            std::string name(PropertyName(entry.id));
            if (entry.kind == PropertySet::Kind::Float) floats.push_back({name, entry.value.x});
            else if (entry.kind == PropertySet::Kind::Vector && entry.id != colourId)
                vectors.push_back({name, entry.value});
        }
    }
    r.Field("shader", _shader);
    r.Field("color", colour);
    r.Field("floats", floats);
    r.Field("colors", colours);
    r.Field("vectors", vectors);
    r.Field("keywords", _keywords);
    r.Field("mainTexture", _mainTexture);
    if (r.Reading()) {
        SetColor(colour);
        for (const auto& entry : floats) SetFloat(entry.name, entry.value);
        for (const auto& entry : colours) SetColor(entry.name, entry.value);
        for (const auto& entry : vectors) SetVector(entry.name, entry.value);
    }
}

} // namespace engine
