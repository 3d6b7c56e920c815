#pragma once
// Runs frames: advances the clock, runs the fixed steps the scaled time allows, and invokes the
// hook of every stage in FrameStage order. It knows no systems: physics, rendering, input, the
// tween engines and the scene's component passes subscribe to the hooks. Owned by a Runtime.
#include "engine/core/Event.h"
#include "engine/loop/FramePacer.h"
#include "engine/loop/FrameStage.h"

#include <array>
#include <optional>

namespace engine {

class Clock;

class FrameLoop {
public:
    explicit FrameLoop(Clock& clock);

    // The hook of one stage. Subscribers run in subscription order; one that throws (anything)
    // is logged with the stage's name and the stage goes on with the next subscriber.
    Event<void()>& Hook(FrameStage stage) { return _hooks[std::size_t(stage)]; }

    // One frame: with the fixed frame time in deterministic mode, else with the wall-clock time
    // since the previous frame, after waiting until the frame is due when the pacer holds the run
    // to a frame rate.
    void Step();
    // One frame of the given unscaled seconds (clamped to the maximum frame time).
    void Step(double seconds);
    // Up to n frames; stops early when a quit is requested.
    void RunFrames(int frames);
    // Frames until a quit is requested.
    void Run();

    // Deterministic mode: every Step() advances by exactly this many seconds; nullopt returns to
    // wall-clock frames.
    void SetFixedFrameTime(std::optional<double> seconds);
    std::optional<double> fixedFrameTime() const { return _fixedFrameTime; }

    // The frame-rate cap of wall-clock frames (Application::targetFrameRate sets its rate);
    // deterministic frames never wait for it.
    FramePacer& pacer() { return _pacer; }

    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    // True while a frame is being run.
    bool InFrame() const { return _inFrame; }
    // The stage being run; meaningful only while InFrame().
    FrameStage currentStage() const { return _stage; }

    void ClearHooks();

private:
    void RunStage(FrameStage stage);

    Clock& _clock;
    std::array<Event<void()>, kFrameStageCount> _hooks;
    std::optional<double> _fixedFrameTime;
    FramePacer _pacer;
    bool _quitRequested = false;
    bool _inFrame = false;
    FrameStage _stage = FrameStage::Input;
};

} // namespace engine
