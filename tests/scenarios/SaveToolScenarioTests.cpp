#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using engine::test::ReadFileBytes;

TEST(SaveTool, DumpThenWriteGivesBackTheSameFile) {
    auto golden = engine::test::SourceDir() / "tests/engine/nrbf/golden/save_package.save";
    auto scratch = engine::test::ScratchDir();
    auto dump = engine::test::RunProcess(KORVANE_TOOL_EXE, {"save", "dump", golden.string()});
    ASSERT_EQ(dump.exitCode, 0) << dump.errors;
    EXPECT_NE(dump.out.find("\"key\": \"Wallet\""), std::string::npos) << dump.out;
    std::ofstream(scratch / "package.json") << dump.out;

    auto write = engine::test::RunProcess(KORVANE_TOOL_EXE, {"save", "write", (scratch / "package.json").string(),
                                                             (scratch / "package.save").string()});
    ASSERT_EQ(write.exitCode, 0) << write.errors;
    EXPECT_EQ(ReadFileBytes(scratch / "package.save"), ReadFileBytes(golden));

    std::ofstream(scratch / "broken.save") << "garbage";
    auto broken = engine::test::RunProcess(KORVANE_TOOL_EXE, {"save", "dump", (scratch / "broken.save").string()});
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.errors.find("broken.save: Invalid save data at offset"), std::string::npos) << broken.errors;
}

} // namespace
