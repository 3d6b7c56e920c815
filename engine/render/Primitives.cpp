#include "engine/render/Primitives.h"

#include "engine/core/Text.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace engine {

namespace {

constexpr std::array<std::string_view, 6> kNames = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};

struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<int> triangles;

    int Vertex(Vector3 position, Vector3 normal) {
        vertices.push_back(position);
        normals.push_back(normal);
        return int(vertices.size()) - 1;
    }
    // Clockwise seen from the front (the side the normals face), the winding of a left-handed world.
    void Quad(int a, int b, int c, int d) { triangles.insert(triangles.end(), {a, b, c, a, c, d}); }

    std::unique_ptr<Mesh> Build(std::string_view name) {
        auto mesh = std::make_unique<Mesh>();
        mesh->SetName(std::string(name));
        mesh->SetVertices(vertices);
        mesh->SetTriangles(triangles);
        mesh->SetNormals(normals);
        return mesh;
    }
};

// A flat rectangle through centre spanned by u and v, facing normal = Cross(u, v)'s opposite
// in a left-handed world; cells × cells quads.
void Face(Builder& b, Vector3 centre, Vector3 u, Vector3 v, Vector3 normal, int cells) {
    const int start = int(b.vertices.size());
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            const float s = float(i) / float(cells) - 0.5f, t = float(j) / float(cells) - 0.5f;
            b.Vertex(centre + u * s + v * t, normal);
        }
    const int row = cells + 1;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const int a = start + j * row + i;
            b.Quad(a, a + row, a + row + 1, a + 1);
        }
}

// A surface of revolution about y: profile(t) gives (radius, height, normal's radial part,
// normal's y part) for t in 0..1 from bottom to top.
template <class Profile> void Revolve(Builder& b, int segments, int rings, Profile profile) {
    const int start = int(b.vertices.size());
    for (int j = 0; j <= rings; ++j) {
        const Vector4 p = profile(float(j) / float(rings));
        for (int i = 0; i <= segments; ++i) {
            const float angle = 2.0f * std::numbers::pi_v<float> * float(i) / float(segments);
            const float c = std::cos(angle), s = std::sin(angle);
            b.Vertex({p.x * c, p.y, p.x * s}, glm::normalize(Vector3(p.z * c, p.w, p.z * s)));
        }
    }
    const int row = segments + 1;
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            const int a = start + j * row + i;
            b.Quad(a, a + row, a + row + 1, a + 1);
        }
}

void Disc(Builder& b, float y, float radius, int segments, bool up) {
    const Vector3 normal(0, up ? 1.0f : -1.0f, 0);
    const int centre = b.Vertex({0, y, 0}, normal);
    for (int i = 0; i <= segments; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * float(i) / float(segments);
        b.Vertex({radius * std::cos(angle), y, radius * std::sin(angle)}, normal);
    }
    for (int i = 0; i < segments; ++i) {
        const int a = centre + 1 + i;
        if (up)
            b.triangles.insert(b.triangles.end(), {centre, a + 1, a});
        else
            b.triangles.insert(b.triangles.end(), {centre, a, a + 1});
    }
}

std::unique_ptr<Mesh> Make(PrimitiveType type) {
    Builder b;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (type) {
    case PrimitiveType::Cube: {
        const Vector3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
        Face(b, x * 0.5f, z, y, x, 1);
        Face(b, -x * 0.5f, -z, y, -x, 1);
        Face(b, y * 0.5f, x, z, y, 1);
        Face(b, -y * 0.5f, x, -z, -y, 1);
        Face(b, z * 0.5f, -x, y, z, 1);
        Face(b, -z * 0.5f, x, y, -z, 1);
        break;
    }
    case PrimitiveType::Plane: Face(b, {0, 0, 0}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0}, 10); break;
    case PrimitiveType::Quad: Face(b, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1); break;
    case PrimitiveType::Sphere:
        Revolve(b, 24, 16, [&](float t) {
            const float polar = pi * (t - 0.5f);
            return Vector4(0.5f * std::cos(polar), 0.5f * std::sin(polar), std::cos(polar), std::sin(polar));
        });
        break;
    case PrimitiveType::Cylinder:
        Revolve(b, 24, 1, [](float t) { return Vector4(0.5f, 2.0f * t - 1.0f, 1, 0); });
        Disc(b, 1, 0.5f, 24, true);
        Disc(b, -1, 0.5f, 24, false);
        break;
    case PrimitiveType::Capsule:
        // Two hemispheres of radius 0.5 joined by a 1-high cylinder: 2 high in all.
        Revolve(b, 24, 17, [&](float t) {
            const int ring = int(std::lround(t * 17));
            if (ring <= 8) {
                const float polar = pi * 0.5f * (float(ring) / 8.0f - 1.0f);
                return Vector4(0.5f * std::cos(polar), -0.5f + 0.5f * std::sin(polar), std::cos(polar), std::sin(polar));
            }
            const float polar = pi * 0.5f * float(ring - 9) / 8.0f;
            return Vector4(0.5f * std::cos(polar), 0.5f + 0.5f * std::sin(polar), std::cos(polar), std::sin(polar));
        });
        break;
    }
    return b.Build(kNames[std::size_t(type)]);
}

} // namespace

const Mesh& Primitives::Get(PrimitiveType type) {
    static const std::array<std::unique_ptr<Mesh>, 6> meshes = [] {
        std::array<std::unique_ptr<Mesh>, 6> made;
        for (std::size_t i = 0; i < made.size(); ++i) made[i] = Make(PrimitiveType(i));
        return made;
    }();
    return *meshes[std::size_t(type)];
}

std::optional<PrimitiveType> Primitives::FromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (EqualsOrdinalIgnoreCase(kNames[i], name)) return PrimitiveType(i);
    return std::nullopt;
}

std::string_view Primitives::Name(PrimitiveType type) { return kNames[std::size_t(type)]; }

GameObject& Primitives::CreatePrimitive(PrimitiveType type) {
    GameObject& object = GameObject::Create(std::string(Name(type)));
    object.AddComponent<MeshFilter>().SetPrimitive(type);
    object.AddComponent<MeshRenderer>();
    return object;
}

} // namespace engine
