#pragma once
// Runs a parameterless action later: after one or more frames, at the end of the frame, after
// seconds of game time, or after any wait the frame loop supports. Each call is a routine on a
// host component: the caller's (the call dies with it: deactivating or destroying its object
// drops the action), or the shared host on the object "delayed_calls", made on first use and
// kept across scene loads. A started call cannot be cancelled.
#include "engine/loop/Routine.h"
#include "engine/loop/Waits.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>

namespace korvane::Core {

class DelayedCall final : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "delayed_calls";
    using Action = std::function<void()>;

    // The shared host (created on first use in the current run).
    static DelayedCall& Engine();

    static void WaitForFrame(Action action);
    static void WaitForFrame(engine::Component& host, Action action);
    // frames <= 0 runs the action at once, inside the call.
    static void WaitForFrames(int frames, Action action);
    static void WaitForFrames(engine::Component& host, int frames, Action action);
    // After rendering, in the current frame.
    static void WaitEndOfFrame(Action action);
    static void WaitEndOfFrame(engine::Component& host, Action action);
    // Scaled game time: nothing happens while the time scale is 0.
    static void WaitForSeconds(float seconds, Action action);
    static void WaitForSeconds(engine::Component& host, float seconds, Action action);
    // One wait of any kind; none waits one frame.
    static void CustomInstruction(Action action,
                                  std::optional<engine::WaitInstruction> instruction = {});
    static void CustomInstruction(engine::Component& host, Action action,
                                  std::optional<engine::WaitInstruction> instruction = {});

private:
    static engine::Routine AfterWait(engine::WaitInstruction wait, Action action);
    static engine::Routine AfterFrames(int frames, Action action);
};

} // namespace korvane::Core
