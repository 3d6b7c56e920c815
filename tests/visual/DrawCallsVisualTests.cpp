// What joining a pass's draws into fewer calls must keep: every object in its own colour where it
// stands. Materials that differ only in colour share an instanced call; small meshes of one
// material (labels, one-off parts) are drawn as one mesh moved into the world; a camera whose
// picture a later camera clears away is not drawn at all.
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "tests/visual/OffscreenWindowTest.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class DrawCalls : public OffscreenWindowTest {
protected:
    void SetUp() override {
        OpenWindow(96, 96);
        if (HasFatalFailure()) return;
        camera = &TopDownCamera(3);
    }
    int Calls() const { return RenderSystem::Current().backend().drawCallCount(); }
    static void ExpectColour(Vector3 pixel, Color colour, const char* what) {
        EXPECT_NEAR(pixel.x, colour.r * 255, 12) << what;
        EXPECT_NEAR(pixel.y, colour.g * 255, 12) << what;
        EXPECT_NEAR(pixel.z, colour.b * 255, 12) << what;
    }
};

TEST_F(DrawCalls, CubesInMaterialsOfDifferentColoursShareOneCallAndKeepTheirColours) {
    const Color colours[] = {Color::Red(), Color::Green(), Color::Blue(), Color::White()};
    std::vector<std::unique_ptr<Material>> materials;
    for (int i = 0; i < 4; ++i) {
        materials.push_back(std::make_unique<Material>("Unlit"));
        materials.back()->SetColor(colours[i]);
        Shape(PrimitiveType::Cube, {float(i) * 1.4f - 2.1f, 0, 0}, *materials.back());
    }
    CaptureNextFrame();
    EXPECT_EQ(Calls(), 1);
    for (int i = 0; i < 4; ++i)
        ExpectColour(At({float(i) * 1.4f - 2.1f, 0.5f, 0}), colours[i], "cube");
}

TEST_F(DrawCalls, SmallMeshesOfOneMaterialAreDrawnAsOneWhereEachStands) {
    // A cube and a sphere: two meshes, one colour-only difference, no instancing possible.
    Material red("Unlit"), green("Unlit");
    red.SetColor(Color::Red());
    green.SetColor(Color::Green());
    Shape(PrimitiveType::Cube, {-1.5f, 0, 0}, red);
    Shape(PrimitiveType::Sphere, {1.5f, 0, 0}, green).transform().SetRotation(Euler(0, 45, 0));
    // Two labels, each its own mesh and material, next to each other in back-to-front order.
    for (float z : {-2.0f, 2.0f}) {
        TextMesh& label = world.Create<TextMesh>("Label");
        label.SetText("II");
        label.SetCharacterSize(2);
        label.SetAnchor(TextAnchor::MiddleCenter);
        label.SetColor(z < 0 ? Color::Blue() : Color::White());
        label.transform().SetPosition({0, 0.5f, z});
        label.transform().SetRotation(Euler(90, 0, 0));
    }
    CaptureNextFrame();
    EXPECT_EQ(Calls(), 2) << "the shapes in one call, the labels in another";
    ExpectColour(At({-1.5f, 0.5f, 0}), Color::Red(), "cube");
    ExpectColour(At({1.5f, 0.5f, 0}), Color::Green(), "sphere");
    EXPECT_GT(BrightPixelsFromTop(0, 0, 96, 96, 200), 20) << "the white label";
    int blue = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            const Vector3 p = PixelFromTop(x, y);
            blue += p.z > 200 && p.x < 60 && p.y < 60;
        }
    EXPECT_GT(blue, 20) << "the blue label";
}

TEST_F(DrawCalls, ACameraAnotherClearsAwayIsNotDrawnOneThatShowsThroughIs) {
    Material white("Unlit");
    Shape(PrimitiveType::Cube, {0, 0, 0}, white);
    Camera& above = TopDownCamera(3);
    above.SetDepth(1);
    above.SetBackgroundColor(Color::Blue());
    CaptureNextFrame();
    EXPECT_EQ(Calls(), 1) << "the first camera's cube is cleared away";
    ExpectColour(PixelFromTop(2, 2), Color::Blue(), "the later camera's background");

    above.SetClearFlags(CameraClearFlags::Depth);
    CaptureNextFrame();
    EXPECT_EQ(Calls(), 2) << "the first camera's picture shows through";
    ExpectColour(PixelFromTop(2, 2), Color::Black(), "the first camera's background");
}

} // namespace
} // namespace engine::test
