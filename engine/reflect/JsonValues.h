#pragma once
// The JSON forms of the engine's value types, shared by the reader and the writer: vectors as
// arrays of numbers, rotations as Euler degrees [x, y, z] or a quaternion [x, y, z, w], colours as
// [r, g, b(, a)] or "#RRGGBB(AA)".
#include "engine/math/Types.h"

#include <nlohmann/json.hpp>

#include <span>

namespace engine {

// False when the JSON is not an array of exactly that many numbers (integers for ints).
bool ReadNumbers(const nlohmann::json& node, std::span<float> values);
bool ReadNumbers(const nlohmann::json& node, std::span<int> values);
bool ReadRotation(const nlohmann::json& node, Quaternion& value);
bool ReadColour(const nlohmann::json& node, Color& value);

nlohmann::json WriteNumbers(std::span<const float> values);
nlohmann::json WriteNumbers(std::span<const int> values);
// Exact: the four quaternion components.
nlohmann::json WriteRotation(const Quaternion& value);
nlohmann::json WriteColour(const Color& value);

} // namespace engine
