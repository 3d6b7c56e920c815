/*
 * Keeps one process-wide rotating log file, opened by a start-up hook before the first scene
 * loads. Lines appended while no file is held are dropped.
 */
#include "korvane/Debug/DebugLogFile.h"

#include "engine/loop/StartupHooks.h"
#include "engine/platform/Application.h"
#include "korvane/Debug/RotatingLogFile.h"

#include <memory>

namespace korvane::Debug {

namespace {

std::unique_ptr<RotatingLogFile>& TheFile() {
    static std::unique_ptr<RotatingLogFile> file;
    return file;
}

} // namespace

void DebugLogFile::Open(const std::filesystem::path& dataDir, std::size_t maxBytes) {
    auto& file = TheFile();
    // Reopening the same path keeps the current file, and the new maxBytes is ignored.
    if (file && file->CurrentPath() == dataDir / CurrentName) return;
    // The old file is released before the new one is created; if creation throws, none is held.
    file.reset();
    file = std::make_unique<RotatingLogFile>(dataDir, CurrentName, PreviousName, maxBytes);
}

void DebugLogFile::OpenInDataFolder() { Open(engine::Application::persistentDataPath()); }

void DebugLogFile::Append(std::string_view line) {
    if (auto& file = TheFile()) file->Append(line);
}

void DebugLogFile::Close() { TheFile().reset(); }

bool DebugLogFile::IsOpen() { return TheFile() && TheFile()->IsOpen(); }

std::filesystem::path DebugLogFile::CurrentPath() {
    return IsOpen() ? TheFile()->CurrentPath() : std::filesystem::path();
}

} // namespace korvane::Debug

ENGINE_STARTUP_HOOK(BeforeSceneLoad, korvane::Debug::DebugLogFile::OpenInDataFolder);
