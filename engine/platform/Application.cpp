/*
 * Answers questions about the application from process-wide state: a data folder override, three
 * static events and the current Runtime, if one exists. The frame rate and quit calls go through
 * to that runtime's loop and have no effect without one.
 */
#include "engine/platform/Application.h"

#include "engine/loop/Runtime.h"

#include <cstdlib>

namespace engine {

namespace {
constexpr const char* kApplicationFolder = "battery-hole";

// A function-local static is built on first use, so it works even when called during static
// initialisation elsewhere.
std::filesystem::path& Override() {
    static std::filesystem::path path;
    return path;
}

std::filesystem::path DefaultDataPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset.
    if (dataHome && *dataHome) return std::filesystem::path(dataHome) / kApplicationFolder;
    const char* home = std::getenv("HOME");
    // Without a usable HOME the path starts at the temporary directory, for example
    // /tmp/.local/share/battery-hole.
    std::filesystem::path base =
        home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
    return base / ".local" / "share" / kApplicationFolder;
}
} // namespace

std::filesystem::path Application::persistentDataPath() {
    std::filesystem::path path = Override().empty() ? DefaultDataPath() : Override();
    // Does nothing for an existing directory; this overload throws filesystem_error when creation
    // fails.
    std::filesystem::create_directories(path);
    return path;
}

void Application::SetPersistentDataPath(std::filesystem::path directory) {
    Override() = std::move(directory);
}

bool Application::isPlaying() { return Runtime::CurrentOrNull() != nullptr; }

Event<void(bool)>& Application::focusChanged() {
    static Event<void(bool)> event;
    return event;
}

Event<void(bool)>& Application::pauseChanged() {
    static Event<void(bool)> event;
    return event;
}

Event<void()>& Application::quitting() {
    static Event<void()> event;
    return event;
}

void Application::NotifyFocus(bool hasFocus) { focusChanged().Invoke(hasFocus); }
void Application::NotifyPause(bool paused) { pauseChanged().Invoke(paused); }
void Application::NotifyQuit() { quitting().Invoke(); }

void Application::Quit() {
    if (Runtime* runtime = Runtime::CurrentOrNull()) runtime->loop().RequestQuit();
}

int Application::targetFrameRate() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->loop().pacer().targetFrameRate() : -1;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    if (Runtime* runtime = Runtime::CurrentOrNull())
        runtime->loop().pacer().SetTargetFrameRate(framesPerSecond);
}

} // namespace engine
