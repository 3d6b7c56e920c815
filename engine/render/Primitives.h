#pragma once
// The built-in shapes, made once per process and shared (never edit them: copy first). Sizes are
// the ones content is laid out with: a unit cube, a sphere of diameter 1, a cylinder and a capsule
// 2 high with diameter 1, a 10 × 10 plane facing +y and a unit quad facing -z (towards a default
// camera). Texture coordinates: each cube face and the quad show the whole texture upright seen
// from outside, the plane too but turned half a turn ((0, 0) at its +x +z corner, so a ground plane
// textured from above keeps the layout its art was drawn for); round shapes wrap it once around
// from +x (v bottom to top) with flat caps.
#include "engine/geometry/Mesh.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Content stores these numbers (enumerations are written as numbers): never renumber.
enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

class Primitives {
public:
    static const Mesh& Get(PrimitiveType type);
    // "Cube", "Sphere", ... ignoring case; nullopt for anything else.
    static std::optional<PrimitiveType> FromName(std::string_view name);
    static std::string_view Name(PrimitiveType type);
    // A new root object named after the shape with a MeshFilter and a MeshRenderer (no material).
    static GameObject& CreatePrimitive(PrimitiveType type);
};

} // namespace engine
