/*
 * Collects points as three parallel arrays of positions, normals and texture coordinates, with
 * triangles as indices into them, until Build hands all four to a new Mesh. Each surface piece
 * notes where its own vertices begin and offsets its indices by that, so pieces can be added in
 * any order. They share no vertices, which keeps edges hard where two pieces meet. Rotate acts on
 * vertices already present, so it comes after the pieces it should turn.
 */
#include "engine/geometry/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <numbers>
#include <string>

namespace engine {

int MeshBuilder::Vertex(Vector3 position, Vector3 normal, Vector2 texture) {
    _vertices.push_back(position);
    _normals.push_back(normal);
    _uv.push_back(texture);
    return int(_vertices.size()) - 1;
}

void MeshBuilder::Quad(int a, int b, int c, int d) {
    _triangles.insert(_triangles.end(), {a, b, c, a, c, d});
}

void MeshBuilder::Triangle(int a, int b, int c) { _triangles.insert(_triangles.end(), {a, b, c}); }

void MeshBuilder::Face(Vector3 centre, Vector3 u, Vector3 v, Vector3 normal, int cells,
                       bool halfTurn) {
    const int start = vertexCount();
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            const float s = float(i) / float(cells), t = float(j) / float(cells);
            const Vector2 texture = halfTurn ? Vector2(1 - s, 1 - t) : Vector2(s, t);
            Vertex(centre + u * (s - 0.5f) + v * (t - 0.5f), normal, texture);
        }
    const int row = cells + 1;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const int a = start + j * row + i;
            Quad(a, a + row, a + row + 1, a + 1);
        }
}

void MeshBuilder::Revolve(int segments, std::span<const RingPoint> rings) {
    const int start = vertexCount();
    for (const RingPoint& p : rings)
        for (int i = 0; i <= segments; ++i) {
            // The last column repeats the first one's positions with u at 1 instead of 0; a shared
            // column would squeeze the whole texture backwards into the last strip.
            const float around = float(i) / float(segments);
            const float angle = 2.0f * std::numbers::pi_v<float> * around;
            const float c = std::cos(angle), s = std::sin(angle);
            Vertex({p.radius * c, p.height, p.radius * s},
                   glm::normalize(Vector3(p.normal.x * c, p.normal.y, p.normal.x * s)),
                   {around, p.v});
        }
    const int row = segments + 1;
    for (int j = 0; j + 1 < int(rings.size()); ++j)
        for (int i = 0; i < segments; ++i) {
            // With 4 segments a row is 5 vertices, so ring 1, column 2 is start + 7.
            const int a = start + j * row + i;
            Quad(a, a + row, a + row + 1, a + 1);
        }
}

void MeshBuilder::Disc(float y, float radius, int segments, bool up) {
    const Vector3 normal(0, up ? 1.0f : -1.0f, 0);
    auto texture = [&](float x, float z) {
        // x and z run from -radius to radius, so this spans 0 to 1; radius must not be 0.
        return Vector2(0.5f + 0.5f * x / radius, 0.5f + (up ? 0.5f : -0.5f) * z / radius);
    };
    const int centre = Vertex({0, y, 0}, normal, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * float(i) / float(segments);
        const float x = radius * std::cos(angle), z = radius * std::sin(angle);
        Vertex({x, y, z}, normal, texture(x, z));
    }
    for (int i = 0; i < segments; ++i) {
        const int a = centre + 1 + i;
        // Rising angles turn from +x towards +z, counter-clockwise seen from above in a
        // left-handed world, so the upward disc swaps its last two corners to come out clockwise.
        if (up)
            Triangle(centre, a + 1, a);
        else
            Triangle(centre, a, a + 1);
    }
}

void MeshBuilder::Rotate(int first, Quaternion rotation) {
    // Triangles hold only indices, so turning the points about the origin leaves them valid.
    for (std::size_t i = std::size_t(first); i < _vertices.size(); ++i) {
        _vertices[i] = rotation * _vertices[i];
        _normals[i] = rotation * _normals[i];
    }
}

std::unique_ptr<Mesh> MeshBuilder::Build(std::string_view name) const {
    auto mesh = std::make_unique<Mesh>();
    mesh->SetName(std::string(name));
    mesh->SetVertices(_vertices);
    mesh->SetTriangles(_triangles);
    mesh->SetNormals(_normals);
    mesh->SetUV(_uv);
    return mesh;
}

} // namespace engine
