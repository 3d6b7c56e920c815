#pragma once
// The 32 layers' names and a set of layers as a bit mask (bit n = layer n), as physics filters
// and cameras use them. The name table is process-wide: the built-in names ("Default" = 0,
// "TransparentFX", "Ignore Raycast", "Water" = 4, "UI" = 5) plus what the project's settings set.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr LayerMask(int value) : _value(std::uint32_t(value)) {}

    constexpr int value() const { return int(_value); }
    constexpr void SetValue(int value) { _value = std::uint32_t(value); }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (_value & (1u << layer)) != 0;
    }
    constexpr operator int() const { return value(); }

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) {
        return LayerMask(int(a._value | b._value));
    }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) {
        return LayerMask(int(a._value & b._value));
    }
    friend constexpr LayerMask operator~(LayerMask a) { return LayerMask(int(~a._value)); }
    friend constexpr bool operator==(LayerMask a, LayerMask b) { return a._value == b._value; }

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names> static int GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }
    // Throws ArgumentOutOfRangeException outside 0..31.
    static void SetLayerName(int layer, std::string name);
    static void ResetLayerNames();

private:
    std::uint32_t _value = 0;
};

} // namespace engine
