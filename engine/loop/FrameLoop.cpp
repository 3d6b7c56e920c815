/*
 * Turns a span of seconds into one pass over the frame stages. Step() chooses the span, the fixed
 * frame time or the wall-clock delta after pacing; Step(seconds) gives it to the clock, runs
 * Input, repeats the fixed stages for as long as the clock grants steps, then runs the remaining
 * stages once. RunStage is the one place where hooks are called and their exceptions stopped. A
 * quit request is looked at only between frames, so a frame that has begun still runs to its last
 * stage.
 */
#include "engine/loop/FrameLoop.h"

#include "engine/core/Exception.h"
#include "engine/core/ExceptionLog.h"
#include "engine/loop/Clock.h"

namespace engine {

const char* FrameStageName(FrameStage stage) {
    switch (stage) {
    case FrameStage::Input:
        return "Input";
    case FrameStage::FixedUpdate:
        return "FixedUpdate";
    case FrameStage::FixedTweens:
        return "FixedTweens";
    case FrameStage::PhysicsSimulation:
        return "PhysicsSimulation";
    case FrameStage::PhysicsTriggers:
        return "PhysicsTriggers";
    case FrameStage::FixedRoutines:
        return "FixedRoutines";
    case FrameStage::Update:
        return "Update";
    case FrameStage::Routines:
        return "Routines";
    case FrameStage::LateUpdate:
        return "LateUpdate";
    case FrameStage::LateTweens:
        return "LateTweens";
    case FrameStage::Render:
        return "Render";
    case FrameStage::GUI:
        return "GUI";
    case FrameStage::EndOfFrame:
        return "EndOfFrame";
    case FrameStage::Destruction:
        return "Destruction";
    case FrameStage::SceneLoads:
        return "SceneLoads";
    }
    return "Unknown";
}

FrameLoop::FrameLoop(Clock& clock) : _clock(clock) {}

void FrameLoop::SetFixedFrameTime(std::optional<double> seconds) {
    // Written as a negated comparison so that NaN is rejected too.
    if (seconds && !(*seconds > 0))
        throw ArgumentOutOfRangeException("The fixed frame time must be greater than zero.",
                                          "seconds");
    _fixedFrameTime = seconds;
    _clock.SetDeterministic(seconds.has_value());
}

void FrameLoop::Step() {
    if (!_fixedFrameTime) _pacer.WaitForNextFrame();
    // Taken after the wait, so the delta includes it, and taken in fixed mode as well, so that the
    // first wall-clock frame after a switch back doesn't count the whole fixed stretch as one
    // delta.
    double wall = _clock.TakeWallDelta();
    Step(_fixedFrameTime ? *_fixedFrameTime : wall);
}

void FrameLoop::Step(double seconds) {
    if (_inFrame) throw InvalidOperationException("A frame can't be stepped from inside a frame.");
    _inFrame = true;
    // Resets the frame state even when something throws; otherwise each later Step would be
    // refused as nested. It is set up after the check above, so a refused nested call leaves the
    // outer frame's flag alone.
    struct End {
        FrameLoop& loop;
        ~End() {
            loop._clock.EndFixedSteps();
            loop._inFrame = false;
        }
    } end{*this};

    _clock.BeginFrame(seconds);
    RunStage(FrameStage::Input);
    while (_clock.BeginFixedStep())
        for (int s = int(FrameStage::FixedUpdate); s <= int(FrameStage::FixedRoutines); ++s)
            RunStage(FrameStage(s));
    // From Update on, deltaTime() and time() must give the frame's values, not the fixed step's.
    _clock.EndFixedSteps();
    for (int s = int(FrameStage::Update); s < kFrameStageCount; ++s) RunStage(FrameStage(s));
}

void FrameLoop::RunFrames(int frames) {
    for (int i = 0; i < frames && !_quitRequested; ++i) Step();
}

void FrameLoop::Run() {
    while (!_quitRequested) Step();
}

void FrameLoop::ClearHooks() {
    for (auto& hook : _hooks) hook.Clear();
}

void FrameLoop::RunStage(FrameStage stage) {
    // Set before the check for hooks, so currentStage() moves on even through a stage that has
    // none.
    _stage = stage;
    const auto hooks = _hooks[std::size_t(stage)].Snapshot();
    if (!hooks) return;
    // Each hook is a system of its own (physics, rendering, a tween engine): one that fails must
    // not take the frame from the ones after it.
    for (const auto& hook : *hooks) {
        try {
            hook();
        } catch (...) {
            LogCurrentException(nullptr, std::string("Frame stage ") + FrameStageName(stage));
        }
    }
}

} // namespace engine
