/*
 * Runs the save tool as a separate process and checks its exit code, its error text and the files
 * it leaves. The tests cover a dump written back, JSON that must be refused, and a write that
 * cannot go through. Input the tool cannot accept is expected to end with 2, a failed write with
 * 1.
 */
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // the next process reads it.
    std::ofstream(scratch / "package.json") << dump.out;

    auto write = engine::test::RunProcess(KORVANE_TOOL_EXE,
                                          {"save", "write", (scratch / "package.json").string(),
                                           (scratch / "package.save").string()});
    ASSERT_EQ(write.exitCode, 0) << write.errors;
    // Compared byte for byte, so even a change of layout that keeps the same values would fail.
    EXPECT_EQ(ReadFileBytes(scratch / "package.save"), ReadFileBytes(golden));

    std::ofstream(scratch / "broken.save") << "garbage";
    auto broken = engine::test::RunProcess(KORVANE_TOOL_EXE,
                                           {"save", "dump", (scratch / "broken.save").string()});
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.errors.find("broken.save: Invalid save data at offset"), std::string::npos)
        << broken.errors;
}

TEST(SaveTool, WriteRefusesJsonNoSaveCanHoldAndWritesNothing) {
    // Each level opens an object, an array and an entry object, so 80 levels nest 240 deep in the
    // JSON: over the 64 levels of values, yet under the 256 of the text. With 100000 levels the
    // limit on the text is the one reported.
    auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += R"({"Entry[]": [{"key": "k", "value": )";
        text += "null";
        for (int i = 0; i < levels; ++i) text += "}]}";
        return text;
    };
    struct Case {
        const char* file;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"huge.json", "{\"Entry[]\": [{\"key\": \"coins\",\n  \"value\": {\"Double\": -1e400}}]}",
         R"(huge.json, field "["Entry[]"][0].value.Double": number out of range at line 2, column 23: -1e400)"},
        // Deeper than a save holds, but within what JSON text may nest.
        {"deep.json", nested(80), ": values nest deeper than 64 levels"},
        {"deeper.json", nested(100000), "deeper.json: the JSON nests deeper than 256 levels"},
    };
    auto scratch = engine::test::ScratchDir();
    for (const Case& c : cases) {
        std::ofstream(scratch / c.file) << c.text;
        auto write = engine::test::RunProcess(
            KORVANE_TOOL_EXE,
            {"save", "write", (scratch / c.file).string(), (scratch / "out.save").string()});
        EXPECT_EQ(write.exitCode, 2) << c.file << ": " << write.errors;
        EXPECT_NE(write.errors.find(c.message), std::string::npos) << write.errors.substr(0, 300);
        // Exactly one newline means the error is a single line, however large the input was.
        EXPECT_EQ(std::count(write.errors.begin(), write.errors.end(), '\n'), 1) << c.file;
        // All cases share this output path, so a file left by one of them would fail the later
        // ones too.
        EXPECT_FALSE(std::filesystem::exists(scratch / "out.save")) << c.file;
    }
}

TEST(SaveTool, AWriteThatFailsKeepsTheSaveThatWasThere) {
    auto scratch = engine::test::ScratchDir();
    std::ofstream(scratch / "empty.json") << R"({"Entry[]": []})";
    std::ofstream(scratch / "kept.save") << "the player's progress";
    // Nothing can be written where the temporary must go.
    std::filesystem::create_directory(scratch / "kept.save.writing");
    auto write = engine::test::RunProcess(
        KORVANE_TOOL_EXE,
        {"save", "write", (scratch / "empty.json").string(), (scratch / "kept.save").string()});
    EXPECT_EQ(write.exitCode, 1) << write.errors;
    EXPECT_NE(write.errors.find("kept.save: cannot be written"), std::string::npos) << write.errors;
    EXPECT_EQ(std::count(write.errors.begin(), write.errors.end(), '\n'), 1) << write.errors;
    // The old contents must survive whole: a tool that emptied the target before it failed would
    // be caught here.
    std::ifstream kept(scratch / "kept.save");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the player's progress");
}

} // namespace
