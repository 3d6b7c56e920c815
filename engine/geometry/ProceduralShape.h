#pragma once
// A mesh generated from a few parameters, named in content by its type and parameters inside a
// MeshFilter:
//   { "type": "MeshFilter", "shape": { "type": "CylinderShape", "radius": 0.3, "bevel": 0.05 } }
// Every shape is centred on the origin, in the units of its parameters, with outward normals and
// texture coordinates. The concrete shapes are in ProceduralShapes.h.
#include "engine/core/Reflectable.h"
#include "engine/geometry/Mesh.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

// A parameter that cannot make the shape: its field name and what is wrong with its value.
struct ShapeProblem {
    std::string parameter;
    std::string message;
};

class ProceduralShape : public Reflectable {
public:
    // The first parameter out of its range; nullopt when the shape can be built.
    virtual std::optional<ShapeProblem> FindProblem() const = 0;
    // A new mesh for the parameters (FindProblem() must have found nothing).
    virtual std::unique_ptr<Mesh> Build() const = 0;

    // The mesh for these parameters, made on first use and shared for the whole process with
    // every shape of the same type and parameters (so they draw together); never edit it.
    // Throws ArgumentException (paramName: the parameter) when FindProblem() finds something.
    const Mesh& Shared();
};

// Range checks for FindProblem(): nullopt when the value is finite and in range.
std::optional<ShapeProblem> CheckAtLeast(const char* parameter, float value, float minimum);
std::optional<ShapeProblem> CheckAbove(const char* parameter, float value, float minimum);
std::optional<ShapeProblem> CheckAtMost(const char* parameter, float value, float maximum,
                                        const std::string& limit);
std::optional<ShapeProblem> CheckCount(const char* parameter, int value, int minimum, int maximum);

} // namespace engine
