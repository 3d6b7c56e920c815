/*
 * Checks a log kept in two files, a current one and one previous, under a size limit in bytes. A
 * line that would pass the limit turns the current file into the previous one and starts afresh,
 * and a line longer than the limit is cut. One test kills a writing child process to show that
 * whole lines survive, and the last covers the static debug log built for the application: its
 * hook, its folder and its open and closed states. The tests share a fixture that opens the log
 * and reads both files back.
 */
#include "engine/loop/StartupHooks.h"
#include "engine/platform/Application.h"
#include "korvane/Debug/DebugLogFile.h"
#include "korvane/Debug/RotatingLogFile.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using engine::test::ReadFileBytes;
using korvane::Debug::DebugLogFile;
using korvane::Debug::RotatingLogFile;

class RotatingLogFileTest : public ::testing::Test {
protected:
    std::filesystem::path folder = engine::test::ScratchDir() / "data";

    // Opening again on the same folder goes on with the files already there, which the rotation
    // test uses to stand for a second run.
    RotatingLogFile Open(std::size_t maxBytes) {
        return RotatingLogFile(folder, "log.txt", "log.previous.txt", maxBytes);
    }
    // Reads from disk while the log is still open, so a line held back in a buffer would be
    // noticed.
    std::string Current() const { return ReadFileBytes(folder / "log.txt"); }
    std::string Previous() const { return ReadFileBytes(folder / "log.previous.txt"); }
};

TEST_F(RotatingLogFileTest, EachLineIsOnDiskWhenAppendReturns) {
    RotatingLogFile file = Open(1024);
    ASSERT_TRUE(file.IsOpen());
    file.Append("first");
    EXPECT_EQ(Current(), "first\n");
    file.Append("second");
    EXPECT_EQ(Current(), "first\nsecond\n");
}

TEST_F(RotatingLogFileTest, ALineThatWouldPassTheLimitStartsANewFileAndKeepsOnlyOnePrevious) {
    {
        RotatingLogFile file = Open(16);
        file.Append("aaaaaaa"); // 8 bytes with its end
        file.Append("bbbbbbb"); // exactly at the limit
        EXPECT_EQ(Current(), "aaaaaaa\nbbbbbbb\n");
        // The file holds 16 of 16 bytes, so even these 3 bytes need a new file. A line that
        // exactly fills the limit does not cause a rotation by itself.
        file.Append("cc");
        EXPECT_EQ(Previous(), "aaaaaaa\nbbbbbbb\n");
        EXPECT_EQ(Current(), "cc\n");
        // 3 bytes are in the file and 3 + 14 = 17 is more than 16, so it rotates again and the
        // file of a's and b's is replaced for good.
        file.Append("ddddddddddddd"); // 14 bytes: never split, never past the limit
        EXPECT_EQ(Previous(), "cc\n");
        EXPECT_EQ(Current(), "ddddddddddddd\n");
    }
    // A new run continues the current file, so a crashed run's lines stay in front.
    RotatingLogFile again = Open(16);
    // 14 + 2 = 16 bytes still fits, so the line joins the earlier run's file and nothing rotates.
    again.Append("e");
    EXPECT_EQ(Current(), "ddddddddddddd\ne\n");
    EXPECT_EQ(Previous(), "cc\n");
}

TEST_F(RotatingLogFileTest, ALineLongerThanTheLimitIsCutAndTakesAFileOfItsOwn) {
    RotatingLogFile file = Open(8);
    // With a limit of 8 the long line below keeps 7 characters, as the line end takes the eighth
    // byte. It does not fit after the 3 bytes of "ab", so it also rotates.
    file.Append("ab");
    file.Append("0123456789abcdef");
    EXPECT_EQ(Previous(), "ab\n");
    EXPECT_EQ(Current(), "0123456\n");
    file.Append("0123456789abcdef");
    EXPECT_EQ(Previous(), "0123456\n");
    EXPECT_EQ(Current(), "0123456\n");
}

TEST_F(RotatingLogFileTest, AnUnwritableFolderLeavesTheLogClosedWithoutFailing) {
    std::filesystem::create_directories(folder.parent_path());
    // A regular file now has the folder's path, so the folder cannot be created. This works
    // whatever rights the test runs with.
    std::ofstream(folder) << "a file where the folder should be";
    RotatingLogFile file = Open(1024);
    EXPECT_FALSE(file.IsOpen());
    // Appending to a closed log must do nothing: losing a line is preferred to stopping the game.
    file.Append("dropped");
}

// A process killed while it logs (here: while rotating under a small limit) leaves only whole
// lines in both files.
TEST_F(RotatingLogFileTest, AProcessKilledWhileWritingLeavesOnlyCompleteLines) {
    // Made before the fork, so both processes start with the folder in place.
    std::filesystem::create_directories(folder);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        RotatingLogFile file = Open(64 * 1024);
        // The loop has no end, so the child never returns into the test framework and only the
        // signal stops it. The number and the varying length let the reader rebuild each line: 3
        // gives "3:xxx:end".
        for (int i = 0;; ++i)
            file.Append(std::to_string(i) + ":" +
                        std::string(static_cast<std::size_t>(i % 700), 'x') + ":end");
    }
    // Waits until the child has rotated at least once, but gives up after 30 seconds so that a
    // writer that never rotates fails the test and does not hang it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(folder / "log.previous.txt") &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Lets the child write on for a moment, so the kill lands at an arbitrary point of its work.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // After this the child is gone and the files no longer change, so they can be read in peace.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    ASSERT_FALSE(Previous().empty()) << "the writer never rotated";
    for (const std::string& text : {Previous(), Current()}) {
        if (text.empty()) continue; // killed right after a rotation
        EXPECT_EQ(text.back(), '\n') << "the last line was cut";
        EXPECT_LE(text.size(), 64u * 1024u);
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            const std::size_t colon = line.find(':');
            ASSERT_NE(colon, std::string::npos) << line;
            const int i = std::stoi(line.substr(0, colon));
            // Comparing with the rebuilt line finds text that is cut, mixed or missing in the
            // middle, which the check of the final line end cannot see.
            ASSERT_EQ(line, std::to_string(i) + ":" +
                                std::string(static_cast<std::size_t>(i % 700), 'x') + ":end");
        }
    }
}

TEST_F(RotatingLogFileTest,
       TheDebugLogFileOpensInTheDataFolderBeforeTheFirstSceneAndWritesUntilClosed) {
    const auto hooks = engine::StartupHooks::Hooks(engine::StartupPhase::BeforeSceneLoad);
    EXPECT_TRUE(std::any_of(hooks.begin(), hooks.end(), [](const auto& hook) {
        return hook.function == &DebugLogFile::OpenInDataFolder;
    }));
    // Appending before opening is dropped without an error; the comparison of the whole file below
    // would show it otherwise.
    DebugLogFile::Append("before it is open");
    engine::Application::SetPersistentDataPath(folder);
    DebugLogFile::OpenInDataFolder();
    // The data path is global, so it is cleared at once. The log stays open on the path it took
    // when it was opened.
    engine::Application::SetPersistentDataPath({});
    EXPECT_EQ(DebugLogFile::CurrentPath(), folder / "debug-log.txt");
    DebugLogFile::Append("a line");
    DebugLogFile::Close();
    DebugLogFile::Append("after it is closed");
    EXPECT_EQ(ReadFileBytes(folder / "debug-log.txt"), "a line\n");
    EXPECT_TRUE(DebugLogFile::CurrentPath().empty());
}

} // namespace
