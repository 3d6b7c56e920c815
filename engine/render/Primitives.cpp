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

constexpr std::array<std::string_view, 6> kNames = {"Sphere", "Capsule", "Cylinder",
                                                    "Cube",   "Plane",   "Quad"};

struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    int Vertex(Vector3 position, Vector3 normal, Vector2 texture) {
        vertices.push_back(position);
        normals.push_back(normal);
        uv.push_back(texture);
        return int(vertices.size()) - 1;
    }
    // Clockwise seen from the front (the side the normals face), the winding of a left-handed
    // world.
    void Quad(int a, int b, int c, int d) { triangles.insert(triangles.end(), {a, b, c, a, c, d}); }

    std::unique_ptr<Mesh> Build(std::string_view name) {
        auto mesh = std::make_unique<Mesh>();
        mesh->SetName(std::string(name));
        mesh->SetVertices(vertices);
        mesh->SetTriangles(triangles);
        mesh->SetNormals(normals);
        mesh->SetUV(uv);
        return mesh;
    }
};

// A flat rectangle through centre spanned by u (to the right, seen from the front) and v (up),
// facing normal; cells × cells quads. The texture runs from (0, 0) at centre - (u + v) / 2 to
// (1, 1) at the opposite corner, or the other way round with halfTurn.
void Face(Builder& b, Vector3 centre, Vector3 u, Vector3 v, Vector3 normal, int cells,
          bool halfTurn = false) {
    const int start = int(b.vertices.size());
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            const float s = float(i) / float(cells), t = float(j) / float(cells);
            const Vector2 texture = halfTurn ? Vector2(1 - s, 1 - t) : Vector2(s, t);
            b.Vertex(centre + u * (s - 0.5f) + v * (t - 0.5f), normal, texture);
        }
    const int row = cells + 1;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const int a = start + j * row + i;
            b.Quad(a, a + row, a + row + 1, a + 1);
        }
}

// One ring of a surface of revolution about y.
struct RingPoint {
    float radius, height;
    Vector2 normal; // (radial part, y part)
    float v;        // the texture's v along the profile
};

// profile(t) gives the ring at t in 0..1 from bottom to top. The texture's u runs once around,
// from the seam at +x, growing to the right seen from outside.
template <class Profile> void Revolve(Builder& b, int segments, int rings, Profile profile) {
    const int start = int(b.vertices.size());
    for (int j = 0; j <= rings; ++j) {
        const RingPoint p = profile(float(j) / float(rings));
        for (int i = 0; i <= segments; ++i) {
            const float around = float(i) / float(segments);
            const float angle = 2.0f * std::numbers::pi_v<float> * around;
            const float c = std::cos(angle), s = std::sin(angle);
            b.Vertex({p.radius * c, p.height, p.radius * s},
                     glm::normalize(Vector3(p.normal.x * c, p.normal.y, p.normal.x * s)),
                     {around, p.v});
        }
    }
    const int row = segments + 1;
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            const int a = start + j * row + i;
            b.Quad(a, a + row, a + row + 1, a + 1);
        }
}

// A cap mapped flat: the texture reads upright seen from outside (from above for the top, from
// below for the bottom), filling the disc's square.
void Disc(Builder& b, float y, float radius, int segments, bool up) {
    const Vector3 normal(0, up ? 1.0f : -1.0f, 0);
    auto texture = [&](float x, float z) {
        return Vector2(0.5f + 0.5f * x / radius, 0.5f + (up ? 0.5f : -0.5f) * z / radius);
    };
    const int centre = b.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * float(i) / float(segments);
        const float x = radius * std::cos(angle), z = radius * std::sin(angle);
        b.Vertex({x, y, z}, normal, texture(x, z));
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
    // The plane's texture starts at its +x +z corner (what ground textures are drawn for): seen
    // from above it is turned half a turn against the quad's.
    case PrimitiveType::Plane:
        Face(b, {0, 0, 0}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0}, 10, true);
        break;
    case PrimitiveType::Quad:
        Face(b, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1);
        break;
    case PrimitiveType::Sphere:
        // v by latitude, so a longitude-latitude picture wraps it.
        Revolve(b, 24, 16, [&](float t) {
            const float polar = pi * (t - 0.5f);
            return RingPoint{0.5f * std::cos(polar),
                             0.5f * std::sin(polar),
                             {std::cos(polar), std::sin(polar)},
                             t};
        });
        break;
    case PrimitiveType::Cylinder:
        Revolve(b, 24, 1, [](float t) { return RingPoint{0.5f, 2.0f * t - 1.0f, {1, 0}, t}; });
        Disc(b, 1, 0.5f, 24, true);
        Disc(b, -1, 0.5f, 24, false);
        break;
    case PrimitiveType::Capsule:
        // Two hemispheres of radius 0.5 joined by a 1-high cylinder: 2 high in all; v by height,
        // so the texture is not squeezed into the one ring of the straight part.
        Revolve(b, 24, 17, [&](float t) {
            const int ring = int(std::lround(t * 17));
            const bool lower = ring <= 8;
            const float polar = lower ? pi * 0.5f * (float(ring) / 8.0f - 1.0f)
                                      : pi * 0.5f * float(ring - 9) / 8.0f;
            const float height = (lower ? -0.5f : 0.5f) + 0.5f * std::sin(polar);
            return RingPoint{0.5f * std::cos(polar),
                             height,
                             {std::cos(polar), std::sin(polar)},
                             (height + 1.0f) * 0.5f};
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
