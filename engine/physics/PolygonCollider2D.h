#pragma once
// A 2D outline made of several closed paths in the object's x-y plane, shifted by an offset. It
// takes part in no 3D physics: it is the source of flat meshes for mesh colliders. Under the odd
// winding rule a path inside another is an opening (the ground with the hole cut out).
//   {"type": "PolygonCollider2D", "offset": [0, 0], "paths": [[[0, 0], [0, 4], [4, 4], [4, 0]]]}
#include "engine/geometry/Mesh.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

class PolygonCollider2D final : public Component {
public:
    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }

    int pathCount() const { return int(_paths.size()); }
    // New paths are empty; dropped ones are gone.
    void SetPathCount(int count);
    // Throws ArgumentOutOfRangeException when index is outside 0..pathCount()-1.
    const std::vector<Vector2>& GetPath(int index) const;
    void SetPath(int index, std::span<const Vector2> points);
    // Path 0.
    const std::vector<Vector2>& points() const;
    int GetTotalPointCount() const;

    // A new flat mesh (z = 0) of the filled area. The body is the object's transform: points are
    // offset and scaled by its world scale (x, y), turned by its rotation about z when
    // useBodyRotation, and moved by its world position (x, y) when useBodyPosition. The caller owns
    // the mesh. Throws InvalidOperationException when the paths can't be tessellated.
    std::unique_ptr<Mesh> CreateMesh(bool useBodyPosition, bool useBodyRotation) const;
    // The same into an existing mesh, reusing its buffers.
    void CreateMesh(bool useBodyPosition, bool useBodyRotation, Mesh& into) const;

    void Reflect(Reflector& r) override;

private:
    void CheckIndex(int index) const;

    Vector2 _offset{0.0f};
    std::vector<std::vector<Vector2>> _paths;
};

} // namespace engine
