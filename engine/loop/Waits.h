#pragma once
// What a routine can wait for: `co_await engine::NextFrame{}` and so on. Also a wait chosen at run
// time (WaitInstruction), for code that takes "any wait the frame loop supports" as an argument.
// A routine also awaits another Routine (runs it nested), a RoutineHandle (waits for that routine
// to end) and a std::shared_ptr<AsyncOperation>.
#include "engine/loop/AsyncOperation.h"
#include "engine/loop/RoutineHandle.h"

#include <functional>
#include <memory>
#include <variant>

namespace engine {

// Resumes in a later frame, after the components' Update.
struct NextFrame {};
// Resumes at the end of the current frame, after rendering and the GUI pass.
struct EndOfFrame {};
// Resumes after the next physics step (the current one, when awaited inside a fixed step).
struct FixedStep {};
// Resumes once this much scaled game time has passed (never while the time scale is 0).
struct Seconds {
    float seconds = 0;
};
// Resumes once this much unscaled time has passed.
struct RealtimeSeconds {
    float seconds = 0;
};
// Checked when awaited and then once a frame: resumes when the condition is true.
struct WaitUntil {
    std::function<bool()> condition;
};
// Checked when awaited and then once a frame: resumes when the condition is false.
struct WaitWhile {
    std::function<bool()> condition;
};

using WaitInstruction = std::variant<NextFrame, EndOfFrame, FixedStep, Seconds, RealtimeSeconds,
                                     WaitUntil, WaitWhile, std::shared_ptr<AsyncOperation>,
                                     RoutineHandle>;

} // namespace engine
