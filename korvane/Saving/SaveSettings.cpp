/*
 * Builds the save root by joining strings; SAVE_FOLDER ends in a slash, so callers can append a
 * folder name directly.
 */
#include "korvane/Saving/SaveSettings.h"

#include "engine/core/Exception.h"
#include "engine/platform/Application.h"

namespace korvane::Saving {

std::string SavePath::ToString() const {
    if (_type != PathType::PersistentDataPath)
        throw engine::InvalidOperationException("Save path not found");
    return engine::Application::persistentDataPath().string() + SAVE_FOLDER;
}

} // namespace korvane::Saving
