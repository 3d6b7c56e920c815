/*
 * Runs the game twice, headless for three frames each, on one data directory, and reads in its
 * output which save contents each run loaded. The first run must find no save there, so that it
 * starts from the default value and leaves its own file for the second.
 */
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

TEST(SaveScenario, TheQuitAutosaveOfOneRunIsLoadedByTheNext) {
    auto data = engine::test::ScratchDir() / "data";
    std::vector<std::string> arguments = {"--headless", "--frames",   "3",          "--fixed-dt",
                                          "0.02",       "--data-dir", data.string()};

    auto first = engine::test::RunProcess(BATTERY_HOLE_EXE, arguments);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    EXPECT_NE(
        first.out.find("SaveSystem: Next Saves is loaded: \nSTATIC_CONTAINER WITH DEFAULT VALUE\n"),
        std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find("SaveSystem: Next Saves is saved: \nSTATIC_CONTAINER\n"),
              std::string::npos)
        << first.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(data / "saves/save/STATIC_CONTAINER.save"));

    auto second = engine::test::RunProcess(BATTERY_HOLE_EXE, arguments);
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    // The newline right after the name matters: without it, the default value's longer text would
    // match too.
    EXPECT_NE(second.out.find("SaveSystem: Next Saves is loaded: \nSTATIC_CONTAINER\n"),
              std::string::npos)
        << second.out;
}

} // namespace
