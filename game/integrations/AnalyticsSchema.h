#pragma once
// The layout of the analytics database, shared by the store that writes it and the summary that
// reads it. Raise the user_version when the layout changes.
namespace game::analytics_schema {

inline constexpr const char* kCreate = "CREATE TABLE IF NOT EXISTS reports ("
                                       " id TEXT PRIMARY KEY NOT NULL,"
                                       " time TEXT NOT NULL,"
                                       " run_id TEXT NOT NULL,"
                                       " kind TEXT NOT NULL,"
                                       " level_number INTEGER);"
                                       "PRAGMA user_version = 1;";
// A report written again (after a write whose outcome was unknown) is ignored by its id.
inline constexpr const char* kInsert =
    "INSERT OR IGNORE INTO reports (id, time, run_id, kind, level_number) VALUES (?, ?, ?, ?, ?)";

} // namespace game::analytics_schema
