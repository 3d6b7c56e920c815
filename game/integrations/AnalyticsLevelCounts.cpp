/*
 * Summarises the reports table with one read-only query that yields a row per level. The
 * connection and the statement are held by owning pointers, so every exit, including a throw,
 * releases them. A failure at any stage throws and no partial list is returned.
 */
#include "game/integrations/AnalyticsLevelCounts.h"

#include "engine/core/Exception.h"

#include <sqlite3.h>

#include <memory>
#include <string>

namespace game {

namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// A comparison is 1 or 0 in SQLite, so each SUM counts the rows of one kind. The names must match
// AnalyticsReportKindName, and the column order must match the indexes read below.
constexpr const char* kCountsQuery =
    "SELECT level_number,"
    " SUM(kind = 'level_started'), SUM(kind = 'level_failed'), SUM(kind = 'level_completed')"
    " FROM reports WHERE level_number IS NOT NULL GROUP BY level_number ORDER BY level_number";

} // namespace

std::optional<double> AnalyticsLevelCounts::FailRate() const {
    const int ends = failed + completed;
    if (ends == 0) return std::nullopt;
    // 3 fails and 1 completion give 3 / 4 = 0.75; without the cast the integer division would give
    // 0.
    return static_cast<double>(failed) / ends;
}

std::vector<AnalyticsLevelCounts> ReadAnalyticsLevelCounts(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file))
        throw engine::IOException(file.string() + ": no analytics database here");
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Owned before the result is checked, because SQLite usually hands out a handle that needs
    // closing even when opening fails.
    std::unique_ptr<sqlite3, CloseDatabase> db(raw);
    auto fail = [&](int code) -> std::vector<AnalyticsLevelCounts> {
        const std::string detail = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code);
        throw engine::IOException(file.string() +
                                  ": cannot be read as an analytics database: " + detail);
    };
    if (opened != SQLITE_OK) return fail(opened);
    sqlite3_stmt* rawStatement = nullptr;
    const int prepared = sqlite3_prepare_v2(db.get(), kCountsQuery, -1, &rawStatement, nullptr);
    // Declared after db, so it is finalized before the connection closes.
    std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(rawStatement);
    if (prepared != SQLITE_OK) return fail(prepared);

    std::vector<AnalyticsLevelCounts> levels;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        AnalyticsLevelCounts counts;
        counts.level = sqlite3_column_int(statement.get(), 0);
        counts.started = sqlite3_column_int(statement.get(), 1);
        counts.failed = sqlite3_column_int(statement.get(), 2);
        counts.completed = sqlite3_column_int(statement.get(), 3);
        levels.push_back(counts);
    }
    // The loop ends on any code but a row; only SQLITE_DONE means that all rows were read.
    if (code != SQLITE_DONE) return fail(code);
    return levels;
}

} // namespace game
