#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context, its renderer installed in the
// current run's RenderSystem and its events in the InputSystem (pointer, touch and keys) and the
// Application (focus, pause, quit). Open it after the run exists; destroy it before the run is
// torn down (it takes its renderer and input source back out).
#include "engine/core/Event.h"

#include <memory>
#include <string>

namespace engine {

struct DisplayOptions {
    int width = 540; // portrait by default
    int height = 960;
    std::string title = "Battery Hole";
    bool vsync = true;
};

class Display {
public:
    // nullptr with the reason in error when there is no display (no DISPLAY, WAYLAND_DISPLAY or
    // SDL_VIDEODRIVER) or no OpenGL 3.3 context can be made.
    static std::unique_ptr<Display> Open(const DisplayOptions& options, std::string& error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The open display, or nullptr (headless).
    static Display* Current();

    // "x11", "offscreen", ...
    std::string driver() const;
    // For layers that drive SDL and GL themselves (the immediate-mode UI back end): the
    // SDL_Window* and its SDL_GLContext, and every SDL_Event (as const SDL_Event*) before the
    // engine turns it into input.
    void* nativeWindow() const;
    void* glContext() const;
    Event<void(const void*)> nativeEvent;
    // The OpenGL version and renderer strings ("4.5 (Core Profile) Mesa ..., llvmpipe ...").
    std::string glDescription() const;

private:
    struct State;
    explicit Display(std::unique_ptr<State> state);
    std::unique_ptr<State> _state;
};

} // namespace engine
