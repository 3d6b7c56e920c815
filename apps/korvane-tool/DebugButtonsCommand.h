#pragma once
// `debug-buttons`: lists the static operations registered with KORVANE_DEBUG_BUTTON in the
// libraries linked into the tool (the game's, the framework's) and writes them, by library, type
// and method name, into the "DebugPanel" settings asset (settings/DebugPanel.asset.json), which
// the game resolves at start-up. Only _staticBindedMethods changes; the rest of the file stays as
// it was written.
#include <ostream>
#include <string>

namespace tool {

struct DebugButtonsCommand {
    std::string assetsDir; // holds settings/DebugPanel.asset.json; a missing file is created
};

// Prints one line per operation and what was written; returns 0, 1 when the file could not be
// written (the old one is kept whole), 2 after printing the file and line of a broken settings
// file.
int Run(const DebugButtonsCommand& command, std::ostream& out, std::ostream& errors);

} // namespace tool
