#pragma once
// Reports the faults of writing save files once while they last: a save that fails at every
// autosave while the disk is full logs one line naming the file and the error, not one per
// attempt. A file's fault is logged when it starts or changes; the first good write after it logs
// that the file is saved again, so a later fault is reported anew.
#include "engine/core/Log.h"

#include <map>
#include <string>

namespace korvane::Saving {

class SaveFaultLog {
public:
    // Logs "SaveSystem: <message>" unless this file's fault was logged with this message already.
    void Report(const std::string& file, const std::string& message, engine::LogType type);
    // The file was written whole: ends its fault, if it had one.
    void Cleared(const std::string& file);
    bool IsFailing(const std::string& file) const { return _reported.contains(file); }

private:
    std::map<std::string, std::string, std::less<>> _reported;
};

} // namespace korvane::Saving
