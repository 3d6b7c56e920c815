/*
 * Keeps a material's shader, keywords and property values, and converts the values between the
 * run-time property set and the lists of the asset file. The getters start from a default that the
 * set overwrites when it holds the id, so a missing value is no error. The main texture has two
 * sources, an entry in the set and the authored reference, which GetTexture joins into one answer.
 * Reflect converts before its Field calls or after them, depending on the direction.
 */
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
    // Set last, because the constructor names the copy "Material" and CopyPropertiesFrom leaves
    // the name alone. "Glove" gives "Glove (Instance)", and cloning that adds the suffix again.
    copy->SetName(name() + " (Instance)");
    return copy;
}

// Replaces rather than merges: values that the source lacks are gone afterwards. The shader is
// replaced too, but the name stays.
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

Texture2D* Material::GetTexture(int id) const {
    static const int mainTextureId = PropertyToID("_MainTex");
    Texture2D* texture = nullptr;
    // An entry in the set wins even if it holds null, so a cleared texture hides the authored one.
    if (_properties.TryGetTexture(id, texture)) return texture;
    return id == mainTextureId && _mainTexture ? _mainTexture.Get() : nullptr;
}

Texture2D* Material::mainTexture() const {
    static const int id = PropertyToID("_MainTex");
    return GetTexture(id);
}

namespace {
Vector4 TilingOf(const PropertySet& properties) {
    Vector4 tiling{1, 1, 0, 0};
    properties.TryGetVector(PropertyToID("_MainTex_ST"), tiling);
    return tiling;
}
} // namespace

Vector2 Material::mainTextureScale() const { return Vector2(TilingOf(_properties)); }
Vector2 Material::mainTextureOffset() const {
    const Vector4 tiling = TilingOf(_properties);
    return {tiling.z, tiling.w};
}

void Material::SetMainTextureScale(Vector2 scale) {
    // Scale and offset share one vector, so the offset is read first and written back. With no
    // entry yet, a scale of (2, 3) stores (2, 3, 0, 0).
    const Vector4 tiling = TilingOf(_properties);
    SetVector("_MainTex_ST", {scale.x, scale.y, tiling.z, tiling.w});
}

void Material::SetMainTextureOffset(Vector2 offset) {
    const Vector4 tiling = TilingOf(_properties);
    SetVector("_MainTex_ST", {tiling.x, tiling.y, offset.x, offset.y});
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) _keywords.emplace_back(keyword);
}

// Removes each equal entry, so duplicates read from a file go as well; an absent keyword changes
// nothing.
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
    // A main texture set at run time is written (and copied) as the authored one. Reading fills
    // the member, since references are resolved after the fields.
    Ref<Texture2D> writtenTexture;
    if (!r.Reading()) {
        if (Texture2D* main = mainTexture()) writtenTexture = Ref<Texture2D>(main);
        const int colourId = PropertyToID("_Color");
        // The set is keyed by id and the file by name, so each id is turned back into its name.
        // "_Color" is kept out of the vectors because the "color" field carries it.
        for (const auto& entry : _properties.entries()) {
            std::string name(PropertyName(entry.id));
            if (entry.kind == PropertySet::Kind::Float)
                floats.push_back({name, entry.value.x});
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
    // Both operands are lvalues of one type, so the field binds to the member or the local itself,
    // not to a temporary copy.
    r.Field("mainTexture", r.Reading() ? _mainTexture : writtenTexture);
    if (r.Reading()) {
        // Goes first, so a "_Color" entry in the lists below is applied after the "color" field.
        SetColor(colour);
        for (const auto& entry : floats) SetFloat(entry.name, entry.value);
        for (const auto& entry : colours) SetColor(entry.name, entry.value);
        for (const auto& entry : vectors) SetVector(entry.name, entry.value);
    }
}

} // namespace engine
