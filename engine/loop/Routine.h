#pragma once
// A routine: a function that suspends itself with co_await (see Waits.h) and is resumed by the
// frame loop. Declare it as returning engine::Routine and hand it to a scheduler to run
// (Component::StartCoroutine, RoutineScheduler::Start): it runs at once up to its first wait, so
// a routine without waits has finished when the start call returns. Awaiting another Routine runs
// it nested, at once, and resumes the caller when it ends; its exceptions reach the caller.
// A Routine that is never started is destroyed without running.
// Trap: a lambda coroutine keeps its captures in the lambda object, not in the routine, so that
// object must outlive the routine; member functions and by-value parameters are safe.
#include "engine/loop/Waits.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class RoutineScheduler;

namespace detail {
struct RoutineTask;
struct ChildAwaiter;
// Whether the wait is over before it starts (a condition already met, an operation already done).
bool ReadyAtOnce(const WaitInstruction& wait);
// Records that `leaf`, a coroutine of the task, now waits for `wait`.
void SuspendTask(RoutineTask* task, std::coroutine_handle<> leaf, const WaitInstruction& wait);
} // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsEmpty() const { return !_handle; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }

    friend struct detail::ChildAwaiter;
    Handle _handle;
};

namespace detail {
struct WaitAwaiter {
    WaitInstruction wait;
    bool await_ready() const { return ReadyAtOnce(wait); }
    template <class Promise> void await_suspend(std::coroutine_handle<Promise> leaf) {
        SuspendTask(leaf.promise().task, leaf, wait);
    }
    void await_resume() const noexcept {}
};

// Runs the child at once (symmetric transfer); the child's final suspend resumes the parent.
struct ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept;
    std::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept;
    void await_resume() const;
};
} // namespace detail

struct Routine::promise_type {
    detail::RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation; // the awaiting routine, when nested
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle self) noexcept {
                auto next = self.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        return Final{};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    template <class W>
    requires std::constructible_from<WaitInstruction, W&&> detail::WaitAwaiter
    await_transform(W&& wait) {
        return detail::WaitAwaiter{WaitInstruction(std::forward<W>(wait))};
    }
    detail::ChildAwaiter await_transform(Routine&& child) {
        return detail::ChildAwaiter{std::move(child)};
    }
};

inline bool detail::ChildAwaiter::await_ready() const noexcept {
    return !child._handle || child._handle.done();
}
inline std::coroutine_handle<>
detail::ChildAwaiter::await_suspend(Routine::Handle parent) noexcept {
    auto& promise = child._handle.promise();
    promise.task = parent.promise().task;
    promise.continuation = parent;
    return child._handle;
}
inline void detail::ChildAwaiter::await_resume() const {
    if (child._handle && child._handle.promise().error)
        std::rethrow_exception(child._handle.promise().error);
}

} // namespace engine
