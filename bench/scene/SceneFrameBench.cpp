// The cost of a frame's component passes and camera passes in a level-sized scene: 20,000 idle
// components (markers and obstacles override no per-frame callback) beside 200 that update, and
// 300 mesh renderers drawn through one camera, with and without the idle objects around them.
#include "engine/loop/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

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

} // namespace
