// The OpenGL renderer's look, drawn on SDL's offscreen driver and read back: anti-aliased edges,
// the sun's shadow on the ground without acne, a thousand cubes in a handful of instanced draw
// calls, the sky gradient and distance fog of the scene's settings, and a material's highlight.
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "tests/visual/OffscreenWindowTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine::test {
namespace {

// Draws small scenes with the OpenGL renderer and judges them by the pixels read back. Each test
// adds shapes, lights or settings to the fixture's world, calls CaptureNextFrame, and only then
// samples the picture, because the pixel helpers read the image that call stored. The camera from
// SetUp shows 6 world units across 96 pixels, so one unit is 16 pixels and the origin lies at the
// centre. Materials are locals of the tests, and the shapes are given their addresses.
class Look : public OffscreenWindowTest {
protected:
    // A failed ASSERT inside OpenWindow leaves only OpenWindow, so the check is needed to stop
    // before a camera is made without a renderer.
    void SetUp() override {
        OpenWindow(96, 96);
        if (HasFatalFailure()) return;
        camera = &TopDownCamera(3);
    }
    // Angles are in degrees. The light is returned so that a test can change its shadows
    // afterwards.
    Light& Sun(Vector3 euler) {
        Light& sun = world.Create<Light>("Sun");
        sun.transform().SetRotation(Euler(euler.x, euler.y, euler.z));
        return sun;
    }
    // The mean of the three channels, 0 to 255. The point must project inside the picture: with
    // the top-down camera, x and z stay between -3 and 3.
    float Brightness(Vector3 point) const {
        const Vector3 p = At(point);
        return (p.x + p.y + p.z) / 3;
    }
};

TEST_F(Look, ACubesEdgeBlendsIntoTheBackgroundWithIntermediateColours) {
    Material white("Unlit");
    MeshRenderer& cube = Shape(PrimitiveType::Cube, {0, 0, 0}, white);
    cube.transform().SetRotation(Euler(0, 25, 0)); // slanted edges on the screen
    cube.transform().SetLocalScale({3, 3, 3});
    CaptureNextFrame();
    int between = 0, white_ = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Vector3 p = PixelFromTop(x, y);
            // Unlit white on black gives only 0 or 255 without blending, so values strictly
            // between 30 and 225 come from partly covered pixels. One channel is enough because
            // the picture is grey.
            between += p.x > 30 && p.x < 225;
            white_ += p.x >= 250;
        }
    EXPECT_GT(white_, 500) << "the cube is drawn";
    // Four slanted edges of about 45 pixels each: most of their pixels are partly covered.
    EXPECT_GT(between, 60) << "edges step from white to black without anti-aliasing";
}

TEST_F(Look, TheGroundUnderACubeIsDarkerThanBesideItAndTheLitGroundIsEven) {
    Material ground("Lit"), box("Lit");
    MeshRenderer& plane = Shape(PrimitiveType::Plane, {0, 0, 0}, ground);
    plane.transform().SetLocalScale({2, 1, 2});
    // Raised by half its height, the cube stands on the ground. Its top edge at height 1 and z 0.5
    // throws its shadow 1 further at 45 degrees, to z 1.5.
    Shape(PrimitiveType::Cube, {0, 0.5f, 0}, box);
    Light& sun = Sun({45, 0, 0}); // shining down and towards +z: the shadow lies from z 0.5 to 1.5
    CaptureNextFrame();
    // The middle of the shadow strip, clear of the cube itself, which hides z -0.5 to 0.5 from
    // above.
    const float shadowed = Brightness({0, 0, 1.0f});
    const float beside = Brightness({2, 0, 1.0f});
    EXPECT_LT(shadowed, beside - 40) << "shadow " << shadowed << ", lit ground " << beside;
    EXPECT_NEAR(Brightness({0, 0, -2}), beside, 3) << "lit on the sun's side too";
    // Acne would speckle the lit ground with bands of self-shadow.
    float low = 255, high = 0;
    // These samples stay left of the cube and its shadow, which both span x -0.5 to 0.5. A step of
    // 0.1 is 1.6 pixels.
    for (float x = -2.8f; x < -1.0f; x += 0.1f)
        for (float z = -2.8f; z < 2.8f; z += 0.1f) {
            low = std::min(low, Brightness({x, 0, z}));
            high = std::max(high, Brightness({x, 0, z}));
        }
    EXPECT_LT(high - low, 4) << "the lit ground ranges from " << low << " to " << high;

    // The second frame differs only in the shadows, so the formerly dark spot is compared with the
    // lit value from the first.
    sun.SetShadows(LightShadows::None);
    CaptureNextFrame();
    EXPECT_NEAR(Brightness({0, 0, 1.0f}), beside, 3) << "a light without shadows";
}

TEST_F(Look, AThousandCubesSharingMeshAndMaterialTakeAHandfulOfDrawCalls) {
    Material shared("Lit");
    // A grid of 40 columns and 25 rows: cube 999 is column 39, row 24, at x 2.95, z 2.58, still in
    // view. The spacing exceeds the cube size of 0.12, so none overlap.
    auto place = [](int i) {
        return Vector3(float(i % 40) * 0.15f - 2.9f, 0, float(i / 40) * 0.22f - 2.7f);
    };
    for (int i = 0; i < 1000; ++i)
        Shape(PrimitiveType::Cube, place(i), shared).transform().SetLocalScale(Vector3(0.12f));
    Sun({50, -30, 0});
    CaptureNextFrame();
    // One for the shadow map, one for the cubes.
    EXPECT_LE(RenderSystem::Current().backend().drawCallCount(), 3);
    EXPECT_GT(Brightness(place(0)), 60) << "the first cube";
    EXPECT_GT(Brightness(place(999)), 60) << "the last cube";
}

TEST_F(Look, ACameraClearingToTheSkyShowsItsGradientAndFogHidesWhatIsFar) {
    // Replaces the fixture's top-down view with a perspective one, whose rows look at different
    // heights of the sky.
    camera->SetOrthographic(false);
    camera->transform().SetPosition({0, 0, 0});
    camera->transform().SetRotation(Euler(0, 0, 0)); // looking along +z at the horizon
    camera->SetClearFlags(CameraClearFlags::Skybox);
    RenderSettings& settings = world.Create<RenderSettings>("Settings");
    settings.skyTopColor = Color::Blue();
    settings.skyHorizonColor = Color::White();
    settings.fog = true;
    settings.fogColor = Color::Green();
    settings.fogStartDistance = 10;
    settings.fogEndDistance = 50;
    Material red("Unlit");
    red.SetColor(Color::Red());
    MeshRenderer& near = Shape(PrimitiveType::Cube, {-1, -1, 5}, red);
    near.transform().SetLocalScale({1, 1, 1});
    // Its front face is at z 90, past the fog's end at 50, while the near cube's face at z 4.5
    // comes before its start at 10.
    MeshRenderer& far = Shape(PrimitiveType::Cube, {20, -20, 100}, red);
    far.transform().SetLocalScale({20, 20, 20});
    CaptureNextFrame();
    // Column 48 passes between the two cubes, and row 47 is the last one above the horizon. White
    // has equal channels, so a surplus of blue over red shows the gradient.
    const Vector3 top = PixelFromTop(48, 1), horizon = PixelFromTop(48, 47);
    EXPECT_GT(top.z - top.x, 60) << "blue towards the top";
    EXPECT_GT(horizon.x, 200) << "white at the horizon";
    EXPECT_EQ(At({-1, -1, 4.5f}), Vector3(255, 0, 0)) << "before the fog starts";
    const Vector3 fogged = At({20, -20, 90});
    EXPECT_TRUE(fogged.y > 250 && fogged.x < 5) << "all fog: " << fogged.x << ", " << fogged.y;
}

TEST_F(Look, AMaterialWithASpecularColourShowsAHighlight) {
    // Both share the same base colour, so a difference in peak brightness comes from the specular
    // settings.
    Material matte("Lit"), glossy("Lit");
    matte.SetColor({0.3f, 0.3f, 0.3f, 1});
    glossy.SetColor({0.3f, 0.3f, 0.3f, 1});
    glossy.SetColor("_SpecColor", Color::White());
    glossy.SetFloat("_Glossiness", 0.8f);
    Shape(PrimitiveType::Sphere, {-1.5f, 0, 0}, matte).transform().SetLocalScale(Vector3(2.5f));
    Shape(PrimitiveType::Sphere, {1.5f, 0, 0}, glossy).transform().SetLocalScale(Vector3(2.5f));
    // The sun is 20 degrees off the vertical, so the highlight falls near the top of the sphere,
    // facing the camera.
    Sun({70, 0, 0}).SetShadows(LightShadows::None);
    CaptureNextFrame();
    // Scans whole columns from x0 up to but not including x1. The black background cannot raise
    // the maximum.
    auto brightest = [&](int x0, int x1) {
        float most = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = x0; x < x1; ++x) {
                const Vector3 p = PixelFromTop(x, y);
                most = std::max(most, (p.x + p.y + p.z) / 3);
            }
        return most;
    };
    // The spheres cover about columns 4 to 44 and 52 to 92, so splitting at 48 keeps each in its
    // own half.
    const float matteMost = brightest(0, 48), glossyMost = brightest(48, 96);
    EXPECT_GT(glossyMost, matteMost + 40) << "matte " << matteMost << ", glossy " << glossyMost;
}

} // namespace
} // namespace engine::test
