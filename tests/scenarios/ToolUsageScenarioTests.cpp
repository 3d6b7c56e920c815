/*
 * Runs the tool with no command, a folder that does not exist, a missing file argument and an
 * unknown command, then with --help, which has to succeed.
 */
#include "tests/support/RunProcess.h"

#include <gtest/gtest.h>

namespace {

// The tool answers bad usage like the game: one line naming the fault, exit code 2.
TEST(ToolUsage, BadUsageIsOneLineAndExitCodeTwo) {
    const std::vector<std::vector<std::string>> usages = {
        {},
        {"validate", "--assets", "/no/such/folder"},
        {"save", "dump"},
        {"no-such-command"},
    };
    for (const auto& usage : usages) {
        auto result = engine::test::RunProcess(KORVANE_TOOL_EXE, usage);
        EXPECT_EQ(result.exitCode, 2)
            << (usage.empty() ? "(none)" : usage[0]) << ": " << result.errors;
        // A backward search from position 0 can match only there, so this tests for a prefix.
        EXPECT_EQ(result.errors.rfind("korvane-tool: ", 0), 0u) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    }
    EXPECT_EQ(engine::test::RunProcess(KORVANE_TOOL_EXE, {"--help"}).exitCode, 0);
}

} // namespace
