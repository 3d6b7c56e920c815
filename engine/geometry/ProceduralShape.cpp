/*
 * Checks a shape's parameters and keeps one mesh for each distinct set of them. Shared asks
 * FindProblem first and throws on a problem, then forms a key from the type name and the written
 * parameters, and calls Build only when that key has no mesh yet. The Check functions are the
 * pieces from which the concrete shapes assemble FindProblem; they return a problem rather than
 * throw.
 */
#include "engine/geometry/ProceduralShape.h"

#include "engine/core/Exception.h"
#include "engine/reflect/JsonWriter.h"
#include "engine/reflect/TypeRegistry.h"

#include <cmath>
#include <map>

ENGINE_REGISTER_TYPE(engine::ProceduralShape, void, "ProceduralShape", "engine.ProceduralShape",
                     "engine");

namespace engine {

namespace {

std::string Number(float value) {
    // std::to_string gives six decimals: 0.5 becomes "0.500000" and is trimmed to "0.5". The point
    // stops the loop, so 100 keeps its zeros.
    std::string text = std::to_string(value);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

} // namespace

const Mesh& ProceduralShape::Shared() {
    if (std::optional<ShapeProblem> problem = FindProblem())
        throw ArgumentException(problem->message, problem->parameter);
    const TypeInfo* type = TypeRegistry::FindFor(*this);
    const std::string typeName = type ? type->name : typeid(*this).name();
    // The parameters as written decide the mesh: equal texts, equal meshes.
    JsonWriter writer([](const Object&) { return nlohmann::json(); });
    const std::string key = typeName + writer.Write(*this).dump();
    static std::map<std::string, std::unique_ptr<Mesh>, std::less<>> meshes;
    // A new key gets an empty pointer here. If Build throws, the entry stays empty and the next
    // call builds again.
    std::unique_ptr<Mesh>& mesh = meshes[key];
    if (!mesh) {
        mesh = Build();
        mesh->SetName(typeName);
    }
    return *mesh;
}

std::optional<ShapeProblem> CheckAtLeast(const char* parameter, float value, float minimum) {
    if (std::isfinite(value) && value >= minimum) return std::nullopt;
    return ShapeProblem{parameter,
                        Number(value) + " is not a number of at least " + Number(minimum)};
}

std::optional<ShapeProblem> CheckAbove(const char* parameter, float value, float minimum) {
    if (std::isfinite(value) && value > minimum) return std::nullopt;
    return ShapeProblem{parameter, Number(value) + " is not a number above " + Number(minimum)};
}

std::optional<ShapeProblem> CheckAtMost(const char* parameter, float value, float maximum,
                                        const std::string& limit) {
    // NaN fails this comparison and is reported. There is no lower limit here, so callers pair it
    // with CheckAtLeast or CheckAbove.
    if (value <= maximum) return std::nullopt;
    return ShapeProblem{parameter,
                        Number(value) + " is more than " + limit + " (" + Number(maximum) + ")"};
}

std::optional<ShapeProblem> CheckCount(const char* parameter, int value, int minimum, int maximum) {
    if (value >= minimum && value <= maximum) return std::nullopt;
    return ShapeProblem{parameter, std::to_string(value) + " is not from " +
                                       std::to_string(minimum) + " to " + std::to_string(maximum)};
}

} // namespace engine
