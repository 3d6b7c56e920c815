/*
 * Checks that replacing a file leaves either the complete old content or the complete new content
 * under its name. A FaultyFileLayer, installed for the scope by ScopedFileLayer, takes the file
 * operations of ReplaceFile, records them and can make a chosen one fail. The tests compare the
 * returned result with what is then in the folder.
 */
#include "engine/platform/ReplaceFile.h"
#include "tests/support/FaultyFileLayer.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

using test::FaultyFileLayer;
using Operation = FaultyFileLayer::Operation;

class ReplaceFileTest : public ::testing::Test {
protected:
    std::filesystem::path folder = test::ScratchDir();
    std::filesystem::path file = folder / "progress.save";
    // Has to match the name ReplaceFile gives its temporary. It lies in the target's own folder,
    // so the rename stays within one file system.
    std::filesystem::path temporary = folder / "progress.save.writing";

    // The unnamed stream closes at the end of the statement, so the old content is written out
    // before a test starts.
    void SetUp() override { std::ofstream(file, std::ios::binary) << "old progress"; }
};

TEST_F(ReplaceFileTest, SyncsTheNewBytesBeforeTheRenameAndTheFolderAfterIt) {
    FaultyFileLayer disk;
    ScopedFileLayer scope(disk);
    const ReplaceFileResult result = ReplaceFile(file, "new progress");
    EXPECT_TRUE(result);
    EXPECT_TRUE(result.folderSynced);
    EXPECT_EQ(test::ReadFileBytes(file), "new progress");
    EXPECT_FALSE(std::filesystem::exists(temporary));
    // The order is the point: a rename before the sync could leave the name on incomplete bytes
    // after a crash, and the rename itself is only durable once the folder is synced.
    EXPECT_EQ(disk.calls, (std::vector<std::string>{"WriteSynced " + temporary.string(),
                                                    "Rename " + temporary.string(),
                                                    "SyncFolder " + folder.string()}));
}

TEST_F(ReplaceFileTest, AFailedWriteOrRenameKeepsTheOldFileAndRemovesTheTemporary) {
    struct Case {
        Operation failing;
        ReplaceFileResult::Failure failure;
    };
    // Open, write and sync faults are all reported as Write, since they come before the rename;
    // the old file has not been touched at that point.
    for (const Case& c : {Case{Operation::Open, ReplaceFileResult::Failure::Write},
                          Case{Operation::Write, ReplaceFileResult::Failure::Write},
                          Case{Operation::SyncFile, ReplaceFileResult::Failure::Write},
                          Case{Operation::Rename, ReplaceFileResult::Failure::Rename}}) {
        FaultyFileLayer disk(c.failing, ".writing", std::errc::no_space_on_device);
        ScopedFileLayer scope(disk);
        const ReplaceFileResult result = ReplaceFile(file, "new progress");
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(result.detail, std::make_error_code(std::errc::no_space_on_device).message());
        EXPECT_EQ(test::ReadFileBytes(file), "old progress") << int(c.failing);
        EXPECT_FALSE(std::filesystem::exists(temporary)) << int(c.failing);
    }
}

TEST_F(ReplaceFileTest, AFolderThatCannotBeSyncedStillHasTheNewFileAndSaysSo) {
    FaultyFileLayer disk(Operation::SyncFolder, "", std::errc::io_error);
    ScopedFileLayer scope(disk);
    const ReplaceFileResult result = ReplaceFile(file, "new progress");
    // The rename is done by the time the folder sync fails, so the replacement counts as a success
    // and only folderSynced and detail tell of the problem.
    EXPECT_TRUE(result);
    EXPECT_FALSE(result.folderSynced);
    EXPECT_EQ(result.detail, std::make_error_code(std::errc::io_error).message());
    EXPECT_EQ(test::ReadFileBytes(file), "new progress");
}

} // namespace
} // namespace engine
