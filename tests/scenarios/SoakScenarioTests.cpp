// The long run: the autoplayer plays 50 level attempts in one process of the sanitized build,
// the game's own frame (1/60 s), and the run must hold up over all of them: no sanitizer report
// and no leak at the exit, resident memory and frame cost flat once every level was loaded, and
// a save and an analytics database that agree with what was played. About 15 minutes, so it
// runs only when asked (./test.sh --soak, the soak test preset; the suite skips itself
// otherwise).
#include "tests/scenarios/SavedProgress.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <iostream>
#include <map>
#include <regex>

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr int kAttempts = 50;
// Every scene has been loaded once by the tenth attempt (levels 1 to 10): what the run holds after
// that is what it keeps.
constexpr int kWarmAttempts = 10;
// Anonymous resident memory (the heap; mapped files come and go with the machine's memory
// pressure) may still grow this much from the tenth attempt to the last: the sanitizer's
// quarantine and the allocator's caches settle over a few levels. The first run grew it by
// 27 MiB (664 to 691 MiB; 709 MiB at its highest, the 46th attempt).
constexpr long kResidentGrowthKiB = 64 * 1024;
// A level's CPU time per frame at its last play against its first. The CPU time of a frame
// follows the machine's load too (caches and cores are shared): on a busy machine the same level
// took 2.5 ms a frame in one loop and 5 ms in another, so only a clear trend counts.
constexpr double kFrameCostGrowth = 2;

struct Attempt {
    int level = 0;
    std::string scene;
    bool won = false;
    int money = 0;
    long anonymousKiB = 0;
    double meanMs = 0, maxMs = 0, cpuMs = 0;
    int frames = 0;
};

std::vector<Attempt> AttemptsOf(const std::string& out) {
    std::vector<Attempt> attempts;
    const std::regex summary("autoplay: level ([0-9]+) \\(([^)]+)\\) (won|lost): [^\n]* money "
                             "([0-9]+), [^\n]*\n"
                             "autoplay: level [0-9]+ measured: resident [0-9]+ KiB \\(anonymous "
                             "([0-9]+) KiB\\), frame time mean ([0-9.]+) ms, max ([0-9.]+) ms, CPU "
                             "([0-9.]+) ms over ([0-9]+) "
                             "frames\n");
    for (auto at = std::sregex_iterator(out.begin(), out.end(), summary);
         at != std::sregex_iterator(); ++at) {
        const std::smatch& m = *at;
        std::cout << m.str();
        attempts.push_back({std::stoi(m[1]), m[2], m[3] == "won", std::stoi(m[4]), std::stol(m[5]),
                            std::stod(m[6]), std::stod(m[7]), std::stod(m[8]), std::stoi(m[9])});
    }
    return attempts;
}

// The level graph: 1, 2, ..., 10, then back to 2.
std::string SceneAfter(const std::string& scene) {
    const int level = std::stoi(scene.substr(scene.find("Level") + 5));
    return "scenes/levels/Level" + std::to_string(level == 10 ? 2 : level + 1) + ".scene.json";
}

struct LevelCounts {
    int started = 0, failed = 0, completed = 0;
    bool operator==(const LevelCounts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LevelCounts& counts) {
    return out << "started " << counts.started << ", failed " << counts.failed << ", completed "
               << counts.completed;
}

TEST(SoakScenario, FiftyLevelsInOneProcessHoldUp) {
    if (!std::getenv("KORVANE_SOAK"))
        GTEST_SKIP() << "a long run: ./test.sh --soak, or KORVANE_SOAK=1";
    const auto data = engine::test::ScratchDir() / "data";
    const auto started = std::chrono::steady_clock::now();
    engine::test::RunningProcess game(
        BATTERY_HOLE_EXE, {"--headless", "--fixed-dt", "0.0166667", "--autoplay",
                           "--autoplay-levels", std::to_string(kAttempts), "--autoplay-measure",
                           "--frames", "3000000", "--data-dir", data.string()});
    const auto result = game.Wait(50min);
    std::cout << "soak: "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()
              << " s wall-clock\n";

    // A sanitizer report (a leak at the exit included) ends the process with an error.
    ASSERT_EQ(result.exitCode, 0) << result.errors.substr(0, 20000);
    for (const char* report : {"Sanitizer", "runtime error:", "leak"})
        EXPECT_EQ(result.errors.find(report), std::string::npos) << result.errors.substr(0, 20000);

    const std::vector<Attempt> attempts = AttemptsOf(result.out);
    ASSERT_EQ(attempts.size(), std::size_t(kAttempts))
        << result.out.substr(result.out.size() - 5000);

    int completed = 0;
    std::map<int, LevelCounts> expected;
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        const Attempt& attempt = attempts[i];
        SCOPED_TRACE("attempt " + std::to_string(i + 1));
        EXPECT_EQ(attempt.level, completed + 1) << "a retry keeps its number, a win counts on";
        LevelCounts& counts = expected[attempt.level];
        ++counts.started;
        // A loss reports its fail, and RETRY's reload another; the last attempt is not retried.
        if (attempt.won)
            ++counts.completed;
        else
            counts.failed += i + 1 < attempts.size() ? 2 : 1;
        completed += attempt.won ? 1 : 0;
    }

    const Attempt& warm = attempts[kWarmAttempts - 1];
    const Attempt& last = attempts.back();
    EXPECT_LE(last.anonymousKiB - warm.anonymousKiB, kResidentGrowthKiB)
        << "resident memory kept growing after the tenth attempt";

    // Each level's first play against its last, summed over the levels played both early and late.
    std::map<std::string, const Attempt*> first, latest;
    for (const Attempt& attempt : attempts) {
        first.try_emplace(attempt.scene, &attempt);
        latest[attempt.scene] = &attempt;
    }
    double earlyCpu = 0, lateCpu = 0;
    int earlyFrames = 0, lateFrames = 0;
    for (const auto& [scene, early] : first) {
        const Attempt* late = latest[scene];
        if (late == early || late - attempts.data() < kAttempts - kWarmAttempts) continue;
        earlyCpu += early->cpuMs * early->frames;
        earlyFrames += early->frames;
        lateCpu += late->cpuMs * late->frames;
        lateFrames += late->frames;
    }
    ASSERT_GT(earlyFrames, 0);
    ASSERT_GT(lateFrames, 0);
    std::cout << "soak: CPU per frame " << earlyCpu / earlyFrames
              << " ms at the levels' first play, " << lateCpu / lateFrames << " ms at their last\n";
    EXPECT_LE(lateCpu / lateFrames, kFrameCostGrowth * earlyCpu / earlyFrames);

    // The save holds what the run did: the completed levels, the level it goes on with, the
    // money of the last attempt, the upgrades of the one start screen (at the first level).
    const engine::test::SavedProgress saved = engine::test::ReadSavedProgress(data);
    EXPECT_EQ(engine::test::SavedInt(saved, "levels/LevelProgress.asset.json#completedLevels"),
              completed);
    EXPECT_EQ(engine::test::SavedNextScene(saved), last.won ? SceneAfter(last.scene) : last.scene);
    EXPECT_EQ(engine::test::SavedInt(saved, "models/PlayerProgress.asset.json#money"), last.money);
    for (const char* upgrade :
         {"models/Upgrades.asset.json#sizeLevel", "models/Upgrades.asset.json#incomeLevel"})
        EXPECT_EQ(engine::test::SavedInt(saved, upgrade), 1) << upgrade;

    // The analytics database counts every start, fail and completion once.
    const auto report = engine::test::RunProcess(
        KORVANE_TOOL_EXE, {"analytics", "report", "--data-dir", data.string(), "--json"});
    ASSERT_EQ(report.exitCode, 0) << report.errors;
    std::map<int, LevelCounts> counted;
    const json parsed = json::parse(report.out);
    for (const json& row : parsed["levels"])
        counted[row["level"]] = {row["started"], row["failed"], row["completed"]};
    EXPECT_EQ(counted, expected) << report.out;
}

} // namespace
