/*
 * Keeps the last logged message of each failing file in a map, so that repeats stay silent.
 */
#include "korvane/Saving/SaveFaultLog.h"

#include "korvane/Saving/SaveSystemCore.h"

namespace korvane::Saving {

void SaveFaultLog::Report(const std::string& file, const std::string& message,
                          engine::LogType type) {
    // An existing entry is left unchanged here, so its old message can still be compared.
    auto [reported, added] = _reported.try_emplace(file, message);
    if (!added && reported->second == message) return;
    reported->second = message;
    SaveSystemCore::Log(message, type);
}

void SaveFaultLog::Cleared(const std::string& file) {
    if (_reported.erase(file) == 0) return;
    SaveSystemCore::Log("The save file " + file + " is written again.", engine::LogType::Log);
}

} // namespace korvane::Saving
