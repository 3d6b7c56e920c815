/*
 * Checks how a camera maps between world, viewport and screen points, where its rays start and
 * point, and which camera counts as the main one. The parameterised fixture sets up one tilted
 * camera and runs two tests under three mixes of projection and viewport; the projection test
 * below them uses a camera at its default pose, where expected pixels can be worked out by hand.
 * Pixel results depend on the screen size held by InputSystem, which is therefore set first.
 */
#include "engine/input/InputSystem.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

struct CameraCase {
    const char* name;
    bool orthographic;
    // In shares of the screen: on 540 x 960, Rect(0.25, 0.5, 0.5, 0.5) covers x from 135 to 405
    // and y from 480 to 960.
    Rect viewport;
};

class CameraConversions : public WorldTest, public ::testing::WithParamInterface<CameraCase> {
protected:
    Camera& camera = world.Create<Camera>("Main Camera");
    void SetUp() override {
        InputSystem::Current().SetScreenSize(540, 960);
        camera.transform().SetPosition({1, 12, -10});
        camera.transform().SetRotation(Euler(40, 15, 0));
        camera.SetOrthographic(GetParam().orthographic);
        camera.SetOrthographicSize(6);
        camera.SetRect(GetParam().viewport);
    }
};

TEST_P(CameraConversions, WorldScreenAndViewportRoundTrip) {
    for (Vector3 point : {Vector3(0, 0, 0), Vector3(3, 1, 8), Vector3(-4, -2, 20)}) {
        const Vector3 screen = camera.WorldToScreenPoint(point);
        const Vector3 viewport = camera.WorldToViewportPoint(point);
        // The z of the screen point is needed for the way back: x and y alone name a whole line of
        // world points.
        ExpectNear(camera.ScreenToWorldPoint(screen), point, 1e-3f, "screen round trip");
        ExpectNear(camera.ViewportToWorldPoint(viewport), point, 1e-3f, "viewport round trip");
        // Pixels run into the hundreds and viewport values to about 1, which is why this tolerance
        // is so much wider than the next.
        ExpectNear(camera.ViewportToScreenPoint(viewport), screen, 1e-2f, "viewport to screen");
        ExpectNear(camera.ScreenToViewportPoint(screen), viewport, 1e-5f, "screen to viewport");
        // z is the distance in front of the camera along its forward.
        EXPECT_NEAR(screen.z,
                    Dot(point - camera.transform().position(), camera.transform().forward()),
                    1e-3f);
    }
}

TEST_P(CameraConversions, TheRayThroughTheCentrePointsAlongForwardAndRaysHitWhatTheyPointAt) {
    const Rect pixels = camera.pixelRect();
    // The middle of the camera's own pixels, not of the screen: with the third viewport it is
    // (270, 720) rather than (270, 480).
    const Ray centre = camera.ScreenPointToRay({pixels.center().x, pixels.center().y, 0});
    ExpectNear(centre.direction, camera.transform().forward(), 1e-5f, "centre ray");
    EXPECT_NEAR(Dot(centre.origin - camera.transform().position(), camera.transform().forward()),
                camera.nearClipPlane(), 1e-4f)
        << "rays start on the near plane";

    const Vector3 target(2, 0, 6);
    const Ray ray = camera.ScreenPointToRay(camera.WorldToScreenPoint(target));
    // Measured from the ray's origin and not from the camera's position, since rays start on the
    // near plane and orthographic ones run parallel to each other.
    const Vector3 toTarget = target - ray.origin;
    ExpectNear(Normalized(toTarget), ray.direction, 1e-4f, "ray towards a projected point");
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraConversions,
                         ::testing::Values(CameraCase{"Perspective", false, Rect(0, 0, 1, 1)},
                                           CameraCase{"Orthographic", true, Rect(0, 0, 1, 1)},
                                           CameraCase{"PerspectiveInAViewport", false,
                                                      Rect(0.25f, 0.5f, 0.5f, 0.5f)}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(WorldTest, ProjectionFollowsTheScreenAndTheViewport) {
    InputSystem::Current().SetScreenSize(540, 960);
    Camera& camera = world.Create<Camera>("Camera");
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5625f);
    EXPECT_EQ(camera.pixelWidth(), 540);
    // A point straight ahead lands in the middle of the screen, one on the camera's right to the
    // right.
    const Vector3 ahead = camera.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(ahead.x, 270, 1e-3f);
    EXPECT_NEAR(ahead.y, 480, 1e-3f);
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 10}).x, 270);
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 10}).y, 480);
    // The top edge of the view is fieldOfView / 2 above the axis.
    const Vector3 top = camera.WorldToViewportPoint({0, 10 * std::tan(glm::radians(30.0f)), 10});
    // 10 * tan(30 degrees) is about 5.77 up at a distance of 10, which is the top edge for a view
    // of 60 degrees.
    EXPECT_NEAR(top.y, 1, 1e-4f);

    camera.SetRect(Rect(0, 0, 0.5f, 1));
    EXPECT_EQ(camera.pixelRect(), Rect(0, 0, 270, 960));
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 10}).x, 135, 1e-3f);
}

TEST_F(WorldTest, TheMainCameraIsTheOneOnMainCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& ui = world.Create<Camera>("UI Camera");
    EXPECT_EQ(Camera::main(), &ui);
    // Created later, yet it wins over the UI camera by its name.
    Camera& main = world.Create<Camera>("Main Camera");
    EXPECT_EQ(Camera::main(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &ui);

    ui.SetDepth(5);
    main.SetEnabled(true);
    main.SetDepth(-1);
    const auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    // It was created second, but its depth of -1 sorts before 5.
    EXPECT_EQ(all[0], &main) << "lower depth first";
}

} // namespace
} // namespace engine::test
