#include "game/integrations/AnalyticsStore.h"

#include "engine/core/Log.h"
#include "game/integrations/AnalyticsSchema.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

namespace game {

namespace {

// A game frame may wait this long for another process (the report tool) to let go of the file.
constexpr int kBusyTimeoutMs = 50;

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

void MoveIfPresent(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    if (std::filesystem::exists(from, error)) std::filesystem::rename(from, to, error);
}

} // namespace

AnalyticsStore::AnalyticsStore(std::filesystem::path file) : _file(std::move(file)) {}

AnalyticsStore::~AnalyticsStore() { Close(); }

bool AnalyticsStore::Write(AnalyticsReport report) {
    _pending.push_back(std::move(report));
    return Flush();
}

bool AnalyticsStore::Flush() {
    // A damaged file is replaced at most once per write, so a file that turns out damaged again
    // at once (a disk that corrupts every write) keeps the reports instead of looping.
    bool replaced = false;
    while (!_pending.empty()) {
        Outcome outcome = _db ? Outcome::Written : Open();
        if (outcome == Outcome::Written) outcome = Insert(_pending.front());
        if (outcome == Outcome::Written) {
            _pending.pop_front();
            continue;
        }
        if (outcome == Outcome::Damaged && !replaced) {
            MoveDamagedAside();
            replaced = true;
            continue;
        }
        return false;
    }
    EndFaults();
    return true;
}

void AnalyticsStore::EndFaults() {
    // A lock or an unwritable file that went away: the next one is a new fault, reported anew.
    const bool hadFault = _logged.erase(Problem::Locked) + _logged.erase(Problem::Unwritable) > 0;
    if (hadFault)
        engine::Log::Info(
            fmt::format("Analytics: the reports kept are written to {} again", _file.string()));
}

AnalyticsStore::Outcome AnalyticsStore::Open() {
    std::error_code ignored;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ignored);
    int code =
        sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return Classify(code, "open");
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    // WAL with a full sync: a report whose insert returned survives the process being killed
    // and the machine losing power, and a reader never blocks the game's writes.
    code = sqlite3_exec(_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                        nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_exec(_db, analytics_schema::kCreate, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Classify(code, "prepare");
    code = sqlite3_prepare_v2(_db, analytics_schema::kInsert, -1, &_insert, nullptr);
    // A reports table of another layout cannot take our rows: the file is not ours to write.
    if (code == SQLITE_ERROR) code = SQLITE_NOTADB;
    if (code != SQLITE_OK) return Classify(code, "prepare");
    return Outcome::Written;
}

AnalyticsStore::Outcome AnalyticsStore::Insert(const AnalyticsReport& report) {
    sqlite3_reset(_insert);
    sqlite3_bind_text(_insert, 1, report.id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(_insert, 2, report.time.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(_insert, 3, report.runId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(_insert, 4, AnalyticsReportKindName(report.kind), -1, SQLITE_STATIC);
    if (report.levelNumber)
        sqlite3_bind_int(_insert, 5, *report.levelNumber);
    else
        sqlite3_bind_null(_insert, 5);
    const int code = sqlite3_step(_insert);
    sqlite3_reset(_insert);
    if (code == SQLITE_DONE) return Outcome::Written;
    return Classify(code, "write");
}

AnalyticsStore::Outcome AnalyticsStore::Classify(int code, const char* doing) {
    const int primary = code & 0xff;
    const std::string detail = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
        Close();
        return Outcome::Damaged;
    }
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        // Keep the connection: the lock is another process's and goes away by itself.
        LogOnce(Problem::Locked, fmt::format("Analytics: {} is locked by another process ({}); "
                                             "reports are kept and written later",
                                             _file.string(), detail));
        return Outcome::Kept;
    }
    Close(); // reopened at the next write, so a directory made writable again is used at once
    LogOnce(Problem::Unwritable,
            fmt::format("Analytics: cannot {} {} ({}); reports are kept and written later", doing,
                        _file.string(), detail));
    return Outcome::Kept;
}

void AnalyticsStore::Close() {
    if (_insert) sqlite3_finalize(_insert);
    _insert = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

void AnalyticsStore::MoveDamagedAside() {
    Close();
    std::filesystem::path aside = _file;
    aside += ".damaged-" + UtcStamp();
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = _file;
        aside += fmt::format(".damaged-{}-{}", UtcStamp(), n);
    }
    // The journal files belong to the damaged file; left behind they would be applied to the new
    // one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path from = _file, to = aside;
        from += suffix;
        to += suffix;
        MoveIfPresent(from, to);
    }
    std::error_code error;
    std::filesystem::rename(_file, aside, error);
    if (error) {
        LogOnce(Problem::Damaged,
                fmt::format("Analytics: {} is damaged and cannot be moved aside ({}); reports are "
                            "kept in memory",
                            _file.string(), error.message()));
        return;
    }
    LogOnce(Problem::Damaged,
            fmt::format("Analytics: {} is damaged; moved it to {} and started a new one",
                        _file.string(), aside.string()));
}

void AnalyticsStore::LogOnce(Problem problem, const std::string& message) {
    if (_logged.insert(problem).second) engine::Log::Warning(message);
}

} // namespace game
