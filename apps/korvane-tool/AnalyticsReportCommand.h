#pragma once
// `analytics report`: what the game's analytics database says about each level, how often it
// was started, failed and completed, and its fail rate (the share of its ends that were fails).
#include <ostream>
#include <string>

namespace tool {

struct AnalyticsReportCommand {
    std::string dataDir; // holds the database; empty: the game's data directory
    bool json = false;   // one JSON object instead of a table
};

// Prints the report and returns 0 (also when there are no reports yet); 2 after printing the
// fault when the database cannot be read. The file is only read, a damaged one is left as it is.
int Run(const AnalyticsReportCommand& command, std::ostream& out, std::ostream& errors);

} // namespace tool
