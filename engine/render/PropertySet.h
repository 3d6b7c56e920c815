#pragma once
// Named shader inputs (floats, vectors, colours, textures) keyed by property id. One mechanism
// behind materials, property blocks and the shader globals; lookups are linear over a handful of
// entries, which beats hashing at the sizes materials have.
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <string_view>
#include <vector>

namespace engine {

class Texture2D;

class PropertySet {
public:
    enum class Kind { Float, Vector, Texture };
    struct Entry {
        int id = 0;
        Kind kind = Kind::Float;
        Vector4 value{0, 0, 0, 0}; // a float is value.x; a colour is (r, g, b, a)
        Ref<Texture2D> texture;
    };

    void SetFloat(int id, float value);
    void SetVector(int id, Vector4 value);
    void SetColor(int id, Color value) { SetVector(id, {value.r, value.g, value.b, value.a}); }
    void SetTexture(int id, Texture2D* texture);

    // False (out unchanged) when the id holds no value of that kind.
    bool TryGetFloat(int id, float& out) const;
    bool TryGetVector(int id, Vector4& out) const;
    bool TryGetColor(int id, Color& out) const;
    Texture2D* GetTexture(int id) const;
    // True when the id holds a texture slot, even an empty one (which clears what lies below it).
    bool TryGetTexture(int id, Texture2D*& out) const;
    bool Has(int id) const { return Find(id) != nullptr; }

    bool empty() const { return _entries.empty(); }
    void Clear() { _entries.clear(); }
    const std::vector<Entry>& entries() const { return _entries; }

private:
    const Entry* Find(int id) const;
    Entry& Slot(int id, Kind kind);
    std::vector<Entry> _entries;
};

// The process-wide id of a property name ("_Color"); the same name gives the same id for the
// whole process, different names different ids.
int PropertyToID(std::string_view name);
// The name an id was made from (empty for an unknown id).
std::string_view PropertyName(int id);

} // namespace engine
