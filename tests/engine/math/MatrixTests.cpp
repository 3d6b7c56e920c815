#include "engine/math/Matrix.h"
#include "tests/support/Near.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Near;

Vector4 Clip(const Matrix4x4& projection, Vector3 viewPoint) {
    return projection * Vector4(viewPoint, 1.0f);
}

TEST(Matrix, TrsScalesThenRotatesThenMoves) {
    Matrix4x4 m = TRS({1, 2, 3}, AngleAxis(90, Vector3Up()), {2, 3, 4});
    EXPECT_TRUE(Near(Vector3(5, 2, 3), MultiplyPoint3x4(m, Vector3Forward())));
    EXPECT_TRUE(Near(Vector3(1, 5, 3), MultiplyPoint(m, Vector3Up())));
    EXPECT_TRUE(Near(Vector3(4, 0, 0), MultiplyVector(m, Vector3Forward())));
    EXPECT_TRUE(Near(Vector3(0.5f, -1, 2),
                     MultiplyPoint3x4(Inverse(m), MultiplyPoint3x4(m, {0.5f, -1, 2}))));
}

TEST(Matrix, PerspectiveSeesPositiveZInFrontWithOpenGlDepth) {
    Matrix4x4 p = Perspective(90, 2, 0.5f, 100);
    // In front: w is the view depth; the near plane maps to -1 and the far plane to +1.
    EXPECT_FLOAT_EQ(Clip(p, {0, 0, 7}).w, 7);
    EXPECT_NEAR(MultiplyPoint(p, {0, 0, 0.5f}).z, -1, 1e-5f);
    EXPECT_NEAR(MultiplyPoint(p, {0, 0, 100}).z, 1, 1e-5f);
    // A 90° vertical field of view at depth 5 spans y -5..5, and x -10..10 at aspect 2.
    EXPECT_TRUE(Near(Vector2(1, 1), Vector2(MultiplyPoint(p, {10, 5, 5}))));
    EXPECT_TRUE(Near(Vector2(-0.5f, -1), Vector2(MultiplyPoint(p, {-5, -5, 5}))));
    EXPECT_LT(Clip(p, {0, 0, -3}).w, 0);
}

TEST(Matrix, OrthoMapsTheViewBoxOntoTheClipCube) {
    Matrix4x4 o = Ortho(-4, 4, -2, 2, 1, 11);
    EXPECT_TRUE(Near(Vector3(-1, -1, -1), MultiplyPoint(o, {-4, -2, 1})));
    EXPECT_TRUE(Near(Vector3(1, 1, 1), MultiplyPoint(o, {4, 2, 11})));
    EXPECT_TRUE(Near(Vector3(0.5f, 0, 0), MultiplyPoint(o, {2, 0, 6})));
}

TEST(Matrix, ViewMatricesPutWhatTheCameraFacesAtPositiveZ) {
    // A camera at (0, 0, -5) looking at the origin.
    EXPECT_TRUE(Near(Vector3(0, 0, 5), MultiplyPoint3x4(LookAt({0, 0, -5}, {0, 0, 0}), {0, 0, 0})));

    // Turned a quarter to the right it faces +x, and its right is world back.
    Matrix4x4 view = ViewMatrix({1, 0, 0}, AngleAxis(90, Vector3Up()));
    EXPECT_TRUE(Near(Vector3(0, 0, 3), MultiplyPoint3x4(view, {4, 0, 0})));
    EXPECT_TRUE(Near(Vector3(1, 2, 3), MultiplyPoint3x4(view, {4, 2, -1})));
    EXPECT_TRUE(Near(Vector3(1, 2, 3), MultiplyPoint3x4(LookAt({1, 0, 0}, {9, 0, 0}), {4, 2, -1})));

    // Through a projection, a point to the camera's right lands on the right of the screen.
    Vector3 ndc = MultiplyPoint(Perspective(60, 1, 0.1f, 50) * view, {4, 0, -1});
    EXPECT_GT(ndc.x, 0);
    EXPECT_NEAR(ndc.y, 0, 1e-6f);
}

} // namespace
} // namespace engine
