#pragma once
// The JSON that make-level writes: objects keep the order their keys were given in (name first,
// then the pose, components and children, as designers write scene files), and the text is laid
// out as the shipped scenes are: two spaces per level, short arrays of numbers on one line.
#include <nlohmann/json.hpp>

#include <string>

namespace tool {

using SceneJson = nlohmann::ordered_json;

// [x, y, z] with three decimals: enough for placing, and readable.
SceneJson Triple(double x, double y, double z);

std::string FormatSceneJson(const SceneJson& value);

} // namespace tool
