// Draws small scenes in this process through the OpenGL renderer on SDL's offscreen driver (no X
// server) and reads the pixels back: the ground's opening from the shader globals, the rim's
// feedback colour from a property block, and per-slot blocks over the shared material.
#include "engine/loop/Time.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

// The GL driver keeps allocations until the process ends, which the leak checker would report.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace engine::test {
namespace {

class GlRenderer : public ::testing::Test {
protected:
    World world;
    std::unique_ptr<Display> display;
    Camera* camera = nullptr;
    Image image;

    void SetUp() override {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string why;
        DisplayOptions options;
        options.width = 64;
        options.height = 64;
        options.vsync = false;
        display = Display::Open(options, why);
        ASSERT_NE(display, nullptr) << "no OpenGL 3.3 context: " << why;
        ASSERT_EQ(RenderSystem::Current().backend().Name(), "OpenGL");
        // Looking straight down: screen right is world +x, screen up is world +z.
        camera = &world.Create<Camera>("Main Camera");
        camera->transform().SetPosition({0, 10, 0});
        camera->transform().SetRotation(Euler(90, 0, 0));
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        camera->SetBackgroundColor(Color::Black());
    }
    MeshRenderer& Shape(PrimitiveType type, Vector3 position, Material& material) {
        GameObject& object = Primitives::CreatePrimitive(type);
        object.transform().SetPosition(position);
        auto& renderer = *object.GetComponent<MeshRenderer>();
        renderer.SetSharedMaterial(&material);
        return renderer;
    }
    void Draw() {
        const auto file = ScratchDir() / "frame.png";
        RenderSystem::Current().CaptureFrame(Time::frameCount() + 1, file);
        world.Step();
        ASSERT_EQ(RenderSystem::Current().captureResult(), std::optional<std::string>(""));
        image = ReadPng(file);
    }
    // r, g, b at the pixel showing that world point.
    Vector3 At(Vector3 world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        const int x = int(std::floor(screen.x)), row = image.height - 1 - int(std::floor(screen.y));
        const std::size_t at = (std::size_t(row) * std::size_t(image.width) + std::size_t(x)) * 4;
        return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
    }
};

TEST_F(GlRenderer, TheGroundOpensWhereTheShaderGlobalsPutTheHole) {
    Material ground("Ground");
    ground.SetColor(Color::Green());
    Shape(PrimitiveType::Plane, {0, 0, 0}, ground);
    Shader::SetGlobalVector("_HolePosition", {2, 0, 1, 0});
    Shader::SetGlobalFloat("_HoleRadius", 1.5f);
    Draw();
    EXPECT_EQ(At({2, 0, 1}), Vector3(0, 0, 0)) << "the background shows through the opening";
    EXPECT_EQ(At({2.9f, 0, 1}), Vector3(0, 0, 0)) << "inside the radius";
    const Vector3 outside = At({-3, 0, -3});
    EXPECT_GT(outside.y, 40) << "lit ground, ambient only";
    EXPECT_LT(outside.x, 5);

    Shader::SetGlobalFloat("_HoleRadius", 0);
    Draw();
    EXPECT_GT(At({2, 0, 1}).y, 40) << "no radius, no opening";
}

TEST_F(GlRenderer, TheRimAddsItsFeedbackColourAndSlotBlocksOverrideTheSharedMaterial) {
    Material rim("Rim");
    rim.SetColor(Color::Black());
    Material unlit("Unlit");
    unlit.SetColor(Color::Blue());
    MeshRenderer& flashing = Shape(PrimitiveType::Cube, {-2, 0, 0}, rim);
    flashing.transform().SetLocalScale({2, 2, 2});
    MeshRenderer& plain = Shape(PrimitiveType::Cube, {2, 0, 0}, rim);
    plain.transform().SetLocalScale({2, 2, 2});
    MeshRenderer& tinted = Shape(PrimitiveType::Cube, {0, 0, 3}, unlit);

    MaterialPropertyBlock feedback;
    feedback.SetColor("_EmissionFeedbackColor", Color::Red());
    feedback.SetFloat("_FeedbackIntensity", 1);
    flashing.SetPropertyBlock(feedback, 0);
    MaterialPropertyBlock green;
    green.SetColor("_Color", Color::Green());
    tinted.SetPropertyBlock(green, 0);
    Draw();

    EXPECT_EQ(At({-2, 1, 0}), Vector3(255, 0, 0)) << "black rim plus full red feedback";
    EXPECT_EQ(At({2, 1, 0}), Vector3(0, 0, 0)) << "the shared material has no feedback";
    EXPECT_EQ(At({0, 0.5f, 3}), Vector3(0, 255, 0)) << "the block's colour wins over the material's";
    EXPECT_EQ(unlit.color(), Color::Blue());
}

} // namespace
} // namespace engine::test
