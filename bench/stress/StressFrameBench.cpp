// The headless frame of the stress level (bench/stress/README.md): the game started in-process
// the way battery-hole starts it (engine::Player, the null back end without draw items), in
// deterministic mode at 1/60 s, the autoplayer steering the hole through the level. After 240
// frames (the level loaded, the start screen closed, the carrier under way) 600 frames are
// measured: the iteration time is their mean CPU time (wall_ms the mean wall time, which counts
// the moments another process had the core); worst_ms is the slowest, allocs_per_frame the heap
// allocations of those frames over their number. The argument is the level's object count.
// STRESS_STAGES=1 adds the mean milliseconds of every frame stage.
#include "bench/stress/FrameRecorder.h"
#include "bench/stress/StressContent.h"
#include "engine/app/Player.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

constexpr int kWarmFrames = 240;
constexpr int kMeasuredFrames = 600;

void BM_StressFrame(benchmark::State& state) {
    const int objects = int(state.range(0));
    const std::filesystem::path& content = bench::StressContent(objects);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("korvane-stress-data-" + std::to_string(objects));
    bench::FrameFigures figures;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        engine::PlayerOptions options;
        options.assetsDir = content;
        options.dataDir = data;
        options.headless = true;
        options.fixedFrameTime = 1.0 / 60.0;
        options.frames = kWarmFrames + kMeasuredFrames;
        bench::FrameRecorder recorder(kWarmFrames, kMeasuredFrames);
        std::ostringstream out;
        engine::Log::SetConsoleEnabled(false);
        const int exitCode = engine::Player(options, out, out, &recorder).Run();
        engine::Log::SetConsoleEnabled(true);
        figures = recorder.Figures();
        if (exitCode != 0 || figures.meanSeconds == 0) {
            state.SkipWithError(("the stress run failed: " + out.str()).c_str());
            return;
        }
        state.SetIterationTime(figures.meanSeconds);
    }
    state.counters["wall_ms"] = figures.meanWallSeconds * 1e3;
    state.counters["worst_ms"] = figures.worstSeconds * 1e3;
    state.counters["worst_frame"] = figures.worstFrame;
    state.counters["allocs_per_frame"] = figures.allocationsPerFrame;
    state.counters["median_allocs"] = double(figures.medianAllocations);
    state.counters["frames_allocating"] = double(figures.framesWithAllocations);
    // The split by stage is wide: only when asked for.
    if (std::getenv("STRESS_STAGES"))
        for (int s = 0; s < engine::kFrameStageCount; ++s)
            state.counters[std::string("ms_") + engine::FrameStageName(engine::FrameStage(s))] =
                figures.stageSeconds[std::size_t(s)] * 1e3;
}
BENCHMARK(BM_StressFrame)
    ->Arg(1000)
    ->Arg(250)
    ->Arg(4000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
