#pragma once
// What a routine can wait for: `co_await engine::NextFrame{}` and so on. Also a wait chosen at run
// time (WaitInstruction), for code that takes "any wait the frame loop supports" as an argument.
// A routine also awaits another Routine (runs it nested), a RoutineHandle (waits for that routine
// to end) and a std::shared_ptr<AsyncOperation>.
#include "engine/loop/AsyncOperation.h"
#include "engine/loop/RoutineHandle.h"

#include <functional>
#include <memory>
#include <type_traits>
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
// Trap: GCC 12 destroys a closure (and a brace-initialised aggregate) that is created inside a
// co_await expression twice. A condition written in place may therefore capture only pointers and
// other trivially destructible values; one that owns state (a shared_ptr, a string) must be a
// named variable declared before the co_await. The constructors enforce this, which is also why
// the two waits are not aggregates.
namespace detail {
template <class F> constexpr bool SafeInCoAwait =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
} // namespace detail

// Checked when awaited and then once a frame: resumes when the condition is true.
struct WaitUntil {
    WaitUntil() = default;
    template <class F>
    requires std::is_invocable_r_v<bool, F&> WaitUntil(F&& check)
        : condition(std::forward<F>(check)) {
        static_assert(detail::SafeInCoAwait<F>,
                      "a condition that owns state must be a named variable (see Waits.h)");
    }
    std::function<bool()> condition;
};
// Checked when awaited and then once a frame: resumes when the condition is false.
struct WaitWhile {
    WaitWhile() = default;
    template <class F>
    requires std::is_invocable_r_v<bool, F&> WaitWhile(F&& check)
        : condition(std::forward<F>(check)) {
        static_assert(detail::SafeInCoAwait<F>,
                      "a condition that owns state must be a named variable (see Waits.h)");
    }
    std::function<bool()> condition;
};

using WaitInstruction =
    std::variant<NextFrame, EndOfFrame, FixedStep, Seconds, RealtimeSeconds, WaitUntil, WaitWhile,
                 std::shared_ptr<AsyncOperation>, RoutineHandle>;

} // namespace engine
