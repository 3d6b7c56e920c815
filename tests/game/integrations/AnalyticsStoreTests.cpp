/*
 * Tests the analytics kit that keeps its reports in an SQLite file, using real files and, for disk
 * faults, an SQLite file layer that fails on demand. Most tests follow one path: play levels
 * through the kit, disturb the file or its folder, check that the unwritten reports stay pending
 * with a single warning, clear the trouble, and send one more report, which also writes those
 * kept. Results are read back through a separate connection or the level counts, so they show what
 * is really in the file.
 */
#include "engine/core/Exception.h"
#include "engine/core/LogCapture.h"
#include "game/integrations/AnalyticsLevelCounts.h"
#include "game/integrations/AnalyticsStore.h"
#include "game/integrations/StoredAnalyticsKit.h"
#include "tests/support/FaultySqliteVfs.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using game::AnalyticsLevelCounts;
using game::ReadAnalyticsLevelCounts;
using game::StoredAnalyticsKit;

// Opens its own read-only connection, so it can neither create the file nor count reports still
// pending in the store. Errors are not checked one by one: without a usable table there is no
// statement, the step yields no row, and the result is -1.
int RowCount(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM reports", -1, &count, nullptr);
    const int rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
    sqlite3_finalize(count);
    sqlite3_close_v2(db);
    return rows;
}

// SQLite may keep -wal and -shm files beside a database. They are left out, so one damaged
// database counts as one copy. The order of the result is not fixed.
std::vector<fs::path> DamagedCopies(const fs::path& dir) {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos &&
            entry.path().extension() != ".sqlite-wal" && entry.path().extension() != ".sqlite-shm")
            copies.push_back(entry.path());
    return copies;
}

// The one warning logged, which must contain `text`.
::testing::AssertionResult LoggedOnce(const engine::LogCapture& log, const std::string& text) {
    // Only warnings are counted; messages of other types do not make the check fail.
    const std::vector<std::string> warnings = log.Messages(engine::LogType::Warning);
    if (warnings.size() != 1)
        return ::testing::AssertionFailure() << warnings.size() << " warnings, not one";
    if (warnings[0].find(text) == std::string::npos)
        return ::testing::AssertionFailure()
               << "\"" << warnings[0] << "\" lacks \"" << text << "\"";
    return ::testing::AssertionSuccess();
}

// Only the start report carries the level number. Fails and completions belong to the level
// started last, so the order of these calls matters.
void PlayLevel(StoredAnalyticsKit& kit, int level, bool won) {
    kit.ReportGameplayStarted();
    kit.ReportLevelStarted(level);
    if (won) {
        kit.ReportLevelCompleted();
    } else {
        kit.ReportLevelFailed(); // the fail event, then the restart
        kit.ReportLevelFailed();
    }
}

class AnalyticsStoreTest : public ::testing::Test {
protected:
    fs::path dir = engine::test::ScratchDir();
    // Built from `dir`, which must therefore be declared first.
    fs::path file = dir / StoredAnalyticsKit::kFileName;
    engine::LogCapture log;
};

// Level 1 is started three times over both runs: lost once (two fails) and won twice. Level 2 is
// lost once.
TEST_F(AnalyticsStoreTest, ReportsSurviveReopeningAndCountPerLevelAcrossRuns) {
    {
        // The inner block destroys this kit and closes its file before the second run opens the
        // same one.
        StoredAnalyticsKit first(file, "run-a");
        first.ReportMainMenuLoaded();
        PlayLevel(first, 1, false);
        PlayLevel(first, 1, true);
    }
    {
        StoredAnalyticsKit second(file, "run-b");
        PlayLevel(second, 2, false);
        PlayLevel(second, 1, true);
    }
    EXPECT_EQ(RowCount(file), 1 + 2 * 4 + 2 * 3) << "a won level reports 3, a lost one 4";
    const std::vector<AnalyticsLevelCounts> levels = ReadAnalyticsLevelCounts(file);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].level, 1);
    EXPECT_EQ(levels[0].started, 3);
    EXPECT_EQ(levels[0].failed, 2);
    EXPECT_EQ(levels[0].completed, 2);
    // Two fails stand against two completions here, which gives 0.5.
    EXPECT_DOUBLE_EQ(*levels[0].FailRate(), 0.5);
    EXPECT_EQ(levels[1].level, 2);
    EXPECT_EQ(levels[1].started, 1);
    EXPECT_EQ(levels[1].failed, 2);
    EXPECT_EQ(levels[1].completed, 0);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(AnalyticsStoreTest, AReportIsOnDiskWhenTheCallReturnsEvenIfTheProcessIsKilled) {
    // The fork comes before any database is opened, because an SQLite connection must not be
    // carried into a child process.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        StoredAnalyticsKit kit(file, "killed");
        PlayLevel(kit, 5, false);
        // Also keeps the child from running on into the checks below, which are meant for the
        // parent.
        std::raise(SIGKILL); // no destructor closes the database
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the child was ended by a signal. Had it exited normally, the rows would say
    // nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(RowCount(file), 4);
    EXPECT_EQ(ReadAnalyticsLevelCounts(file).at(0).failed, 2);
}

// Both writes must return true: the caller only needs to know that the report is stored, not which
// of the two calls stored it.
TEST_F(AnalyticsStoreTest, AReportWrittenAgainIsStoredOnce) {
    game::AnalyticsStore store(file);
    game::AnalyticsReport report{"run-1", "2026-01-01T00:00:00.000Z", "run", {}, 3};
    ASSERT_TRUE(store.Write(report));
    ASSERT_TRUE(store.Write(report)) << "a retried write after an unknown outcome";
    EXPECT_EQ(RowCount(file), 1);
}

TEST_F(AnalyticsStoreTest, ADamagedFileIsMovedAsideAndANewOneMadeLoggedOnce) {
    // An SQLite file begins with a fixed header text, so a file of nothing but x cannot be read as
    // one.
    const std::string garbage(8192, 'x');
    std::ofstream(file, std::ios::binary) << garbage;
    StoredAnalyticsKit kit(file, "run");
    PlayLevel(kit, 4, true);

    const std::vector<fs::path> copies = DamagedCopies(dir);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(engine::test::ReadFileBytes(copies[0]), garbage) << "kept as it was";
    // A won level sends three reports, and all three reach the new file, including the one that
    // was being written when the damage was found.
    EXPECT_EQ(RowCount(file), 3) << "no report lost to the damage";
    EXPECT_TRUE(LoggedOnce(log, "is damaged; moved it to " + copies[0].string()));
}

TEST_F(AnalyticsStoreTest, AFileOfAnotherLayoutCountsAsDamaged) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // This is a sound database with the expected table name, so it opens without error and only
    // its columns give it away.
    sqlite3_exec(db, "CREATE TABLE reports (something TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    game::AnalyticsStore store(file);
    EXPECT_TRUE(store.Write({"r-1", "t", "r", game::AnalyticsReportKind::LevelFailed, 1}));
    EXPECT_EQ(DamagedCopies(dir).size(), 1u);
    EXPECT_EQ(RowCount(file), 1);
}

TEST_F(AnalyticsStoreTest, AReadOnlyDirectoryKeepsTheReportsUntilItCanBeWritten) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    // Without write permission on the folder, SQLite cannot create the database or the files
    // beside it.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    StoredAnalyticsKit kit(file, "run");
    PlayLevel(kit, 1, false);
    EXPECT_EQ(kit.store().PendingCount(), 4u);
    EXPECT_TRUE(LoggedOnce(log, "reports are kept and written later")) << "once, not per report";

    fs::permissions(dir, fs::perms::owner_all);
    // The kept reports are tried again when a new one comes in: the four pending and this one make
    // five rows.
    kit.ReportLevelCompleted();
    EXPECT_EQ(kit.store().PendingCount(), 0u);
    EXPECT_EQ(RowCount(file), 5);
}

TEST_F(AnalyticsStoreTest, AnUnusableDataDirectoryKeepsTheReportsUntilItIsUsable) {
    // A plain file stands where the folder is expected, so no path below it can be opened. Unlike
    // in the test before, permissions play no part.
    const fs::path blocked = dir / "data";
    std::ofstream(blocked) << "a file where the data directory should be";
    StoredAnalyticsKit kit(blocked / StoredAnalyticsKit::kFileName, "run");
    PlayLevel(kit, 1, true);
    EXPECT_EQ(kit.store().PendingCount(), 3u);
    EXPECT_TRUE(LoggedOnce(log, "cannot open " + (blocked / "analytics.sqlite").string()));

    fs::remove(blocked);
    fs::create_directory(blocked);
    // The same kit recovers without being made anew; the three kept reports and this one make four
    // rows.
    kit.ReportMainMenuLoaded();
    EXPECT_EQ(kit.store().PendingCount(), 0u);
    EXPECT_EQ(RowCount(blocked / StoredAnalyticsKit::kFileName), 4);
}

TEST_F(AnalyticsStoreTest, ALockedFileKeepsTheReportsUntilTheLockGoes) {
    StoredAnalyticsKit kit(file, "run");
    // Written first so that the database exists and has its table before the other connection
    // locks it.
    kit.ReportMainMenuLoaded();
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    // Asserted because without the lock the reports below would go straight to the file. The
    // second connection is in this process, but SQLite treats it like one from another.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    kit.ReportGameplayStarted();
    kit.ReportLevelStarted(2);
    EXPECT_EQ(kit.store().PendingCount(), 2u);
    EXPECT_TRUE(LoggedOnce(log, "is locked by another process"));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    kit.ReportLevelFailed();
    EXPECT_EQ(kit.store().PendingCount(), 0u);
    EXPECT_EQ(RowCount(file), 4);
    // The start of level 2 was itself among the kept reports. The fail can be counted for level 2
    // only if the kept reports are still tied to it after the delay.
    EXPECT_EQ(ReadAnalyticsLevelCounts(file).at(0).failed, 1) << "the fail names level 2";
}

// SQLite neither renames files nor fails on a folder it cannot sync, so those two faults of the
// save files have no counterpart here.
TEST_F(AnalyticsStoreTest, AFailingDiskKeepsTheReportsReportsItOnceAndWritesThemWhenItClears) {
    using engine::test::FaultySqliteVfs;
    using Operation = FaultySqliteVfs::Operation;
    struct Case {
        const char* what;
        std::function<void(FaultySqliteVfs&)> fail;
        const char* reason;
    };
    const Case cases[] = {
        {"a write that fails",
         [](auto& disk) { disk.Fail(Operation::Write, "", SQLITE_IOERR_WRITE); }, "disk I/O error"},
        {"a full disk", [](auto& disk) { disk.Fail(Operation::Write, "-wal", SQLITE_FULL); },
         "database or disk is full"},
        {"a sync that fails",
         [](auto& disk) { disk.Fail(Operation::Sync, "", SQLITE_IOERR_FSYNC); }, "disk I/O error"},
        {"a read-only folder", [](auto& disk) { disk.FailWritesBelow(""); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a folder of its own, so its row counts do not include those of other
        // cases.
        const fs::path caseFile = dir / c.what / StoredAnalyticsKit::kFileName;
        // Declared before the kit, so it is in place when the database is opened and still there
        // when the kit closes it.
        FaultySqliteVfs disk;
        StoredAnalyticsKit kit(caseFile, "run");
        // Three reports are written while the disk works, the base for the row counts below.
        PlayLevel(kit, 1, true);
        log.Clear();
        // The second round shows that recovery resets the warning: a new fault is logged again,
        // though still only once.
        for (int episode = 1; episode <= 2; ++episode) {
            c.fail(disk);
            PlayLevel(kit, 2, false);
            kit.ReportMainMenuLoaded();
            // Four reports from the lost level and one for the main menu.
            EXPECT_EQ(kit.store().PendingCount(), 5u);
            EXPECT_TRUE(LoggedOnce(log, "cannot write " + caseFile.string() + " (" + c.reason))
                << "once while the fault lasts";
            // A report whose sync failed may be on the disk already; it is kept all the same,
            // and writing it again is ignored.
            EXPECT_GE(RowCount(caseFile), 3 + 6 * (episode - 1)) << "the reports before are whole";

            disk.ClearFaults();
            // This report brings the kept ones along, so each round adds 5 + 1 = 6 rows: 9 in
            // total after the first and 15 after the second.
            kit.ReportGameplayStarted();
            EXPECT_EQ(kit.store().PendingCount(), 0u);
            EXPECT_EQ(RowCount(caseFile), 3 + 6 * episode);
            EXPECT_TRUE(
                log.Contains(engine::LogType::Log, "Analytics: the reports kept are written to " +
                                                       caseFile.string() + " again"));
            log.Clear();
        }
        const std::vector<AnalyticsLevelCounts> levels = ReadAnalyticsLevelCounts(caseFile);
        ASSERT_EQ(levels.size(), 2u);
        // Level 2 was lost once in each round, which makes two starts and four fails. A kept
        // report stored twice would raise these numbers.
        EXPECT_EQ(levels[1].started, 2) << "nothing counted twice";
        EXPECT_EQ(levels[1].failed, 4);
        // A passing disk error must not be taken for damage, or a sound database would be moved
        // aside and its counts lost.
        EXPECT_TRUE(DamagedCopies(caseFile.parent_path()).empty());
    }
}

// Reading differs from writing here: the store moves a damaged file aside and starts a new one,
// while the reader throws and changes nothing.
TEST_F(AnalyticsStoreTest, ReadingCountsNamesAMissingOrDamagedFileAndLeavesItAlone) {
    try {
        ReadAnalyticsLevelCounts(file);
        // Reached only when nothing was thrown. It records the failure without throwing, so the
        // handler below does not come into play.
        ADD_FAILURE() << "a missing file must be reported";
    } catch (const engine::IOException& error) {
        EXPECT_NE(std::string(error.what()).find("no analytics database"), std::string::npos);
    }
    std::ofstream(file) << "not a database";
    EXPECT_THROW(ReadAnalyticsLevelCounts(file), engine::IOException);
    EXPECT_TRUE(DamagedCopies(dir).empty());
    // The bytes are compared as well, since a reader that tried to repair the file in place would
    // leave no damaged copy behind.
    EXPECT_EQ(engine::test::ReadFileBytes(file), "not a database");
}

} // namespace
