#pragma once
// The analytics reports' database file (SQLite). A report is on disk when Write returns true;
// when the file cannot be written (locked by another process, a read-only directory, a full
// disk) the report is kept in memory and written first by the next Write, so nothing is lost
// while the process runs and nothing is written twice. A damaged file is moved aside beside
// itself ("<file>.damaged-<UTC time>") and a new one is made. Every kind of problem is logged
// once while it lasts (a damaged file once per store), and the write that ends a lock or an
// unwritable file says so; none of them throws, so the game never stops for its analytics.
#include "game/integrations/AnalyticsReport.h"

#include <deque>
#include <filesystem>
#include <set>

struct sqlite3;
struct sqlite3_stmt;

namespace game {

class AnalyticsStore {
public:
    // Opens (or makes) the file at the first Write, so a store costs nothing until it is used.
    explicit AnalyticsStore(std::filesystem::path file);
    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    // Writes the reports kept from failed writes, then this one; true when all are on disk.
    bool Write(AnalyticsReport report);
    std::size_t PendingCount() const { return _pending.size(); }
    bool IsOpen() const { return _db != nullptr; }
    const std::filesystem::path& file() const { return _file; }

private:
    enum class Problem { Unwritable, Locked, Damaged };
    enum class Outcome { Written, Kept, Damaged };

    bool Flush();
    Outcome Open();
    Outcome Insert(const AnalyticsReport& report);
    Outcome Classify(int code, const char* doing);
    void Close();
    void MoveDamagedAside();
    void LogOnce(Problem problem, const std::string& message);
    // After every kept report is written: ends the faults that kept them.
    void EndFaults();

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _insert = nullptr;
    std::deque<AnalyticsReport> _pending;
    std::set<Problem> _logged;
};

} // namespace game
