// The time to draw the look demo (scenes/LookDemo.scene.json: ground with the hole, batteries, a
// gate, a station, the boss) at 540x960 through the OpenGL back end on SDL's offscreen driver:
// the shadow map, the sky, the instanced batches and the multisample resolve. Reading the frame
// back waits for the rasterizer to finish; ReadBackOnly is that wait's own cost on an idle
// frame, to subtract.
#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "engine/loop/Runtime.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/Scenes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

struct LookDemo {
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::Display> window;

    LookDemo() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::RuntimeOptions options;
        options.fixedFrameTime = 1.0 / 60.0;
        runtime = std::make_unique<engine::Runtime>(options);
        std::vector<std::string> scenes =
            engine::Content::Load(engine::AssetStore::Main(), KORVANE_SOURCE_DIR "/assets");
        scenes.push_back("scenes/LookDemo.scene.json");
        engine::BuildSettings::SetScenes(std::move(scenes));
        std::string why;
        engine::DisplayOptions display;
        display.vsync = false;
        window = engine::Display::Open(display, why);
        if (!window) std::abort();
        engine::Scenes::LoadSceneImmediate("scenes/LookDemo.scene.json");
        runtime->loop().RunFrames(30);
    }
    ~LookDemo() {
        window.reset();
        runtime->Shutdown();
        engine::AssetStore::Main().Clear();
    }
};

void DrawLookDemo(benchmark::State& state) {
    LookDemo demo;
    engine::RenderSystem& render = engine::RenderSystem::Current();
    engine::Image image;
    for (auto _ : state) {
        render.RenderFrame();
        render.backend().ReadPixels(image);
        render.PresentFrame();
    }
    state.counters["draw calls"] = render.backend().drawCallCount();
}
BENCHMARK(DrawLookDemo)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReadBackOnly(benchmark::State& state) {
    LookDemo demo;
    engine::RenderSystem& render = engine::RenderSystem::Current();
    engine::Image image;
    render.RenderFrame();
    for (auto _ : state) render.backend().ReadPixels(image);
    render.PresentFrame();
}
BENCHMARK(ReadBackOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
