#pragma once
// Builds generated meshes (the built-in primitives, the procedural shapes) from a few surface
// pieces, with the engine's winding: clockwise seen from the side the normals face, the winding
// of a left-handed world.
#include "engine/geometry/Mesh.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// One ring of a surface of revolution about y.
struct RingPoint {
    float radius = 0, height = 0;
    Vector2 normal{1, 0}; // (radial part, y part)
    float v = 0;          // the texture's v along the profile
};

class MeshBuilder {
public:
    int Vertex(Vector3 position, Vector3 normal, Vector2 texture);
    // a b c d clockwise seen from the front.
    void Quad(int a, int b, int c, int d);
    void Triangle(int a, int b, int c);

    // A flat rectangle through centre spanned by u (to the right, seen from the front) and v
    // (up), facing normal; cells × cells quads. The texture runs from (0, 0) at centre - (u + v)
    // / 2 to (1, 1) at the opposite corner, or the other way round with halfTurn.
    void Face(Vector3 centre, Vector3 u, Vector3 v, Vector3 normal, int cells,
              bool halfTurn = false);
    // A smooth surface of revolution about y through rings listed from the bottom of the profile
    // to its top (the outside is to the right of the profile walked that way, seen with +y up
    // and the radius growing to the right). The texture's u runs once around from the seam at +x,
    // growing to the right seen from outside; v is the rings' own.
    void Revolve(int segments, std::span<const RingPoint> rings);
    // A flat disc facing up or down, the texture upright seen from outside filling its square.
    void Disc(float y, float radius, int segments, bool up);

    // Turns everything added from vertex `first` on by the rotation (positions and normals).
    void Rotate(int first, Quaternion rotation);
    int vertexCount() const { return int(_vertices.size()); }

    std::unique_ptr<Mesh> Build(std::string_view name) const;

private:
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv;
    std::vector<int> _triangles;
};

} // namespace engine
