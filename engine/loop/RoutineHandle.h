#pragma once
// Names a started routine: tells whether it still runs, stops it (RoutineScheduler::Stop or
// Component::StopCoroutine), and can be awaited by another routine to wait for its end.
// Copyable; an empty handle names nothing and is never running.
#include <memory>

namespace engine {

namespace detail {
struct RoutineTask;
// Outlives the routine so that handles can still ask about it.
struct RoutineState {
    bool running = true;
    RoutineTask* task = nullptr;
};
} // namespace detail

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state)
        : _state(std::move(state)) {}

    bool IsRunning() const { return _state && _state->running; }
    bool IsEmpty() const { return !_state; }
    explicit operator bool() const { return IsRunning(); }

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return a._state == b._state;
    }

    const std::shared_ptr<detail::RoutineState>& State() const { return _state; }

private:
    std::shared_ptr<detail::RoutineState> _state;
};

} // namespace engine
