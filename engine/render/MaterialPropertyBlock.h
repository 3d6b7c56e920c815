#pragma once
// Values that override a material's for one renderer (or one of its slots) without touching the
// shared material. Renderer::SetPropertyBlock copies the block, so the caller may reuse it.
#include "engine/render/PropertySet.h"

namespace engine {

class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value) { _set.SetFloat(PropertyToID(name), value); }
    void SetFloat(int id, float value) { _set.SetFloat(id, value); }
    void SetColor(std::string_view name, Color value) { _set.SetColor(PropertyToID(name), value); }
    void SetColor(int id, Color value) { _set.SetColor(id, value); }
    void SetVector(std::string_view name, Vector4 value) {
        _set.SetVector(PropertyToID(name), value);
    }
    void SetVector(int id, Vector4 value) { _set.SetVector(id, value); }
    void SetTexture(std::string_view name, Texture2D* texture) {
        _set.SetTexture(PropertyToID(name), texture);
    }

    // 0, black with zero alpha, or zero when the block holds no such value.
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    float GetFloat(int id) const {
        float value = 0;
        _set.TryGetFloat(id, value);
        return value;
    }
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    Color GetColor(int id) const {
        Color value{0, 0, 0, 0};
        _set.TryGetColor(id, value);
        return value;
    }
    Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToID(name)); }
    Vector4 GetVector(int id) const {
        Vector4 value{0, 0, 0, 0};
        _set.TryGetVector(id, value);
        return value;
    }
    Texture2D* GetTexture(std::string_view name) const {
        return _set.GetTexture(PropertyToID(name));
    }
    bool HasProperty(std::string_view name) const { return _set.Has(PropertyToID(name)); }
    bool HasColor(std::string_view name) const {
        Color ignored;
        return _set.TryGetColor(PropertyToID(name), ignored);
    }
    bool HasFloat(std::string_view name) const {
        float ignored;
        return _set.TryGetFloat(PropertyToID(name), ignored);
    }

    bool isEmpty() const { return _set.empty(); }
    void Clear() { _set.Clear(); }
    const PropertySet& properties() const { return _set; }

private:
    PropertySet _set;
};

} // namespace engine
