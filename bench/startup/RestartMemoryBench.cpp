// Resident memory of the game over restarts of the stress level: the game runs in-process the
// way battery-hole runs it (engine::Player, the Init scene loading the level), windowed through
// SDL's offscreen driver or headless. After the level has run a while, it is restarted ten times
// the way RETRY and the debug panel's reload do (WorldGraphManager::TryReloadLevel), half a
// second of play apart. Counters, in MB: the resident set once the level runs (first_mb), after
// the last restart's half second (last_mb), the most seen (peak_mb), the mean growth per restart
// and the same over the last five. Run each on its own (--benchmark_filter): the first run's
// freed memory stays resident for the second.
#include "bench/startup/ResidentMemory.h"
#include "bench/stress/StressContent.h"
#include "engine/app/Player.h"
#include "engine/app/PlayerExtension.h"
#include "engine/core/Log.h"
#include "engine/loop/Runtime.h"
#include "korvane/SceneManagement/WorldGraphManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

constexpr int kSettleFrames = 120; // the level loaded and running
constexpr int kFramesPerRestart = 30;
constexpr int kRestarts = 10;

class Restarter final : public engine::PlayerExtension {
public:
    std::vector<double> megabytes; // before the first restart, then after each one's frames

    void Started() override {
        engine::Runtime::Current().loop().Hook(engine::FrameStage::EndOfFrame).Add([this] {
            ++_frame;
            if (_frame < kSettleFrames || (_frame - kSettleFrames) % kFramesPerRestart != 0) return;
            megabytes.push_back(bench::ResidentMegabytes());
            if (int(megabytes.size()) <= kRestarts)
                korvane::SceneManagement::WorldGraphManager::TryReloadLevel();
        });
    }

private:
    int _frame = 0;
};

void Restarts(benchmark::State& state, bool windowed) {
    if (windowed) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "korvane-restart-bench-data";
    Restarter restarter;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        engine::PlayerOptions options;
        options.assetsDir = bench::StressContent(1000);
        options.dataDir = data;
        options.headless = !windowed;
        options.fixedFrameTime = 1.0 / 60.0;
        options.frames = kSettleFrames + kRestarts * kFramesPerRestart + 1;
        std::ostringstream out;
        engine::Log::SetConsoleEnabled(false);
        const int exitCode = engine::Player(options, out, out, &restarter).Run();
        engine::Log::SetConsoleEnabled(true);
        if (exitCode != 0 || int(restarter.megabytes.size()) != kRestarts + 1) {
            state.SkipWithError(("the run failed: " + out.str()).c_str());
            return;
        }
    }
    const std::vector<double>& mb = restarter.megabytes;
    state.counters["first_mb"] = mb.front();
    state.counters["last_mb"] = mb.back();
    state.counters["peak_mb"] = *std::max_element(mb.begin(), mb.end());
    state.counters["growth_per_restart_mb"] = (mb.back() - mb.front()) / kRestarts;
    // Whether it settles: the same over the last five restarts alone.
    state.counters["late_growth_per_restart_mb"] = (mb.back() - mb[kRestarts - 5]) / 5;
}

void RestartsWindowed(benchmark::State& state) { Restarts(state, true); }
void RestartsHeadless(benchmark::State& state) { Restarts(state, false); }
BENCHMARK(RestartsHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RestartsWindowed)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
