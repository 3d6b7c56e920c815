// A game killed at any moment keeps everything it said it saved: a child process saves progress
// in a loop (the data models, the static container, an analytics report) and tells the test each
// value once every save call has returned success; the test kills it with SIGKILL at random
// moments, and after each kill a fresh load checks what is on the disk.
#include "engine/core/LogCapture.h"
#include "engine/platform/Application.h"
#include "game/integrations/StoredAnalyticsKit.h"
#include "tests/game/saving/GameSaves.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;
using game::test::GameSaves;

constexpr int kKills = 100;

// Saves progress base + 1, base + 2, ... until killed, writing each value to `acknowledged`
// after the save system and the analytics store both said it is on the disk. Any failure ends
// the child with a code of its own, which the test reports.
[[noreturn]] void SaveUntilKilled(int acknowledged, const fs::path& content,
                                  const fs::path& analytics, const std::string& runId) {
    engine::LogCapture quiet; // the summary of every save would fill the test's output
    GameSaves saves(content);
    saves.system()._logEvents = false;
    game::StoredAnalyticsKit kit(analytics, runId);
    for (int value = saves.ModelProgress() + 1;; ++value) {
        saves.SetProgress(value);
        if (!saves.system().SaveAll()) {
            for (const std::string& message : quiet.messages())
                std::fprintf(stderr, "%s\n", message.c_str());
            _exit(3);
        }
        kit.ReportLevelStarted(value);
        if (kit.store().PendingCount() != 0) _exit(4);
        const std::string line = std::to_string(value) + "\n";
        if (write(acknowledged, line.data(), line.size()) != ssize_t(line.size())) _exit(5);
    }
}

// The values a child acknowledged, read until the pipe is closed (the child is gone).
std::vector<int> ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0)
            text.append(buffer, std::size_t(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    std::vector<int> values;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1)
        values.push_back(std::stoi(text.substr(start, end - start)));
    return values;
}

bool WaitForData(int fd, std::chrono::milliseconds timeout) {
    pollfd watched{fd, POLLIN, 0};
    return poll(&watched, 1, int(timeout.count())) == 1;
}

struct Reports {
    std::string integrity;
    // Level numbers of the run's reports, by sequence number from 1; a gap or a repeat is -1.
    std::vector<int> levels;
    int total = 0;
};

Reports ReadReports(const fs::path& file, const std::string& runId) {
    Reports reports;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    auto each = [db](const char* query, auto&& row) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, query, -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << query << ": " << sqlite3_errmsg(db);
            return;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) row(statement);
        sqlite3_finalize(statement);
    };
    each("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
        reports.integrity += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    });
    each("SELECT COUNT(*) FROM reports",
         [&](sqlite3_stmt* s) { reports.total = sqlite3_column_int(s, 0); });
    const std::string query = "SELECT id, level_number FROM reports WHERE run_id = '" + runId +
                              "' ORDER BY CAST(substr(id, " + std::to_string(runId.size() + 2) +
                              ") AS INTEGER)";
    each(query.c_str(), [&](sqlite3_stmt* s) {
        const std::string id = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const bool inOrder = id == runId + "-" + std::to_string(reports.levels.size() + 1);
        reports.levels.push_back(inOrder ? sqlite3_column_int(s, 1) : -1);
    });
    sqlite3_close_v2(db);
    return reports;
}

class GameSaveKillTest : public engine::test::WorldTest {
protected:
    fs::path content = engine::test::ScratchDir() / "content";
    fs::path dataDir = content.parent_path() / "data";
    fs::path analytics = dataDir / game::StoredAnalyticsKit::kFileName;

    void SetUp() override {
        GameSaves::CopyContent(content);
        engine::Application::SetPersistentDataPath(dataDir);
    }
    void TearDown() override { engine::Application::SetPersistentDataPath({}); }
};

TEST_F(GameSaveKillTest, NothingAcknowledgedIsLostWhenTheGameIsKilledWhileSaving) {
    {
        GameSaves first(content);
        first.SetProgress(0);
        ASSERT_TRUE(first.system().SaveAll());
    }
    std::mt19937 random(25);
    int base = 0; // the progress on the disk before the child starts
    int reportsBefore = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1) + " of " + std::to_string(kKills));
        const std::string runId = "round" + std::to_string(round);
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(acks[0]);
            SaveUntilKilled(acks[1], content, analytics, runId);
        }
        close(acks[1]);
        // Most kills land in the saving loop, after its first value; some while it starts.
        const bool whileStarting = round % 5 == 4;
        if (!whileStarting) {
            EXPECT_TRUE(WaitForData(acks[0], std::chrono::seconds(30))) << "no save in 30 s";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<int>(0, whileStarting ? 60'000 : 20'000)(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::vector<int> acknowledged = ReadAll(acks[0]);
        close(acks[0]);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the child stopped by itself with exit code " << WEXITSTATUS(status);
        const int count = int(acknowledged.size());
        for (int i = 0; i < count; ++i) ASSERT_EQ(acknowledged[std::size_t(i)], base + i + 1);

        // The child may have finished one more save than it acknowledged, never less.
        engine::LogCapture log;
        GameSaves loaded(content);
        for (engine::LogType type :
             {engine::LogType::Error, engine::LogType::Warning, engine::LogType::Exception})
            EXPECT_EQ(log.Messages(type), std::vector<std::string>{}) << "every file decodes";
        EXPECT_TRUE(loaded.models().successfulyLoaded());
        const int models = loaded.ModelProgress();
        EXPECT_GE(models, base + count) << "an acknowledged save was lost";
        EXPECT_LE(models, base + count + 1) << "a value no save wrote";
        EXPECT_GE(loaded.ContainerProgress(), base + count);
        EXPECT_LE(loaded.ContainerProgress(), base + count + 1);

        const Reports reports = ReadReports(analytics, runId);
        EXPECT_EQ(reports.integrity, "ok");
        const int stored = int(reports.levels.size());
        EXPECT_GE(stored, count) << "an acknowledged report was lost";
        EXPECT_LE(stored, count + 1);
        for (int i = 0; i < stored; ++i)
            EXPECT_EQ(reports.levels[std::size_t(i)], base + i + 1) << "report " << i + 1;
        EXPECT_EQ(reports.total, reportsBefore + stored) << "earlier reports lost or repeated";
        if (::testing::Test::HasFailure()) return;
        reportsBefore = reports.total;
        base = models;
    }
    for (const auto& entry : fs::directory_iterator(dataDir))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos)
            << entry.path();
}

} // namespace
