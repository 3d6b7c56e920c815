// The cost of a frame's component passes and camera passes in a level-sized scene: 20,000 idle
// components (markers and obstacles override no per-frame callback) beside 200 that update, and
// 300 mesh renderers drawn through one camera, with and without the idle objects around them, and
// an interface of 300 images in rows under a group, drawn by a canvas.
#include "engine/loop/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/HorizontalLayoutGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace bench {

// Overrides no per-frame callback, like the level's marker components.
class IdleMarker final : public engine::Component {};

class Spinner final : public engine::Component {
public:
    void Update() override { benchmark::DoNotOptimize(++_turns); }

private:
    int _turns = 0;
};

} // namespace bench

ENGINE_REGISTER_TYPE(bench::IdleMarker, engine::Component, "BenchIdleMarker", "bench.IdleMarker",
                     "bench");
ENGINE_REGISTER_TYPE(bench::Spinner, engine::Component, "BenchSpinner", "bench.Spinner", "bench");

namespace {

constexpr int kIdle = 20000;
constexpr int kUpdating = 200;
constexpr int kRenderers = 300;
constexpr int kGraphicRows = 30;
constexpr int kGraphicsPerRow = 10;

std::unique_ptr<engine::Runtime> MakeRun() {
    engine::RuntimeOptions options;
    options.fixedFrameTime = 1.0 / 60.0;
    options.fixedDeltaTime = 0.02;
    return std::make_unique<engine::Runtime>(options);
}

void AddIdleObjects() {
    for (int i = 0; i < kIdle; ++i)
        engine::GameObject::Create("Marker " + std::to_string(i)).AddComponent<bench::IdleMarker>();
}

void AddRenderers() {
    engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>();
    engine::GameObject::Create("Sun").AddComponent<engine::Light>();
    for (int i = 0; i < kRenderers; ++i) {
        engine::GameObject& cube = engine::Primitives::CreatePrimitive(engine::PrimitiveType::Cube);
        cube.transform().SetPosition({float(i % 20), 0, float(i / 20)});
    }
}

// A column of rows of images under a half-transparent group, like a level-select screen.
void AddCanvas() {
    engine::GameObject& root = engine::GameObject::Create("Canvas");
    root.AddComponent<engine::ui::Canvas>();
    root.AddComponent<engine::ui::CanvasScaler>();
    engine::GameObject& column = engine::GameObject::Create("Column");
    column.transform().SetParent(&root.transform());
    engine::ui::RectTransform::Of(column).SetSizeDelta({1000, 1800});
    column.AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.5f);
    column.AddComponent<engine::ui::VerticalLayoutGroup>();
    for (int row = 0; row < kGraphicRows; ++row) {
        engine::GameObject& line = engine::GameObject::Create("Row " + std::to_string(row));
        line.transform().SetParent(&column.transform());
        engine::ui::RectTransform::Of(line).SetSizeDelta({1000, 60});
        line.AddComponent<engine::ui::HorizontalLayoutGroup>();
        for (int i = 0; i < kGraphicsPerRow; ++i) {
            engine::GameObject& cell = engine::GameObject::Create("Cell " + std::to_string(i));
            cell.transform().SetParent(&line.transform());
            engine::ui::RectTransform::Of(cell).SetSizeDelta({90, 60});
            cell.AddComponent<engine::ui::Image>();
        }
    }
}

void RunFrames(benchmark::State& state, engine::Runtime& run) {
    run.loop().RunFrames(3); // Start, first passes, lists settled
    for (auto _ : state) run.loop().RunFrames(1);
}

// A whole frame of a scene with nothing but components: the passes are the frame.
void BM_FrameWithIdleComponents(benchmark::State& state) {
    auto run = MakeRun();
    AddIdleObjects();
    for (int i = 0; i < kUpdating; ++i)
        engine::GameObject::Create("Spinner " + std::to_string(i)).AddComponent<bench::Spinner>();
    RunFrames(state, *run);
}
BENCHMARK(BM_FrameWithIdleComponents)->Unit(benchmark::kMicrosecond);

// The camera pass alone (null back end), over just the renderers.
void BM_RenderFrame(benchmark::State& state) {
    auto run = MakeRun();
    AddRenderers();
    run->loop().RunFrames(3);
    auto& renderer = engine::RenderSystem::Current();
    for (auto _ : state) renderer.RenderFrame();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMicrosecond);

// The same camera pass inside a level's worth of idle objects.
void BM_RenderFrameAmongIdleObjects(benchmark::State& state) {
    auto run = MakeRun();
    AddIdleObjects();
    AddRenderers();
    run->loop().RunFrames(3);
    auto& renderer = engine::RenderSystem::Current();
    for (auto _ : state) renderer.RenderFrame();
}
BENCHMARK(BM_RenderFrameAmongIdleObjects)->Unit(benchmark::kMicrosecond);

// A whole frame of an interface alone: the canvas lays out and draws its 300 images.
void BM_FrameWithCanvas(benchmark::State& state) {
    auto run = MakeRun();
    AddCanvas();
    RunFrames(state, *run);
}
BENCHMARK(BM_FrameWithCanvas)->Unit(benchmark::kMicrosecond);

} // namespace
