/*
 * Runs the real game headless in a scratch data directory, sends it SIGINT or SIGTERM, and checks
 * the exit code, the log and the save file it leaves.
 */
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

using namespace std::chrono_literals;

class QuitSignalScenario : public ::testing::TestWithParam<int> {};

// Closing the game from the terminal must end it like a quit: OnApplicationQuit, the quit save,
// exit code 0.
TEST_P(QuitSignalScenario, ASignalEndsTheGameThroughTheQuitSave) {
    const auto data = engine::test::ScratchDir() / "data";
    engine::test::RunningProcess game(
        BATTERY_HOLE_EXE, {"--headless", "--fixed-dt", "0.02", "--data-dir", data.string()});
    // The signal must wait for this message: sent during startup, it could arrive before the game
    // is ready to turn it into a quit.
    ASSERT_TRUE(game.WaitForOutput("battery-hole: started", 60s)) << game.Wait(0ms).errors;
    game.Signal(GetParam());
    const auto result = game.Wait(60s);

    EXPECT_EQ(result.exitCode, 0) << result.errors;
    const char* quitting = GetParam() == SIGINT ? "Quitting on SIGINT" : "Quitting on SIGTERM";
    EXPECT_NE(result.out.find(quitting), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("SaveSystem: Next Saves is saved: \nSTATIC_CONTAINER\n"),
              std::string::npos)
        << result.out;
    // The log only reports a save; this checks that the file really is on disk.
    EXPECT_TRUE(std::filesystem::is_regular_file(data / "saves/save/STATIC_CONTAINER.save"));
}

// The generator names the two runs after their signals instead of by index.
INSTANTIATE_TEST_SUITE_P(InterruptAndTerminate, QuitSignalScenario,
                         ::testing::Values(SIGINT, SIGTERM), [](const auto& testCase) {
                             return std::string(testCase.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

} // namespace
