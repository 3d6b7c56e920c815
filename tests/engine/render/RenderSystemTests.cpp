/*
 * Builds small worlds, steps them and checks what the render system hands to its back end. On each
 * step the render system turns cameras and renderers into passes of draw items, and the recording
 * back end copies these into the fixture's list, where the tests read them. That list is cleared
 * at the start of a frame, so it shows the last frame stepped. The capture tests read the render
 * system's own results instead, and the sun test asks Light directly.
 */
#include "engine/core/LogCapture.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Destroy.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Keeps what the render system handed over, for checks on the draw list.
struct RecordingBackend final : RenderBackend {
    // Items and batches are copied into vectors, because the spans passed to DrawPass own nothing
    // and the checks run after the frame has ended.
    struct Pass {
        CameraPass camera;
        std::vector<DrawItem> items;
        std::vector<DrawBatch> batches;
    };
    // Points at the fixture's list, since the render system owns the back end once it is set and
    // the test has no other way to reach the results. The list must outlive every frame drawn with
    // this back end.
    std::vector<Pass>* passes;
    // Turned off by the test of a back end that wants no draw items.
    bool takesItems = true;
    explicit RecordingBackend(std::vector<Pass>& out) : passes(&out) {}
    std::string_view name() const override { return "recording"; }
    bool TakesDrawItems() const override { return takesItems; }
    // Clearing here keeps passes from piling up: after Step(3) the list holds the third frame's
    // passes only.
    void BeginFrame(int, int) override { passes->clear(); }
    void DrawPass(const CameraPass& pass, const Lighting&, std::span<const DrawItem> items,
                  const PropertySet&) override {
        passes->push_back(
            {pass, {items.begin(), items.end()}, {pass.batches.begin(), pass.batches.end()}});
    }
    void EndFrame() override {}
};

class RenderSystemTest : public WorldTest {
protected:
    std::vector<RecordingBackend::Pass> passes;
    // The tests tell draws apart by the addresses of these two materials.
    Material red{"Unlit"}, blue{"Lit"};
    void SetUp() override {
        RenderSystem::Current().SetBackend(std::make_unique<RecordingBackend>(passes));
    }
    // Makes a cube and gives its renderer one slot per material. An empty list leaves it without
    // slots, which draws the mesh with the default material. The renderer is returned so that a
    // test can go on to disable, move or destroy its object.
    MeshRenderer& Cube(const std::string& name, std::vector<Material*> materials) {
        GameObject& object = Primitives::CreatePrimitive(PrimitiveType::Cube);
        object.SetName(name);
        auto& renderer = *object.GetComponent<MeshRenderer>();
        renderer.SetSharedMaterials(materials);
        return renderer;
    }
};

TEST_F(RenderSystemTest, EveryEnabledCameraByDepthDrawsOneItemPerSlotOfTheLayersItSees) {
    // The overlay is created first but has the higher depth, so its pass must come second. Sorting
    // by creation order would swap the two passes.
    Camera& overlay = world.Create<Camera>("Overlay");
    overlay.SetDepth(1);
    // The mask has one bit per layer: 1 << 5 sets only the bit of layer 5.
    overlay.SetCullingMask(1 << 5);
    world.Create<Camera>("Main Camera");
    Cube("Two slots", {&red, &blue});
    Cube("No material", {});
    Cube("Hidden", {&red}).SetEnabled(false);
    MeshRenderer& ui = Cube("On layer 5", {&blue});
    ui.gameObject().SetLayer(5);
    // A renderer without a mesh must add no item, so it is missing from the count of four below.
    world.Create<MeshRenderer>("No mesh").SetSharedMaterial(&red);

    world.Step();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].camera.clearFlags, CameraClearFlags::SolidColor);
    ASSERT_EQ(passes[0].items.size(), 4u)
        << "two slots, one default-material draw, the layer-5 cube";
    EXPECT_EQ(passes[0].items[0].material, &red);
    // The layer-5 cube's blue slot joins the first cube's: one batch, where the first one was.
    EXPECT_EQ(passes[0].items[1].material, &blue);
    EXPECT_EQ(passes[0].items[2].material, &blue);
    EXPECT_EQ(passes[0].items[3].material, &RenderSystem::Current().defaultMaterial());
    // The four items fall into three batches: red with one item, blue with two starting at item 1,
    // and the default material with one.
    ASSERT_EQ(passes[0].batches.size(), 3u);
    EXPECT_EQ(passes[0].batches[1].first, 1u);
    EXPECT_EQ(passes[0].batches[1].count, 2u);
    ASSERT_EQ(passes[1].items.size(), 1u) << "the overlay sees layer 5 only";
    EXPECT_EQ(passes[1].items[0].material, &blue);
}

// A pass whose picture a later camera clears away entirely still comes with its items, marked
// for a drawing back end to skip; one that shows through anywhere is not marked.
TEST_F(RenderSystemTest, APassALaterCameraClearsAwayIsMarkedPaintedOver) {
    world.Create<Camera>("Main Camera");
    Camera& later = world.Create<Camera>("Later");
    later.SetDepth(1);
    Cube("Cube", {&red});
    const struct {
        const char* what;
        CameraClearFlags clear;
        Rect rect;
        bool paintedOver;
    } cases[] = {
        {"a solid colour over the whole screen", CameraClearFlags::SolidColor, {0, 0, 1, 1}, true},
        {"the sky over the whole screen", CameraClearFlags::Skybox, {0, 0, 1, 1}, true},
        {"depth only", CameraClearFlags::Depth, {0, 0, 1, 1}, false},
        {"nothing", CameraClearFlags::Nothing, {0, 0, 1, 1}, false},
        {"half the screen", CameraClearFlags::SolidColor, {0, 0, 1, 0.5f}, false},
    };
    // All cases share one world and differ only in the later camera, so its clear flags and its
    // rect are both set again each time.
    for (const auto& c : cases) {
        later.SetClearFlags(c.clear);
        later.SetRect(c.rect);
        world.Step();
        ASSERT_EQ(passes.size(), 2u) << c.what;
        EXPECT_EQ(passes[0].camera.paintedOver, c.paintedOver) << c.what;
        EXPECT_EQ(passes[0].items.size(), 1u) << c.what;
        // No camera comes after the last pass, so nothing can paint over it.
        EXPECT_FALSE(passes[1].camera.paintedOver) << c.what;
    }
}

TEST_F(RenderSystemTest, DrawsCarryTheObjectsPoseTheSlotsBlockAndTheCamerasMatrices) {
    Camera& camera = world.Create<Camera>("Main Camera");
    camera.transform().SetPosition({0, 5, -5});
    MeshRenderer& cube = Cube("Cube", {&red});
    cube.transform().SetPosition({1, 2, 3});
    MaterialPropertyBlock block;
    block.SetFloat("_FeedbackIntensity", 1);
    // The block belongs to slot 0 alone, so the item drawn for that slot must point to one.
    cube.SetPropertyBlock(block, 0);

    world.Step();
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].items.size(), 1u);
    const DrawItem& item = passes[0].items[0];
    // glm stores matrices by column, and the fourth column holds the translation.
    EXPECT_EQ(Vector3(item.model[3]), Vector3(1, 2, 3));
    ASSERT_NE(item.block, nullptr);
    float intensity = 0;
    EXPECT_TRUE(item.block->TryGetFloat(PropertyToID("_FeedbackIntensity"), intensity));
    EXPECT_EQ(item.mesh, &Primitives::Get(PrimitiveType::Cube));
    EXPECT_EQ(passes[0].camera.view, camera.worldToCameraMatrix());
    EXPECT_EQ(passes[0].camera.position, Vector3(0, 5, -5));
}

TEST_F(RenderSystemTest, EachSlotDrawsItsOwnSubMeshWithTheMeshsVertexColours) {
    world.Create<Camera>("Main Camera");
    MeshFilter& filter = world.Create<MeshFilter>("Flag");
    MeshRenderer& renderer = filter.gameObject().AddComponent<MeshRenderer>();
    auto owned = std::make_unique<Mesh>();
    const Vector3 corners[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    const Color colours[] = {Color::White(), Color::White(), {1, 0, 0, 1}, {1, 0, 0, 1}};
    // The sub-meshes differ in length so that their ranges can't be confused: the first covers 3
    // indices from 0, the second 6 indices from 3.
    const std::vector<int> halves[] = {{0, 1, 2}, {0, 2, 3, 3, 2, 1}};
    owned->SetVertices(corners);
    owned->SetSubMeshes(halves);
    owned->SetColors(colours);
    filter.SetMesh(std::move(owned));

    const Material& fallback = RenderSystem::Current().defaultMaterial();
    struct Draw {
        const Material* material;
        int indexStart, indexCount;
    };
    // Slots and sub-meshes are paired by position. Surplus slots repeat the last sub-mesh and
    // surplus sub-meshes are skipped, except that a renderer with no slots at all draws everything
    // with the default material.
    const struct {
        const char* what;
        std::vector<Material*> slots;
        std::vector<Draw> draws;
    } cases[] = {
        {"one slot per sub-mesh", {&red, &blue}, {{&red, 0, 3}, {&blue, 3, 6}}},
        {"an extra slot draws the last sub-mesh again",
         {&red, &blue, &red},
         {{&red, 0, 3}, {&blue, 3, 6}, {&red, 3, 6}}},
        {"no materials: every sub-mesh with the default",
         {},
         {{&fallback, 0, 3}, {&fallback, 3, 6}}},
        {"a sub-mesh without a slot is not drawn", {&blue}, {{&blue, 0, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        renderer.SetSharedMaterials(c.slots);
        world.Step();
        ASSERT_EQ(passes.at(0).items.size(), c.draws.size());
        for (std::size_t i = 0; i < c.draws.size(); ++i) {
            const DrawItem& item = passes[0].items[i];
            EXPECT_EQ(item.material, c.draws[i].material) << i;
            EXPECT_EQ(item.indexStart, c.draws[i].indexStart) << i;
            EXPECT_EQ(item.indexCount, c.draws[i].indexCount) << i;
            // Colours are stored per vertex, not per index, so each draw carries all four, even
            // the one that uses three indices.
            ASSERT_EQ(item.colors.size(), 4u) << i;
            EXPECT_EQ(item.colors[2], colours[2]) << i;
        }
    }
}

TEST_F(RenderSystemTest,
       AMeshWhoseTextureCoordinatesDontFitIsDrawnWithoutThemAndWarnedAboutOncePerChange) {
    world.Create<Camera>("Main Camera");
    MeshFilter& filter = world.Create<MeshFilter>("Sign");
    filter.gameObject().AddComponent<MeshRenderer>().SetSharedMaterial(&red);
    auto owned = std::make_unique<Mesh>();
    owned->SetName("Sign mesh");
    const Vector3 corners[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    const Vector2 uv[] = {{0, 0}, {0, 1}, {1, 1}};
    const int triangle[] = {0, 1, 2};
    owned->SetVertices(corners);
    owned->SetTriangles(triangle);
    owned->SetUV(uv);
    Mesh& mesh = filter.SetMesh(std::move(owned));
    // The capture starts before the first step, so the empty log below proves that a mesh whose
    // three coordinates match its three vertices gives no warning.
    LogCapture log;
    world.Step();
    ASSERT_EQ(passes.at(0).items.size(), 1u);
    EXPECT_TRUE(passes[0].items[0].useUV);
    EXPECT_TRUE(log.entries().empty());

    const Vector3 four[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    // Only the vertices are replaced. The three old coordinates stay, which makes the mismatch of
    // 3 against 4.
    mesh.SetVertices(four);
    world.Step(3);
    EXPECT_FALSE(passes.at(0).items.at(0).useUV);
    ASSERT_EQ(log.entries().size(), 1u) << "once, not every frame";
    EXPECT_EQ(log.entries()[0].type, LogType::Warning);
    EXPECT_EQ(log.entries()[0].message,
              "The mesh \"Sign mesh\" of Sign has 3 texture coordinates for 4 vertices; it is "
              "drawn without texture coordinates.");
    // The vertices are changed in place here, not through a setter. This must count as a change
    // too, or the second warning would not come.
    mesh.EditVertices().push_back({2, 2, 0});
    world.Step();
    EXPECT_EQ(log.entries().size(), 2u) << "changed and still wrong: said again";
    mesh.SetUV({});
    world.Step();
    EXPECT_TRUE(passes.at(0).items.at(0).useUV) << "no uv at all is fine";
    EXPECT_EQ(log.entries().size(), 2u);
}

TEST_F(RenderSystemTest, ParticlesAreDrawnTransparentWithTheirColoursPerVertex) {
    world.Create<Camera>("Main Camera");
    GameObject& sparks = world.Create("Sparks");
    auto& system = sparks.AddComponent<ParticleSystem>();
    // Clears the system and stops it emitting by itself, so that the particles drawn are exactly
    // those from Emit below.
    system.Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    sparks.AddComponent<ParticleSystemRenderer>();
    Cube("Cube", {&red});
    system.startColor = Color::Green();
    system.Emit(3);
    world.Step();
    ASSERT_EQ(passes.at(0).items.size(), 2u);
    // The order of the two items is not what is tested here, so each is picked by its transparent
    // flag.
    const DrawItem& cube = passes[0].items[0].transparent ? passes[0].items[1] : passes[0].items[0];
    const DrawItem& particles =
        passes[0].items[0].transparent ? passes[0].items[0] : passes[0].items[1];
    EXPECT_FALSE(cube.transparent);
    EXPECT_TRUE(cube.colors.empty());
    EXPECT_TRUE(particles.transparent);
    // Three particles with four vertices each make 12 colours.
    ASSERT_EQ(particles.colors.size(), 12u);
    EXPECT_EQ(particles.colors[0], Color::Green());
    EXPECT_EQ(particles.blend, BlendMode::Alpha);

    sparks.GetComponent<ParticleSystemRenderer>()->blendMode = BlendMode::Additive;
    // This step clears the recorded passes, so the references to cube and particles taken above
    // must not be used after it.
    world.Step();
    for (const DrawItem& item : passes.at(0).items)
        EXPECT_EQ(item.blend, item.transparent ? BlendMode::Additive : BlendMode::Alpha)
            << "the renderer's blend mode travels with its draws only";
}

// Draws follow the hierarchy whatever order the renderers were enabled in; the render system
// keeps its own list, so each change below must reach it.
TEST_F(RenderSystemTest, RenderersComeAndGoWithEnablingAndDrawInHierarchyOrder) {
    world.Create<Camera>("Main Camera");
    std::vector<MeshRenderer*> cubes;
    for (int i = 1; i <= 4; ++i) {
        cubes.push_back(&Cube("Cube " + std::to_string(i), {&red}));
        // Each cube's x position is its number, which lets the checks below recognise it in the
        // draw list.
        cubes.back()->transform().SetPosition({float(i), 0, 0});
    }
    // Steps one frame and reads the x translation of each item, which gives the cubes' numbers in
    // the order they were drawn.
    auto drawn = [&] {
        world.Step();
        std::vector<int> xs;
        for (const DrawItem& item : passes.at(0).items) xs.push_back(int(item.model[3][0]));
        return xs;
    };
    using Xs = std::vector<int>;
    EXPECT_EQ(drawn(), (Xs{1, 2, 3, 4}));

    cubes[1]->SetEnabled(false);
    EXPECT_EQ(drawn(), (Xs{1, 3, 4}));
    cubes[1]->SetEnabled(true);
    EXPECT_EQ(drawn(), (Xs{1, 2, 3, 4})) << "re-enabled: drawn again, in its place";

    cubes[3]->transform().SetSiblingIndex(0);
    EXPECT_EQ(drawn(), (Xs{4, 1, 2, 3}));
    cubes[2]->gameObject().SetActive(false);
    EXPECT_EQ(drawn(), (Xs{4, 1, 2}));
    cubes[2]->gameObject().SetActive(true);
    EXPECT_EQ(drawn(), (Xs{4, 1, 2, 3}));
    // The second cube still reads as 2 after it gets a parent at x 3, so its world position is
    // kept. A child is drawn straight after its parent, hence 3, 2.
    cubes[1]->transform().SetParent(&cubes[2]->transform(), true);
    EXPECT_EQ(drawn(), (Xs{4, 1, 3, 2})) << "the second cube is the third's child now";

    // From here on cubes[0] points to a destroyed renderer and must not be used.
    DestroyImmediate(cubes[0]->gameObject());
    EXPECT_EQ(drawn(), (Xs{4, 3, 2}));
    GameObject& added = Primitives::CreatePrimitive(PrimitiveType::Cube);
    added.GetComponent<MeshRenderer>()->SetSharedMaterial(&red); // in the others' batch
    added.transform().SetPosition({7, 0, 0});
    // Index 1 is the place right after the fourth cube, which has held index 0 since it was moved
    // there. The newest object is therefore drawn second, not last.
    added.transform().SetSiblingIndex(1);
    EXPECT_EQ(drawn(), (Xs{4, 7, 3, 2}));
}

TEST_F(WorldTest, TheSunIsTheFirstEnabledDirectionalLightInHierarchyOrder) {
    EXPECT_EQ(Light::Sun(), nullptr);
    Light& point = world.Create<Light>("Lamp");
    // The lamp comes first in the hierarchy, so the sun would be wrong if the light's type were
    // not checked.
    point.SetType(LightType::Point);
    Light& first = world.Create<Light>("First");
    Light& second = world.Create<Light>("Second");
    EXPECT_EQ(Light::Sun(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Light::Sun(), &second);
    first.SetEnabled(true);
    EXPECT_EQ(Light::Sun(), &first) << "back in its place, before the second";
    first.gameObject().SetActive(false);
    EXPECT_EQ(Light::Sun(), &second);
    // The lamp is still enabled and the first light only inactive, yet neither counts, so no sun
    // is left.
    DestroyImmediate(second.gameObject());
    EXPECT_EQ(Light::Sun(), nullptr);
}

TEST_F(WorldTest, TheNullBackendCountsAndCannotCapture) {
    auto backend = std::make_unique<NullRenderBackend>();
    // The reference is taken before the pointer is moved away. It stays valid for as long as the
    // render system keeps this back end.
    NullRenderBackend& counts = *backend;
    RenderSystem& render = RenderSystem::Current();
    render.SetBackend(std::move(backend));
    world.Create<Camera>("Main Camera");
    Primitives::CreatePrimitive(PrimitiveType::Sphere);
    render.CaptureFrame(2, ScratchDir() / "frame.png");
    world.Step(3);
    EXPECT_EQ(counts.stats().frames, 3);
    // Frames add up over the run, while passes and draw calls are those of a single frame: 3
    // frames, but 1 pass and 1 draw.
    EXPECT_EQ(counts.stats().passes, 1);
    EXPECT_EQ(counts.stats().drawCalls, 1);
    ASSERT_TRUE(render.captureResult().has_value());
    EXPECT_EQ(*render.captureResult(), "the null renderer has no pixels to capture");
}

// A headless game run's back end: the cameras' passes still come (cleared, with their camera),
// but nothing is gathered for them.
TEST_F(RenderSystemTest, ABackEndThatTakesNoDrawItemsGetsThePassesEmpty) {
    auto backend = std::make_unique<RecordingBackend>(passes);
    // The flag is set before the move, as the test's own pointer is empty afterwards.
    backend->takesItems = false;
    RenderSystem::Current().SetBackend(std::move(backend));
    world.Create<Camera>("Main Camera");
    Cube("Drawn by nobody", {&red});
    world.Step(1);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_TRUE(passes[0].items.empty());
}

TEST_F(WorldTest, ACaptureOfAFrameThatNeverCameIsReportedAtTearDown) {
    RenderSystem& render = RenderSystem::Current();
    render.CaptureFrame(10, ScratchDir() / "late.png");
    world.Step(2);
    EXPECT_FALSE(render.captureResult().has_value());
    // A capture still waiting gets its result only at shutdown. Until then it has no value, as the
    // check above shows.
    render.Shutdown();
    ASSERT_TRUE(render.captureResult().has_value());
    EXPECT_EQ(*render.captureResult(), "the run ended at frame 2, before frame 10 was drawn");
}

// Several pictures of one run: each is taken at its own frame, and one whose frame never came is
// the one reported as missing.
TEST_F(WorldTest, SeveralCapturesAreEachTakenAtTheirOwnFrame) {
    RenderSystem& render = RenderSystem::Current();
    // The later frame is asked for first, so the checks below can tell the order of the requests,
    // which the list keeps, from the order of the frames.
    render.CaptureFrame(5, ScratchDir() / "later.png");
    render.CaptureFrame(2, ScratchDir() / "early.png");
    world.Step(3);
    ASSERT_EQ(render.captures().size(), 2u);
    EXPECT_FALSE(render.captures()[0].result.has_value()) << "frame 5 is not drawn yet";
    // A capture the back end can't carry out still counts as finished, with the reason as its
    // result.
    EXPECT_EQ(render.captures()[1].result,
              std::optional<std::string>("the null renderer has no pixels to capture"));
    render.Shutdown();
    EXPECT_EQ(render.captures()[0].result,
              std::optional<std::string>("the run ended at frame 3, before frame 5 was drawn"));
    EXPECT_EQ(render.captureResult(), render.captures()[1].result) << "the last one asked for";
}

} // namespace
} // namespace engine::test
