#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Keeps what the render system handed over, for checks on the draw list.
struct RecordingBackend final : RenderBackend {
    struct Pass {
        CameraPass camera;
        std::vector<DrawItem> items;
    };
    std::vector<Pass>* passes;
    explicit RecordingBackend(std::vector<Pass>& out) : passes(&out) {}
    std::string_view Name() const override { return "recording"; }
    void BeginFrame(int, int) override { passes->clear(); }
    void DrawPass(const CameraPass& pass, const Lighting&, std::span<const DrawItem> items, const PropertySet&) override {
        passes->push_back({pass, {items.begin(), items.end()}});
    }
    void EndFrame() override {}
};

class RenderSystemTest : public WorldTest {
protected:
    std::vector<RecordingBackend::Pass> passes;
    Material red{"Unlit"}, blue{"Lit"};
    void SetUp() override { RenderSystem::Current().SetBackend(std::make_unique<RecordingBackend>(passes)); }
    MeshRenderer& Cube(const std::string& name, std::vector<Material*> materials) {
        GameObject& object = Primitives::CreatePrimitive(PrimitiveType::Cube);
        object.SetName(name);
        auto& renderer = *object.GetComponent<MeshRenderer>();
        renderer.SetSharedMaterials(materials);
        return renderer;
    }
};

TEST_F(RenderSystemTest, EveryEnabledCameraByDepthDrawsOneItemPerSlotOfTheLayersItSees) {
    Camera& overlay = world.Create<Camera>("Overlay");
    overlay.SetDepth(1);
    overlay.SetCullingMask(1 << 5);
    world.Create<Camera>("Main Camera");
    Cube("Two slots", {&red, &blue});
    Cube("No material", {});
    Cube("Hidden", {&red}).SetEnabled(false);
    MeshRenderer& ui = Cube("On layer 5", {&blue});
    ui.gameObject().SetLayer(5);
    world.Create<MeshRenderer>("No mesh").SetSharedMaterial(&red);

    world.Step();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].camera.clearFlags, CameraClearFlags::SolidColor);
    ASSERT_EQ(passes[0].items.size(), 4u) << "two slots, one default-material draw, the layer-5 cube";
    EXPECT_EQ(passes[0].items[0].material, &red);
    EXPECT_EQ(passes[0].items[1].material, &blue);
    EXPECT_EQ(passes[0].items[2].material, &RenderSystem::Current().defaultMaterial());
    ASSERT_EQ(passes[1].items.size(), 1u) << "the overlay sees layer 5 only";
    EXPECT_EQ(passes[1].items[0].material, &blue);
}

TEST_F(RenderSystemTest, DrawsCarryTheObjectsPoseTheSlotsBlockAndTheCamerasMatrices) {
    Camera& camera = world.Create<Camera>("Main Camera");
    camera.transform().SetPosition({0, 5, -5});
    MeshRenderer& cube = Cube("Cube", {&red});
    cube.transform().SetPosition({1, 2, 3});
    MaterialPropertyBlock block;
    block.SetFloat("_FeedbackIntensity", 1);
    cube.SetPropertyBlock(block, 0);

    world.Step();
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].items.size(), 1u);
    const DrawItem& item = passes[0].items[0];
    EXPECT_EQ(Vector3(item.model[3]), Vector3(1, 2, 3));
    ASSERT_NE(item.block, nullptr);
    float intensity = 0;
    EXPECT_TRUE(item.block->TryGetFloat(PropertyToID("_FeedbackIntensity"), intensity));
    EXPECT_EQ(item.mesh, &Primitives::Get(PrimitiveType::Cube));
    EXPECT_EQ(passes[0].camera.view, camera.worldToCameraMatrix());
    EXPECT_EQ(passes[0].camera.position, Vector3(0, 5, -5));
}

TEST_F(WorldTest, TheNullBackendCountsAndCannotCapture) {
    auto backend = std::make_unique<NullRenderBackend>();
    NullRenderBackend& counts = *backend;
    RenderSystem& render = RenderSystem::Current();
    render.SetBackend(std::move(backend));
    world.Create<Camera>("Main Camera");
    Primitives::CreatePrimitive(PrimitiveType::Sphere);
    render.CaptureFrame(2, ScratchDir() / "frame.png");
    world.Step(3);
    EXPECT_EQ(counts.stats().frames, 3);
    EXPECT_EQ(counts.stats().passes, 1);
    EXPECT_EQ(counts.stats().drawCalls, 1);
    ASSERT_TRUE(render.captureResult().has_value());
    EXPECT_EQ(*render.captureResult(), "the null renderer has no pixels to capture");
}

TEST_F(WorldTest, ACaptureOfAFrameThatNeverCameIsReportedAtTearDown) {
    RenderSystem& render = RenderSystem::Current();
    render.CaptureFrame(10, ScratchDir() / "late.png");
    world.Step(2);
    EXPECT_FALSE(render.captureResult().has_value());
    render.Shutdown();
    ASSERT_TRUE(render.captureResult().has_value());
    EXPECT_EQ(*render.captureResult(), "the run ended at frame 2, before frame 10 was drawn");
}

} // namespace
} // namespace engine::test
