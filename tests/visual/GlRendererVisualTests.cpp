// Draws small scenes in this process through the OpenGL renderer on SDL's offscreen driver (no X
// server) and reads the pixels back: the ground's opening from the shader globals, the rim's
// feedback colour from a property block, per-slot blocks over the shared material, a material's
// main texture with its tiling, and particles as camera-facing spots.
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "tests/visual/OffscreenWindowTest.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace engine::test {
namespace {

class GlRenderer : public OffscreenWindowTest {
protected:
    void SetUp() override {
        OpenWindow(64, 64);
        if (HasFatalFailure()) return;
        camera = &TopDownCamera(5);
    }
    void Draw() { CaptureNextFrame(); }
    // Filtering blends a pixel's sample with its neighbour texels a little.
    static ::testing::AssertionResult Near(Vector3 pixel, Vector3 expected, float tolerance = 10) {
        if (glm::distance(pixel, expected) <= tolerance) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "pixel " << pixel.x << ", " << pixel.y << ", " << pixel.z << " is not near "
               << expected.x << ", " << expected.y << ", " << expected.z;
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
    EXPECT_EQ(At({0, 0.5f, 3}), Vector3(0, 255, 0))
        << "the block's colour wins over the material's";
    EXPECT_EQ(unlit.color(), Color::Blue());
}

TEST_F(GlRenderer, AQuadShowsItsTexturesFourQuartersTheRightWayUpAndTiled) {
    // Rows bottom to top: red, green / blue, white.
    Texture2D checker(2, 2);
    const Color32 pixels[] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    checker.SetPixels(pixels);
    Material textured("Unlit");
    textured.SetMainTexture(&checker);
    // Lying face up: the texture's bottom row towards -z, which is the bottom of the screen.
    MeshRenderer& quad = Shape(PrimitiveType::Quad, {0, 0, 0}, textured);
    quad.transform().SetRotation(Euler(90, 0, 0));
    quad.transform().SetLocalScale({6, 6, 1});
    Draw();
    EXPECT_TRUE(Near(At({-1.5f, 0, -1.5f}), Vector3(255, 0, 0))) << "bottom left";
    EXPECT_TRUE(Near(At({1.5f, 0, -1.5f}), Vector3(0, 255, 0))) << "bottom right";
    EXPECT_TRUE(Near(At({-1.5f, 0, 1.5f}), Vector3(0, 0, 255))) << "top left";
    EXPECT_TRUE(Near(At({1.5f, 0, 1.5f}), Vector3(255, 255, 255))) << "top right";

    // Tiled twice: each quarter holds the whole checker; and the material colour tints it.
    textured.SetMainTextureScale({2, 2});
    textured.SetColor({1, 1, 1, 1});
    Draw();
    // Texels of under five pixels: a pixel's centre may sit a little off the texel's.
    EXPECT_TRUE(Near(At({-2.25f, 0, -2.25f}), Vector3(255, 0, 0), 25));
    EXPECT_TRUE(Near(At({-0.75f, 0, -2.25f}), Vector3(0, 255, 0), 25));
    EXPECT_TRUE(Near(At({0.75f, 0, 0.75f}), Vector3(255, 0, 0), 25))
        << "the next tile starts again";

    // Edited pixels reach the screen: the texture is uploaded again. Point sampling keeps each
    // texel's colour up to its edge, where bilinear blends towards the next.
    checker.SetPixel(0, 0, {255, 255, 0, 255});
    textured.SetMainTextureScale({1, 1});
    Draw();
    EXPECT_TRUE(Near(At({-1.5f, 0, -1.5f}), Vector3(255, 255, 0)));
    EXPECT_FALSE(Near(At({-0.3f, 0, -0.3f}), Vector3(255, 255, 0), 40))
        << "bilinear, near the middle";
    checker.SetFilterMode(FilterMode::Point);
    Draw();
    EXPECT_EQ(At({-0.3f, 0, -0.3f}), Vector3(255, 255, 0)) << "point";
}

TEST_F(GlRenderer, ParticlesShowTheirColourWhereTheyAreInEitherSpace) {
    Material ground("Unlit");
    ground.SetColor({0, 0, 0.5f, 1});
    Shape(PrimitiveType::Plane, {0, -1, 0}, ground);
    GameObject& sparks = world.Create("Sparks");
    auto& system = sparks.AddComponent<ParticleSystem>();
    sparks.AddComponent<ParticleSystemRenderer>();
    system.Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    auto place = [&](std::vector<std::pair<Vector3, Color>> at) {
        std::vector<Particle> live;
        for (const auto& [position, colour] : at) {
            Particle particle;
            particle.position = position;
            particle.startColor = colour;
            particle.startSize = 2;
            live.push_back(particle);
        }
        system.SetParticles(live);
    };

    system.simulationSpace = ParticleSystemSimulationSpace::World;
    place({{{-2, 0, 2}, Color::Red()}, {{2, 0, 2}, Color::Green()}, {{0, 0, -2}, {1, 1, 1, 1}}});
    Draw();
    EXPECT_TRUE(Near(At({-2, 0, 2}), Vector3(255, 0, 0), 20));
    EXPECT_TRUE(Near(At({2, 0, 2}), Vector3(0, 255, 0), 20));
    EXPECT_TRUE(Near(At({0, 0, -2}), Vector3(255, 255, 255), 20));
    EXPECT_TRUE(Near(At({-3.5f, 0, -3.5f}), Vector3(0, 0, 128))) << "the ground between them";
    const Vector3 rim = At({-2.85f, 0, 2});
    EXPECT_TRUE(rim.x < 200 && rim.x > 0 && rim.z > 0)
        << "a soft edge blends over the ground: " << rim.x << ", " << rim.z;

    // Local space: the system's transform places (and turns) them.
    sparks.transform().SetPosition({1, 0, 0});
    sparks.transform().SetRotation(Euler(0, 90, 0)); // local +z is world +x
    system.simulationSpace = ParticleSystemSimulationSpace::Local;
    place({{{0, 0, 2}, Color::Red()}});
    Draw();
    EXPECT_TRUE(Near(At({3, 0, 0}), Vector3(255, 0, 0), 20));
    EXPECT_TRUE(Near(At({1, 0, 2}), Vector3(0, 0, 128)))
        << "not where the local position would be in the world";
}

} // namespace
} // namespace engine::test
