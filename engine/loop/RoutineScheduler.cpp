/*
 * Drives suspended coroutines from the stages of a frame. Start wraps a routine in a task and runs
 * it up to its first wait; a co_await that must suspend reaches SuspendTask, which stores the wait
 * and the coroutine to continue in the task. Resume later walks the tasks, and Run continues those
 * whose wait is over. Destroying a task destroys its coroutine, so a task that is executing is
 * only flagged to stop and is removed once control is back in the scheduler.
 */
#include "engine/loop/RoutineScheduler.h"

#include "engine/core/ExceptionLog.h"
#include "engine/loop/Clock.h"

namespace engine {

namespace detail {

// Handles share the state and may outlive the task: clearing it makes them report an ended routine
// and keeps Stop from following a dead pointer. This runs before the members are destroyed, so
// destructors of the coroutine's locals already see the routine as ended.
RoutineTask::~RoutineTask() {
    state->running = false;
    state->task = nullptr;
}

namespace {
// Empty conditions, null operations and ended or empty handles count as over, so they never
// suspend. Ready relies on this when it uses the stored pointers without checking them.
struct ReadyVisitor {
    bool operator()(const WaitUntil& w) const { return !w.condition || w.condition(); }
    bool operator()(const WaitWhile& w) const { return !w.condition || !w.condition(); }
    bool operator()(const std::shared_ptr<AsyncOperation>& op) const { return !op || op->isDone(); }
    bool operator()(const RoutineHandle& handle) const { return !handle.IsRunning(); }
    // Time and stage waits always suspend, so even a wait of zero seconds lasts until a later
    // frame.
    template <class Other> bool operator()(const Other&) const { return false; }
};
} // namespace

bool ReadyAtOnce(const WaitInstruction& wait) { return std::visit(ReadyVisitor{}, wait); }

// The wait must be the awaiter's own object, not a temporary, because the pending record keeps
// pointers into it.
void SuspendTask(RoutineTask* task, std::coroutine_handle<> leaf, const WaitInstruction& wait) {
    const Clock& clock = task->scheduler->clock();
    PendingWait pending;
    pending.issuedFrame = clock.frameCount();
    struct Visitor {
        PendingWait& pending;
        const Clock& clock;
        void operator()(const NextFrame&) const { pending.kind = WaitKind::NextFrame; }
        void operator()(const EndOfFrame&) const { pending.kind = WaitKind::EndOfFrame; }
        void operator()(const FixedStep&) const { pending.kind = WaitKind::FixedStep; }
        void operator()(const Seconds& w) const {
            pending.kind = WaitKind::Seconds;
            // Counts from the start of the frame, even inside a fixed step: 0.5 s awaited in a
            // frame that began at 2.0 ends at 2.5.
            pending.until = clock.frameTime() + w.seconds;
        }
        void operator()(const RealtimeSeconds& w) const {
            pending.kind = WaitKind::RealtimeSeconds;
            pending.until = clock.unscaledTime() + w.seconds;
        }
        void operator()(const WaitUntil& w) const {
            pending.kind = WaitKind::Until;
            pending.condition = &w.condition;
        }
        void operator()(const WaitWhile& w) const {
            pending.kind = WaitKind::While;
            pending.condition = &w.condition;
        }
        void operator()(const std::shared_ptr<AsyncOperation>& op) const {
            pending.kind = WaitKind::Operation;
            pending.operation = op.get();
        }
        void operator()(const RoutineHandle& handle) const {
            pending.kind = WaitKind::Routine;
            pending.routine = handle.State().get();
        }
    };
    std::visit(Visitor{pending, clock}, wait);
    // With nested routines this is the innermost one, not the root; when it ends, its final
    // suspend passes control to the routine awaiting it.
    task->leaf = leaf;
    task->wait = pending;
}

} // namespace detail

using detail::RoutineTask;
using detail::WaitKind;

namespace {

// Seconds arrive as float (1.6f is a little above 1.6); without this slack a wait of 1.6 s at
// 60 frames a second would end one frame late.
constexpr double kTimeTolerance = 1e-6;

FrameStage StageOf(WaitKind kind) {
    switch (kind) {
    case WaitKind::FixedStep:
        return FrameStage::FixedRoutines;
    case WaitKind::EndOfFrame:
        return FrameStage::EndOfFrame;
    // Also takes in None, which Ready never lets through.
    default:
        return FrameStage::Routines;
    }
}

} // namespace

RoutineScheduler::RoutineScheduler(Clock& clock) : _clock(clock) {}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Routine routine, RoutineHost host) {
    if (routine.IsEmpty()) return {};
    auto owned = std::make_unique<RoutineTask>();
    RoutineTask& task = *owned;
    task.scheduler = this;
    // Read before the move below empties the routine. The promise needs its task before the first
    // run, since the first co_await looks it up there.
    task.leaf = routine._handle;
    routine._handle.promise().task = &task;
    task.root = std::move(routine);
    // The token, unlike the raw pointer, can still be asked about the host after the object is
    // destroyed.
    if (host.object) task.hostToken = host.object->Token();
    task.host = std::move(host);
    task.state = std::make_shared<detail::RoutineState>();
    task.state->task = &task;
    RoutineHandle handle(task.state);

    Run(task);
    // A routine that finished or was stopped during its first run never enters the list; its task
    // dies here and the returned handle reports it as not running.
    if (!task.root._handle.done() && !task.stopRequested) _tasks.Add(std::move(owned));
    return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.IsRunning() && handle.State()->task) Stop(*handle.State()->task);
}

void RoutineScheduler::Stop(RoutineTask& task) {
    // Removing the task now would destroy the coroutine that is on the call stack. Start or Resume
    // acts on the flag when Run returns.
    if (task.executing > 0) {
        task.stopRequested = true;
        return;
    }
    _tasks.Remove(&task);
}

void RoutineScheduler::StopAll(const Object* host) {
    _tasks.ForEachIncludingAdded([&](std::unique_ptr<RoutineTask>& task) {
        if (task->host.object == host) Stop(*task);
    });
}

void RoutineScheduler::StopEverything() {
    _tasks.ForEachIncludingAdded([&](std::unique_ptr<RoutineTask>& task) { Stop(*task); });
}

void RoutineScheduler::Resume(FrameStage stage) {
    _tasks.Walk([&](std::unique_ptr<RoutineTask>& owned) {
        RoutineTask& task = *owned;
        // A task already executing is passed over, since resuming a coroutine that isn't suspended
        // is undefined.
        if (StageOf(task.wait.kind) != stage || task.executing > 0) return;
        // Asked before Ready, so a wait condition isn't called for a host that is gone. A failed
        // check ends the routine for good; it doesn't pause it.
        if (!HostAlive(task)) {
            Stop(task);
            return;
        }
        if (!Ready(task)) return;
        Run(task);
        if (task.root._handle.done() || task.stopRequested) _tasks.Remove(&task);
    });
}

void RoutineScheduler::Run(RoutineTask& task) {
    ++task.executing;
    // The old wait points into an awaiter that goes away once the coroutine continues, so it is
    // cleared first; the next co_await fills it again.
    task.wait = {};
    task.leaf.resume();
    --task.executing;
    // Errors of nested routines are rethrown in the caller, so only one that nobody caught ends up
    // in the root. The host may have been destroyed during the run, hence the token check before
    // it is used as context.
    if (task.root._handle.done() && task.root._handle.promise().error)
        LogException(task.root._handle.promise().error,
                     task.hostToken && task.hostToken->object ? task.host.object : nullptr);
}

bool RoutineScheduler::HostAlive(const RoutineTask& task) const {
    if (task.hostToken && !task.hostToken->object) return false;
    return !task.host.alive || task.host.alive();
}

bool RoutineScheduler::Ready(const RoutineTask& task) const {
    const auto& wait = task.wait;
    // Keeps a wait from ending in the frame it began: a NextFrame wait issued by an Update in
    // frame 7 is still refused at that frame's Routines stage and ends in frame 8.
    const bool laterFrame = _clock.frameCount() > wait.issuedFrame;
    switch (wait.kind) {
    case WaitKind::None:
        return false;
    case WaitKind::FixedStep:
    case WaitKind::EndOfFrame:
        // Resume has already matched the stage, so an EndOfFrame wait can end in the same frame it
        // was issued.
        return true;
    case WaitKind::NextFrame:
        return laterFrame;
    case WaitKind::Seconds:
        return laterFrame && _clock.frameTime() + kTimeTolerance >= wait.until;
    case WaitKind::RealtimeSeconds:
        return laterFrame && _clock.unscaledTime() + kTimeTolerance >= wait.until;
    case WaitKind::Until:
        return laterFrame && (*wait.condition)();
    case WaitKind::While:
        return laterFrame && !(*wait.condition)();
    case WaitKind::Operation:
        return laterFrame && wait.operation->isDone();
    case WaitKind::Routine:
        return laterFrame && !wait.routine->running;
    }
    return false;
}

} // namespace engine
