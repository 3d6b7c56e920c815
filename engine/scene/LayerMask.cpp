/*
 * Translates between layer names and numbers through one shared table of 32 strings, filled with
 * the built-in names on first use. The name search runs upward from layer 0, so a name held by two
 * layers resolves to the lower one.
 */
#include "engine/scene/LayerMask.h"

#include "engine/core/Exception.h"

#include <array>

namespace engine {

namespace {
using Table = std::array<std::string, 32>;

Table BuiltIn() {
    Table names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

Table& Names() {
    static Table names = BuiltIn();
    return names;
}
} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 in the built-in table.
    if (name.empty()) return -1;
    const Table& names = Names();
    for (int layer = 0; layer < 32; ++layer)
        if (names[std::size_t(layer)] == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[std::size_t(layer)] : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return int(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31)
        throw ArgumentOutOfRangeException("A layer is a number from 0 to 31.", "layer");
    Names()[std::size_t(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() { Names() = BuiltIn(); }

} // namespace engine
