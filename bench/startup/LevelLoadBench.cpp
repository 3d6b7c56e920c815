// Loading the stress level's scene through the engine's loader (Scenes::LoadSceneImmediate, the
// content loaded as the game loads it): parse, build, references, Awake and OnEnable of every
// object. Each load replaces the one before (single mode), as a restart does, so the time
// includes unloading the previous copy. The shipped densest level for comparison.
#include "bench/stress/StressContent.h"
#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/loop/Runtime.h"
#include "engine/scene/Scenes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

void LoadLevel(benchmark::State& state, const std::filesystem::path& assets,
               const std::string& scene) {
    engine::RuntimeOptions options;
    options.fixedFrameTime = 1.0 / 60.0;
    auto runtime = std::make_unique<engine::Runtime>(options);
    engine::Log::SetConsoleEnabled(false);
    engine::Content::Load(engine::AssetStore::Main(), assets);
    engine::Scenes::LoadSceneImmediate(scene); // the first load makes the shared meshes
    for (auto _ : state) engine::Scenes::LoadSceneImmediate(scene);
    runtime->Shutdown();
    runtime.reset();
    engine::AssetStore::Main().Clear();
    engine::Log::SetConsoleEnabled(true);
}

void StressLevel(benchmark::State& state) {
    LoadLevel(state, bench::StressContent(1000), "scenes/levels/Stress.scene.json");
}
void ShippedLevel10(benchmark::State& state) {
    LoadLevel(state, KORVANE_SOURCE_DIR "/assets", "scenes/levels/Level10.scene.json");
}
BENCHMARK(StressLevel)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ShippedLevel10)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
