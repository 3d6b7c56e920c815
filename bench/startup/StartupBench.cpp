// From exec to the end of a one-frame run of the real executable (battery-hole of this build,
// next to this bench): content load and checks, the window and its OpenGL back end, the Init
// scene and the first frame drawn and presented, then the quit save and shutdown. So it is an
// upper bound on the time to the first frame. Headless (no window) and windowed (SDL's offscreen
// driver, Mesa's software rasterizer); the shipped content and the stress level's.
#include "bench/stress/StressContent.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path Executable() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "apps" /
           "battery-hole" / "battery-hole";
}

// Seconds from the spawn to the exit; -1 when it could not run or failed.
double TimedRun(const std::filesystem::path& assets, bool windowed) {
    const std::string exe = Executable().string();
    const std::string data =
        (std::filesystem::temp_directory_path() / "korvane-startup-bench-data").string();
    std::filesystem::remove_all(data);
    std::vector<std::string> args = {exe,          "--frames",  "1",
                                     "--fixed-dt", "0.0166667", "--data-dir",
                                     data,         "--assets",  assets.string()};
    if (!windowed) args.push_back("--headless");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    environment.emplace_back("SDL_VIDEODRIVER=offscreen");
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(end - start).count();
}

void Run(benchmark::State& state, const std::filesystem::path& assets, bool windowed) {
    for (auto _ : state) {
        const double seconds = TimedRun(assets, windowed);
        if (seconds < 0) {
            state.SkipWithError(("the run failed: " + Executable().string()).c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
}

const std::filesystem::path kShipped = KORVANE_SOURCE_DIR "/assets";

void ShippedHeadless(benchmark::State& state) { Run(state, kShipped, false); }
void ShippedWindowed(benchmark::State& state) { Run(state, kShipped, true); }
void StressHeadless(benchmark::State& state) { Run(state, bench::StressContent(1000), false); }
void StressWindowed(benchmark::State& state) { Run(state, bench::StressContent(1000), true); }

BENCHMARK(ShippedHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ShippedWindowed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(StressHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(StressWindowed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
