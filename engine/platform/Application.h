#pragma once
// The application as the operating system sees it: where it may keep files, whether it is
// playing, and the focus, pause and quit notifications. The window layer (and tests) raise the
// notifications through the Notify functions; the scene layer forwards them to components
// (OnApplicationFocus, OnApplicationPause, OnApplicationQuit). Main thread only.
#include "engine/core/Event.h"

#include <filesystem>

namespace engine {

class Application {
public:
    // $XDG_DATA_HOME/battery-hole, else $HOME/.local/share/battery-hole, unless overridden; the
    // directory is created when asked for. Read again on every call, so changes of the
    // environment or the override take effect at once.
    static std::filesystem::path persistentDataPath();
    // Overrides the directory (--data-dir); an empty path returns to the default.
    static void SetPersistentDataPath(std::filesystem::path directory);

    static bool isEditor() { return false; }
    // True while an engine runtime exists.
    static bool isPlaying();

    static Event<void(bool)>& focusChanged();
    static Event<void(bool)>& pauseChanged();
    static Event<void()>& quitting();

    static void NotifyFocus(bool hasFocus);
    static void NotifyPause(bool paused);
    // Raises `quitting`. The boot calls it after the frame loop has ended and before the runtime
    // is torn down, so that components hear OnApplicationQuit while every object still exists.
    static void NotifyQuit();

    // Asks the frame loop of the current run to end after the current frame.
    static void Quit();

    // The frame rate a window run is held to, in frames a second: the frame loop waits until the
    // next frame is due. -1 (the default) or 0 means uncapped, as does any value below 1. The cap
    // belongs to the current run (a new run starts uncapped); without a run there is nothing to
    // cap, so setting does nothing and reading gives -1. Runs with a fixed frame time, headless
    // runs and screenshot runs are never held back; the screen's vsync applies as before.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

} // namespace engine
