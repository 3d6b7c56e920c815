/*
 * Converts vectors, rotations and colours to and from JSON nodes. The readers answer false for a
 * shape they do not accept, and the writers build fresh arrays. Rotations and colours are read
 * through ReadNumbers into local buffers, so the caller's value changes only on success.
 */
#include "engine/reflect/JsonValues.h"

#include "engine/core/Exception.h"
#include "engine/math/Color.h"
#include "engine/math/Rotation.h"

namespace engine {

using nlohmann::json;

// Elements before a bad one are already overwritten when this returns false, so a caller that must
// keep its old values passes a scratch buffer.
bool ReadNumbers(const json& node, std::span<float> values) {
    if (!node.is_array() || node.size() != values.size()) return false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!node[i].is_number()) return false;
        values[i] = node[i].get<float>();
    }
    return true;
}

bool ReadNumbers(const json& node, std::span<int> values) {
    if (!node.is_array() || node.size() != values.size()) return false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A number written as 2.0 is a float to the library and is refused here.
        if (!node[i].is_number_integer()) return false;
        values[i] = node[i].get<int>();
    }
    return true;
}

bool ReadRotation(const json& node, Quaternion& value) {
    if (!node.is_array()) return false;
    if (node.size() == 3) {
        float euler[3];
        if (!ReadNumbers(node, euler)) return false;
        value = Euler(euler[0], euler[1], euler[2]);
        return true;
    }
    float xyzw[4];
    if (!ReadNumbers(node, xyzw)) return false;
    // JSON keeps w last but the constructor takes it first: [0, 0, 0, 1] becomes Quaternion(1, 0,
    // 0, 0).
    value = Quaternion(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
    return true;
}

bool ReadColour(const json& node, Color& value) {
    if (node.is_string()) {
        try {
            value = ParseHexColor(node.get<std::string>());
            return true;
        } catch (const FormatException&) {
            return false;
        }
    }
    if (!node.is_array() || (node.size() != 3 && node.size() != 4)) return false;
    float channels[4] = {0, 0, 0, 1};
    // The span covers just the channels given, so [1, 0.5, 0] leaves alpha at its preset 1.
    if (!ReadNumbers(node, std::span<float>(channels, node.size()))) return false;
    value = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

json WriteNumbers(std::span<const float> values) {
    return json(std::vector<float>(values.begin(), values.end()));
}
json WriteNumbers(std::span<const int> values) {
    return json(std::vector<int>(values.begin(), values.end()));
}

json WriteRotation(const Quaternion& value) {
    return json::array({value.x, value.y, value.z, value.w});
}

json WriteColour(const Color& value) { return json::array({value.r, value.g, value.b, value.a}); }

} // namespace engine
