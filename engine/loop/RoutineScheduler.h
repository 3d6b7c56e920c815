#pragma once
// Runs the routines of one run. A routine is started on a host (usually a component): it is
// stopped when the host object is destroyed or when the host's liveness check fails, and its
// exceptions are logged with the host as context. Owned by a Runtime, which resumes it at the
// FixedRoutines, Routines and EndOfFrame stages.
#include "engine/core/Object.h"
#include "engine/loop/FrameStage.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"
#include "engine/loop/SafeList.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Clock;

// Who a routine runs on. `object` is the log context and the key of StopAll; `alive`, when set,
// is asked before every resume (the scene layer answers "is the host's object active").
struct RoutineHost {
    const Object* object = nullptr;
    std::function<bool()> alive;
};

namespace detail {
enum class WaitKind {
    None,
    NextFrame,
    EndOfFrame,
    FixedStep,
    Seconds,
    RealtimeSeconds,
    Until,
    While,
    Operation,
    Routine
};

// What the task's innermost coroutine waits for; pointers lead into the awaiter, which lives in
// the suspended coroutine's frame.
struct PendingWait {
    WaitKind kind = WaitKind::None;
    std::uint64_t issuedFrame = 0;
    double until = 0;
    const std::function<bool()>* condition = nullptr;
    const AsyncOperation* operation = nullptr;
    const RoutineState* routine = nullptr;
};

struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    Routine root;
    std::coroutine_handle<> leaf;
    PendingWait wait;
    RoutineHost host;
    std::shared_ptr<LifeToken> hostToken;
    std::shared_ptr<RoutineState> state;
    int executing = 0;
    bool stopRequested = false;

    RoutineTask() = default;
    RoutineTask(const RoutineTask&) = delete;
    RoutineTask& operator=(const RoutineTask&) = delete;
    ~RoutineTask();
};
} // namespace detail

class RoutineScheduler {
public:
    explicit RoutineScheduler(Clock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. An empty routine gives an empty handle.
    RoutineHandle Start(Routine routine, RoutineHost host = {});
    // A routine that stops itself runs on until its next wait.
    void Stop(const RoutineHandle& handle);
    // Stops every routine started on this host object.
    void StopAll(const Object* host);
    // Stops every routine (end of the run).
    void StopEverything();

    // Resumes the routines whose wait ends at this stage (FixedRoutines, Routines or EndOfFrame).
    void Resume(FrameStage stage);

    std::size_t runningCount() const { return _tasks.count(); }
    const Clock& clock() const { return _clock; }

private:
    void Run(detail::RoutineTask& task);
    bool Ready(const detail::RoutineTask& task) const;
    bool HostAlive(const detail::RoutineTask& task) const;
    void Stop(detail::RoutineTask& task);

    Clock& _clock;
    SafeList<std::unique_ptr<detail::RoutineTask>> _tasks;
};

} // namespace engine
