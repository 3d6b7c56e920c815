// The Path factories: argument checks in order, and the shapes they lay out.
#include "engine/core/Exception.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Transform.h"
#include "korvane/Core/Path.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

namespace {

using engine::Vector3;
using engine::test::ExpectNear;
using korvane::Core::Path;

// Gives the points relative to the path's pivot, which is why the shapes below are compared
// without adding it.
std::vector<Vector3> Positions(const Path& path) {
    std::vector<Vector3> positions;
    for (const auto& point : path.Points()) positions.push_back(point.Position());
    return positions;
}

using FactoryTest = engine::test::WorldTest;

// One failing call and the exception expected from it; argument is empty where the exception names
// no parameter.
struct BadArguments {
    const char* call;
    std::function<void()> create;
    std::string message;
    std::string argument;
};

TEST_F(FactoryTest, BadArgumentsAreReportedInOrderAndNothingIsMade) {
    const Vector3 o(0, 0, 0), up(0, 1, 0), fwd(0, 0, 1);
    // Several rows break more than one rule, which fixes the order of the checks: a polygon with 2
    // sides and radius 0 reports the sides, and a wave with height, frequency and repeat all 0
    // reports the height. The short, centred and oriented overloads are mixed so that each is seen
    // to check its arguments.
    const BadArguments cases[] = {
        {"polygon sides", [] { Path::CreatePolygon(2, 0); }, "Side count can't be less that 3.",
         "sideCount"},
        {"polygon radius", [&] { Path::CreatePolygon(o, 3, 0); }, "Radius must greater than 0.",
         "radius"},
        {"polygon negative radius", [&] { Path::CreatePolygon(o, up, fwd, 5, -1); },
         "Radius must greater than 0.", "radius"},
        {"arc sides", [] { Path::CreateArc(0, 0, 2); }, "Side count can't be less that 3.",
         "sideCount"},
        {"arc width", [&] { Path::CreateArc(o, 0, 1, 3); }, "Width and height must greater than 0.",
         ""},
        {"arc height", [&] { Path::CreateArc(o, up, fwd, 1, -2, 3); },
         "Width and height must greater than 0.", ""},
        {"spiral coils", [] { Path::CreateSpiral(0, 0, 0, 2, false); },
         "Coils can't be less than 0.", "coils"},
        {"spiral step", [&] { Path::CreateSpiral(o, 0, 1, -1, 2, false); },
         "Step can't be equal or less than 0.", "step"},
        {"spiral tiny step", [] { Path::CreateSpiral(0, 1, engine::Mathf::Epsilon, 2, true); },
         "Step can't be equal or less than 0.", "step"},
        {"spiral points", [&] { Path::CreateSpiral(o, up, fwd, 0, 1, 1, 2, false); },
         "Points coint per coil cant be less than 3.", "pointsCountPerCoil"},
        {"wave height", [] { Path::CreateWave(0, 0, 0, true); }, "Height must greater than 0.",
         "height"},
        {"wave frequency", [&] { Path::CreateWave(o, 1, 0, 0, true); },
         "Frequency must greater than 0.", "frequency"},
        {"wave repeat", [&] { Path::CreateWave(o, up, fwd, 1, 1, 0, false); },
         "Segments count can't be less that 1.", "repeat"},
    };
    for (const BadArguments& c : cases) {
        SCOPED_TRACE(c.call);
        try {
            c.create();
            ADD_FAILURE() << "expected " << c.message;
        } catch (const engine::ArgumentException& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.paramName(), c.argument);
        }
    }
    // The checks come before the object is created, so a refused call leaves no path in the scene.
    EXPECT_TRUE(engine::FindObjectsByType<Path>().empty());
}

TEST_F(FactoryTest, CreateMakesAPathObjectAtThePivot) {
    Path& empty = Path::Create();
    EXPECT_EQ(empty.gameObject().name(), "Path");
    EXPECT_EQ(empty.transform().position(), Vector3(0, 0, 0));

    const std::vector<Vector3> worldPoints = {{5, 0, 0}, {5, 0, 2}, {6, 0, 4}};
    // With true the points are world positions and the pivot is taken off: (6, 0, 4) - (5, 0, 0) =
    // (1, 0, 4).
    Path& fromWorld = Path::Create(Vector3(5, 0, 0), true, worldPoints);
    EXPECT_EQ(fromWorld.transform().position(), Vector3(5, 0, 0));
    ExpectNear(fromWorld.Points()[2].Position(), Vector3(1, 0, 4));

    // A list has no contiguous storage, so the factory must walk the range. With false the points
    // are already local, and the pivot at y = 1 does not change them.
    const std::list<Vector3> local = {{1, 0, 0}, {2, 0, 0}};
    Path& fromList = Path::Create(Vector3(0, 1, 0), false, local);
    EXPECT_EQ(Positions(fromList), (std::vector<Vector3>(local.begin(), local.end())));
}

TEST_F(FactoryTest, PolygonCornersGoRoundTheNormalAtTheRadius) {
    Path& square = Path::CreatePolygon(Vector3(1, 2, 3), 4, 2);
    EXPECT_TRUE(square.Looped());
    EXPECT_EQ(square.transform().position(), Vector3(1, 2, 3));
    const auto corners = Positions(square);
    ASSERT_EQ(corners.size(), 4u);
    ExpectNear(corners[0],
               Vector3(0, 0, 2)); // (0, radius, 0) turned so that up looks along world forward
    // Distance, height and the angle to the next corner together fix the square; % 4 compares the
    // last corner with the first.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR(engine::Magnitude(corners[i]), 2.0f, 1e-5f);
        EXPECT_NEAR(corners[i].y, 0.0f, 1e-5f);
        EXPECT_NEAR(engine::Angle(corners[i], corners[(i + 1) % 4]), 90.0f, 1e-3f);
    }

    // The normal has length 3 while the corner stays at distance 1, so the normal gives a
    // direction and no scale.
    Path& tilted = Path::CreatePolygon(Vector3(0, 0, 0), Vector3(0, 0, 3), Vector3(0, 1, 0), 6, 1);
    for (Vector3 corner : Positions(tilted))
        EXPECT_NEAR(corner.z, 0.0f, 1e-5f); // in the plane of the normal
    ExpectNear(Positions(tilted)[0], Vector3(0, 1, 0));
}

TEST_F(FactoryTest, ArcIsAHalfEllipseWithOuterControlPoints) {
    const float width = 4, height = 3;
    const int sides = 5;
    Path& arc = Path::CreateArc(width, height, sides);
    EXPECT_FALSE(arc.Looped());
    const auto points = Positions(arc);
    // Five points on the curve and a control point at each end make 7, so the curve runs from
    // index 1 to index 5.
    ASSERT_EQ(int(points.size()), sides + 2);
    // Default orientation: across along world left, up along world forward, in the ground plane.
    const Vector3 across =
        engine::LookRotation(Vector3(0, 1, 0), Vector3(0, 0, 1)) * engine::Vector3Right();
    const Vector3 up(0, 0, 1);
    ExpectNear(points[1], across * (width / 2));
    ExpectNear(points[sides], -across * (width / 2));
    // The middle is index 1 + 4 / 2 = 3; an odd side count puts a point exactly at the top.
    ExpectNear(points[1 + (sides - 1) / 2], up * height);
    for (int i = 1; i <= sides; ++i) {
        // Dividing by the half width and the height turns the ellipse into a unit circle, so x * x
        // + y * y is 1 on the curve. At the top x is 0 and y is 1.
        const float x = engine::Dot(points[i], across) / (width / 2);
        const float y = engine::Dot(points[i], up) / height;
        EXPECT_NEAR(x * x + y * y, 1.0f, 1e-4f) << "point " << i;
        EXPECT_GE(y, -1e-5f);
    }
    EXPECT_LT(engine::Dot(points[0], up), 0.0f); // the control points lie beyond the ends
    EXPECT_EQ(arc.PointsCountOnPath(), sides);
}

TEST_F(FactoryTest, WaveAlternatesAndGetsMidpointsAtBothEnds) {
    Path& wave = Path::CreateWave(2, 1, 1, true);
    // Height 2 puts the extremes at z = 2 and z = -2, and frequency 1 makes a period 1 long. The
    // midpoints (0, 0, 0) and (1, 0, 0) bound the single repeat, and the outermost points carry
    // the wave on by a quarter period.
    const std::vector<Vector3> expected = {{-0.25f, 0, -2}, {0, 0, 0}, {0.25f, 0, 2},
                                           {0.75f, 0, -2},  {1, 0, 0}, {1.25f, 0, 2}};
    const auto points = Positions(wave);
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) ExpectNear(points[i], expected[i]);

    const auto down = Positions(Path::CreateWave(2, 2, 1, false));
    ASSERT_EQ(down.size(), expected.size());
    for (std::size_t i = 0; i < down.size(); ++i)
        ExpectNear(down[i], Vector3(expected[i].x * 0.5f, 0,
                                    -expected[i].z)); // twice the frequency, mirrored
}

TEST_F(FactoryTest, SpiralMovesOutByOneStepPerCoil) {
    const float step = 2;
    const int perCoil = 6, coils = 3;
    Path& spiral = Path::CreateSpiral(15, coils, step, perCoil, false);
    const auto points = Positions(spiral);
    ASSERT_EQ(int(points.size()), coils * perCoil + 1);
    // The lead-in control point sits one point's worth of radius before the start, opposite its
    // direction.
    EXPECT_NEAR(engine::Magnitude(points[0]), step / perCoil, 1e-4f);
    for (int i = 1; i < int(points.size()); ++i) {
        SCOPED_TRACE(i);
        // The radius grows evenly with the index: point 1 is at 0, and point 7, one coil later, is
        // at 2 * 6 / 6 = 2.
        EXPECT_NEAR(engine::Magnitude(points[i]), step * float(i - 1) / perCoil, 1e-4f);
        EXPECT_NEAR(points[i].y, 0.0f, 1e-5f); // flat, in the plane of the normal
        // Point 1 lies at the centre and has no direction, so the first pair with an angle is 2
        // and 3. Six points per coil are 360 / 6 = 60 degrees apart.
        if (i >= 3) {
            EXPECT_NEAR(engine::Angle(points[i - 1], points[i]), 60.0f, 1e-2f);
        }
    }

    Path& rising = Path::CreateSpiral(Vector3(0, 0, 0), 15, coils, step, perCoil, true);
    const auto lifted = Positions(rising);
    ASSERT_EQ(lifted.size(), points.size());
    EXPECT_NEAR(lifted[1].y, 0.0f, 1e-5f); // the first is lifted by its distance from the origin
    for (int i = 2; i < int(points.size()); ++i) {
        const Vector3 flat(lifted[i].x, 0, lifted[i].z);
        ExpectNear(flat, points[i]);
        // The lift is the flat distance to the previous point, not a running sum: point 2 rises by
        // 1/3, and point 3, at radius 2/3 and 60 degrees further round, by about 0.58.
        EXPECT_NEAR(lifted[i].y, engine::Distance(points[i], points[i - 1]), 1e-4f);
    }
    // The lead-in point goes below the plane instead, by its distance of 1/3 to the start.
    EXPECT_NEAR(lifted[0].y, -engine::Distance(points[0], lifted[1]), 1e-4f);
}

} // namespace
