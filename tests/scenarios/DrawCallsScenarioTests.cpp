#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// --draw-calls reports the last frame's instanced batches on exit; the first level (loaded by
// frame 30) draws its hundreds of battery, bomb and wall parts in a few dozen calls.
TEST(DrawCallsScenario, TheGameReportsTheLastFramesDrawCallsOnExit) {
    const auto dir = engine::test::ScratchDir();
    const auto result = engine::test::RunProcess(
        BATTERY_HOLE_EXE, {"--headless", "--frames", "30", "--fixed-dt", "0.02", "--assets",
                           engine::test::AssetsDir().string(), "--data-dir",
                           (dir / "data").string(), "--draw-calls"});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.errors;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(
        result.out, match, std::regex(R"(battery-hole: (\d+) draw calls in the last frame)")))
        << result.out;
    const int calls = std::stoi(match[1]);
    EXPECT_GT(calls, 10);
    EXPECT_LT(calls, 150);
}

} // namespace
