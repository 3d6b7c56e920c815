#include "engine/render/Primitives.h"

#include "engine/core/Text.h"
#include "engine/geometry/MeshBuilder.h"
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

// Rings at t = 0, 1/rings, ..., 1 of profile(t), from bottom to top.
template <class Profile> std::vector<RingPoint> Rings(int rings, Profile profile) {
    std::vector<RingPoint> points;
    for (int j = 0; j <= rings; ++j) points.push_back(profile(float(j) / float(rings)));
    return points;
}

std::unique_ptr<Mesh> Make(PrimitiveType type) {
    MeshBuilder b;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (type) {
    case PrimitiveType::Cube: {
        const Vector3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
        b.Face(x * 0.5f, z, y, x, 1);
        b.Face(-x * 0.5f, -z, y, -x, 1);
        b.Face(y * 0.5f, x, z, y, 1);
        b.Face(-y * 0.5f, x, -z, -y, 1);
        b.Face(z * 0.5f, -x, y, z, 1);
        b.Face(-z * 0.5f, x, y, -z, 1);
        break;
    }
    // The plane's texture starts at its +x +z corner (what ground textures are drawn for): seen
    // from above it is turned half a turn against the quad's.
    case PrimitiveType::Plane:
        b.Face({0, 0, 0}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0}, 10, true);
        break;
    case PrimitiveType::Quad:
        b.Face({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1);
        break;
    case PrimitiveType::Sphere:
        // v by latitude, so a longitude-latitude picture wraps it.
        b.Revolve(24, Rings(16, [&](float t) {
                      const float polar = pi * (t - 0.5f);
                      return RingPoint{0.5f * std::cos(polar),
                                       0.5f * std::sin(polar),
                                       {std::cos(polar), std::sin(polar)},
                                       t};
                  }));
        break;
    case PrimitiveType::Cylinder:
        b.Revolve(24, Rings(1, [](float t) {
                      return RingPoint{0.5f, 2.0f * t - 1.0f, {1, 0}, t};
                  }));
        b.Disc(1, 0.5f, 24, true);
        b.Disc(-1, 0.5f, 24, false);
        break;
    case PrimitiveType::Capsule:
        // Two hemispheres of radius 0.5 joined by a 1-high cylinder: 2 high in all; v by height,
        // so the texture is not squeezed into the one ring of the straight part.
        b.Revolve(24, Rings(17, [&](float t) {
                      const int ring = int(std::lround(t * 17));
                      const bool lower = ring <= 8;
                      const float polar = lower ? pi * 0.5f * (float(ring) / 8.0f - 1.0f)
                                                : pi * 0.5f * float(ring - 9) / 8.0f;
                      const float height = (lower ? -0.5f : 0.5f) + 0.5f * std::sin(polar);
                      return RingPoint{0.5f * std::cos(polar),
                                       height,
                                       {std::cos(polar), std::sin(polar)},
                                       (height + 1.0f) * 0.5f};
                  }));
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
