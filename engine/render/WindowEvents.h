#pragma once
// What a window's own events mean to the engine, apart from any windowing library: focus changes,
// going to the background and back (a pause, reported once per change), a new drawable size (the
// screen's), and a close request (the game quits after the frame). The display feeds it.
namespace engine {

class WindowEvents {
public:
    void Focus(bool hasFocus);
    // Minimised, or the phone sent the app to the background.
    void Hidden();
    // Restored, or back in the foreground.
    void Shown();
    // Sizes that are not positive are ignored (a minimised window reports 0 × 0).
    void Resized(int width, int height);
    void CloseRequested();

    bool IsPaused() const { return _paused; }

private:
    bool _paused = false;
};

} // namespace engine
