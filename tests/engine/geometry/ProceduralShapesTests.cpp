/*
 * Builds each procedural shape and checks the mesh against known geometry: extents, centre,
 * enclosed volume, unit normals and uv range. A table pairs each shape with its expected size and
 * the volume of the ideal smooth solid, and one loop runs the same checks on them. Further tests
 * cover the open cylinder, the direction of the arrow, the sharing of meshes between equal shapes,
 * and the parameter named when a value is out of range.
 */
#include "engine/core/Exception.h"
#include "engine/geometry/ProceduralShapes.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>

namespace engine::test {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Signed volume by the divergence theorem: positive only when the triangles of a closed surface
// wind clockwise seen from outside, so it checks winding, closure and size at once.
float SignedVolume(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    float volume = 0;
    // Steps through the indices in threes and reads two ahead, so their number must be a multiple
    // of three.
    for (std::size_t i = 0; i < t.size(); i += 3)
        volume += glm::dot(v[std::size_t(t[i])],
                           glm::cross(v[std::size_t(t[i + 1])], v[std::size_t(t[i + 2])]));
    // Each triple product is six times the signed volume of the tetrahedron between a triangle and
    // the origin. For a closed surface the parts outside the solid cancel out, so the position of
    // the origin does not matter.
    return volume / 6;
}

// Makes a shape with its defaults, lets the function change some of them and hands it over as the
// base type. The shape type has to be named in the call, because it cannot be deduced from a
// lambda with an auto parameter.
template <class Shape> std::unique_ptr<ProceduralShape> Make(std::function<void(Shape&)> set) {
    auto shape = std::make_unique<Shape>();
    set(*shape);
    return shape;
}

TEST(ProceduralShapes, AreClosedWithOutwardNormalsTheirSizeAndVolumeAndTextureCoordinates) {
    struct Case {
        const char* name;
        std::unique_ptr<ProceduralShape> shape;
        Vector3 size;
        float volume; // of the smooth shape; the facets lie inside it and take up to 10% off
    };
    // The volumes are those of the ideal solids. A bevel of 0.5 turns the cylinder of radius 0.5
    // and height 1 into a ball, 4/3 pi 0.125, about 0.524. The torus measures 2 * (0.5 + 0.15) =
    // 1.3 across and 2 * 0.15 = 0.3 in height. The arrow is a shaft of radius 0.08 and length 0.65
    // plus a cone of radius 0.2 and length 0.35.
    Case cases[] = {
        {"cylinder", Make<CylinderShape>([](auto&) {}), {1, 1, 1}, kPi * 0.25f},
        {"bevelled cylinder",
         Make<CylinderShape>([](auto& s) { s.bevel = 0.1f; }),
         {1, 1, 1},
         // the rim's quarter-round ring removes (1 - pi/4) b^2 of cross-section at radius ~r-b/3
         kPi * 0.25f -
             2 * 2 * kPi * (0.5f - 0.1f * (10 - 3 * kPi) / (12 - 3 * kPi)) * (1 - kPi / 4) * 0.01f},
        {"capsule-like cylinder",
         Make<CylinderShape>([](auto& s) { s.bevel = 0.5f; }),
         {1, 1, 1},
         4 * kPi / 3 * 0.125f},
        {"cone", Make<ConeShape>([](auto&) {}), {1, 1, 1}, kPi * 0.25f / 3},
        {"frustum",
         Make<ConeShape>([](auto& s) { s.topRadius = 0.25f; }),
         {1, 1, 1},
         kPi / 3 * (0.25f + 0.125f + 0.0625f)},
        {"torus",
         Make<TorusShape>([](auto&) {}),
         {1.3f, 0.3f, 1.3f},
         2 * kPi * kPi * 0.5f * 0.15f * 0.15f},
        {"rounded box",
         Make<RoundedBoxShape>([](auto& s) {
             // With a rounding of 0.1 the volume is summed in parts: the core 1.8 * 0.8 * 0.8 =
             // 1.152, slabs on the six faces 0.704, quarter cylinders along the edges pi * 0.01 *
             // (1.8 + 0.8 + 0.8), about 0.107, and eight corners making one ball, about 0.004.
             // Together that is about 1.967, a little under the 2 of the sharp box.
             s.size = {2, 1, 1};
         }),
         {2, 1, 1},
         1.8f * 0.8f * 0.8f + 0.2f * (1.8f * 0.8f * 2 + 0.8f * 0.8f) + kPi * 0.01f * 3.4f +
             4 * kPi / 3 * 0.001f},
        {"sharp box", Make<RoundedBoxShape>([](auto& s) { s.radius = 0; }), {1, 1, 1}, 1},
        {"ball box",
         Make<RoundedBoxShape>([](auto& s) { s.radius = 0.5f; }),
         {1, 1, 1},
         4 * kPi / 3 * 0.125f},
        {"arrow",
         Make<ArrowShape>([](auto&) {}),
         {0.4f, 0.4f, 1},
         kPi * 0.0064f * 0.65f + kPi * 0.04f * 0.35f / 3},
    };
    for (Case& c : cases) {
        const std::unique_ptr<Mesh> mesh = c.shape->Build();
        const Bounds bounds = mesh->bounds();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(bounds.size()[axis], c.size[axis], 1e-3f) << c.name << " axis " << axis;
        EXPECT_NEAR(glm::length(bounds.center), 0, 1e-3f) << c.name << " is centred";
        // For the plain cylinder of 0.785 this allows about 0.707 to 0.786. Flat facets can only
        // lose volume, so the upper limit leaves room for rounding alone. Reversed winding gives a
        // negative volume and fails here.
        EXPECT_GT(SignedVolume(*mesh), c.volume * 0.9f) << c.name;
        EXPECT_LT(SignedVolume(*mesh), c.volume * 1.001f) << c.name;

        // Stops the test on a mismatch, because the loops below look up normals by vertex index.
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size()) << c.name;
        ASSERT_EQ(mesh->uv().size(), mesh->vertices().size()) << c.name;
        for (Vector2 uv : mesh->uv()) {
            EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << c.name;
        }
        for (Vector3 normal : mesh->normals()) ASSERT_NEAR(glm::length(normal), 1, 1e-4f) << c.name;
        // Each face's winding and its corners' normals agree (smooth edges bend by well under
        // a right angle across one facet).
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        for (std::size_t i = 0; i < t.size(); i += 3) {
            // The cross product of two edges points along the face's normal, with a length of
            // twice the triangle's area.
            const Vector3 face = glm::cross(v[std::size_t(t[i + 1])] - v[std::size_t(t[i])],
                                            v[std::size_t(t[i + 2])] - v[std::size_t(t[i])]);
            // Normalising a vector of nearly zero length would give a meaningless direction or
            // NaN.
            if (glm::length(face) < 1e-7f) continue; // a pole's degenerate corner
            // A cosine above 0.2 lets a corner's normal lean up to about 78 degrees from the face,
            // which leaves room for smooth shading but catches a normal pointing inwards.
            for (int k = 0; k < 3; ++k)
                ASSERT_GT(glm::dot(glm::normalize(face), mesh->normals()[std::size_t(t[i + k])]),
                          0.2f)
                    << c.name << " triangle " << i / 3;
        }
    }
}

TEST(ProceduralShapes, AnOpenCylinderHasNoCapsAndAnArrowPointsForward) {
    CylinderShape tube;
    tube.caps = false;
    const std::unique_ptr<Mesh> open = tube.Build();
    // Normals of the side are horizontal, whereas a cap would add some with y at 1 or -1.
    for (Vector3 normal : open->normals()) EXPECT_NEAR(normal.y, 0, 1e-5f) << "side only";
    const std::unique_ptr<Mesh> arrow = ArrowShape().Build();
    // Lower than any vertex, as the centred arrow of length 1 starts at z = -0.5.
    float tip = -1;
    for (Vector3 vertex : arrow->vertices())
        if (vertex.z > tip) tip = vertex.z;
    // The exact comparison is sound because tip was copied from one of these vertices. The cone
    // may have several vertices at its point, and each must lie on the z axis.
    for (std::size_t i = 0; i < arrow->vertices().size(); ++i)
        if (arrow->vertices()[i].z == tip) {
            EXPECT_NEAR(glm::length(Vector2(arrow->vertices()[i])), 0, 1e-5f)
                << "a point on the axis";
        }
}

TEST(ProceduralShapes, ShareOneMeshPerTypeAndParametersAndNameTheParameterOutOfRange) {
    TorusShape a, b, thicker;
    thicker.tube = 0.2f;
    // Compares addresses: equal parameters must give the very same mesh object, not merely an
    // equal one.
    EXPECT_EQ(&a.Shared(), &b.Shared()) << "alike shapes draw together";
    EXPECT_NE(&a.Shared(), &thicker.Shared());
    EXPECT_EQ(a.Shared().name(), "TorusShape");
    CylinderShape cylinder;
    cylinder.radius = 1;
    cylinder.height = 1;
    EXPECT_NE(static_cast<const void*>(&cylinder.Shared()), static_cast<const void*>(&a.Shared()));

    struct Case {
        std::unique_ptr<ProceduralShape> shape;
        const char* parameter;
    };
    // Each shape has one value out of range, often in relation to another: a bevel of 0.6 exceeds
    // the radius of 0.5, a head radius of 0.05 is thinner than the 0.08 shaft, and a head length
    // of 2 is longer than the whole arrow. NaN is listed because it makes comparisons such as
    // radius <= 0 false and could slip through a check written that way.
    Case cases[] = {
        {Make<CylinderShape>([](auto& s) { s.segments = 2; }), "segments"},
        {Make<CylinderShape>([](auto& s) { s.bevel = 0.6f; }), "bevel"},
        {Make<CylinderShape>([](auto& s) { s.radius = std::nanf(""); }), "radius"},
        {Make<ConeShape>([](auto& s) { s.radius = 0; }), "radius"},
        {Make<ConeShape>([](auto& s) { s.height = -1; }), "height"},
        {Make<TorusShape>([](auto& s) { s.tube = 0.6f; }), "tube"},
        {Make<TorusShape>([](auto& s) { s.sides = 100000; }), "sides"},
        {Make<RoundedBoxShape>([](auto& s) { s.radius = 0.6f; }), "radius"},
        {Make<RoundedBoxShape>([](auto& s) {
             s.size = {1, 0, 1};
         }),
         "size"},
        {Make<ArrowShape>([](auto& s) { s.headRadius = 0.05f; }), "headRadius"},
        {Make<ArrowShape>([](auto& s) { s.headLength = 2; }), "headLength"},
    };
    for (Case& c : cases) {
        try {
            c.shape->Shared();
            ADD_FAILURE() << c.parameter << " was accepted";
        } catch (const ArgumentException& error) {
            // The name tells which check refused the shape, so a case cannot pass because of some
            // other parameter.
            EXPECT_EQ(error.paramName(), c.parameter) << error.what();
        }
    }
}

} // namespace
} // namespace engine::test
