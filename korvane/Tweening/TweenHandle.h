#pragma once
// The handle of a Tween: it owns a new tween until Push, then refers to it weakly. The building
// operations return the same handle for chaining; they throw NullReferenceException once the
// tween is gone.
#include "korvane/Tweening/EaseAggregator.h"
#include "korvane/Tweening/ITweenHandle.h"
#include "korvane/Tweening/ITweenModule.h"
#include "korvane/Tweening/LoopType.h"

#include <functional>
#include <type_traits>

namespace korvane::Tweening {

class Tween;

template <class T> inline constexpr bool IsDelegate = false;
template <class S> inline constexpr bool IsDelegate<engine::Delegate<S>> = true;

class TweenHandle final : public TweenHandleBase<Tween> {
public:
    TweenHandle() = default;
    // A handle with no tween; it is never alive.
    static TweenHandle Empty() { return TweenHandle(); }

    TweenHandle& AddModule(ModulePtr module);
    TweenHandle& SetEase(const EaseAggregator& ease);
    TweenHandle& SetEase(TweenDelegates::Ease ease);
    TweenHandle& SetEase(Easing::EaseFunction ease);
    TweenHandle& SetLoopType(LoopType loopType);
    TweenHandle& SetIgnoreTimescale(bool ignoreTimescale);
    // Taken as it is: a negative count is not turned into an endless loop here.
    TweenHandle& SetMaxLoopCount(int count);
    TweenHandle& AddOnStart(TweenDelegates::StartCallback startCallback);
    TweenHandle& AddOnStart(TweenDelegates::EmptyStartCallback startCallback);
    TweenHandle& AddOnUpdate(TweenDelegates::UpdateCallback updateCallback);
    TweenHandle& AddOnUpdate(TweenDelegates::EmptyUpdateCallback updateCallback);
    TweenHandle& AddOnUpdate(TweenDelegates::ProgressUpdateCallback updateCallback);
    TweenHandle& AddOnUpdate(TweenDelegates::RawProgressUpdateCallback updateCallback);
    TweenHandle& AddOnUpdate(TweenDelegates::CastedUpdateCallback updateCallback);
    TweenHandle&
    AddOnPauseChanged(TweenDelegates::PauseStateChangedCallback pauseStateChangedCallback);
    TweenHandle& AddOnNewLoop(TweenDelegates::NewLoopCallback newLoopCallback);
    TweenHandle& AddOnComplete(TweenDelegates::CompleteCallback completeCallback);
    TweenHandle& AddOnComplete(TweenDelegates::CastedCompleteCallback completeCallback);
    TweenHandle& AddOnComplete(std::function<void()> completeCallback);

    // Lambdas pick the form their parameters match; the ITween& form wins over the Tween& one.
    template <class F>
    requires(!IsDelegate<std::decay_t<F>>) TweenHandle& AddOnStart(F&& callback) {
        if constexpr (std::is_invocable_v<F&, ITween&>)
            return AddOnStart(TweenDelegates::StartCallback(std::forward<F>(callback)));
        else
            return AddOnStart(TweenDelegates::EmptyStartCallback(std::forward<F>(callback)));
    }
    template <class F>
    requires(!IsDelegate<std::decay_t<F>>) TweenHandle& AddOnUpdate(F&& callback) {
        if constexpr (std::is_invocable_v<F&, ITween&>)
            return AddOnUpdate(TweenDelegates::UpdateCallback(std::forward<F>(callback)));
        else if constexpr (std::is_invocable_v<F&, Tween&>)
            return AddOnUpdate(TweenDelegates::CastedUpdateCallback(std::forward<F>(callback)));
        else if constexpr (std::is_invocable_v<F&, float, float>)
            return AddOnUpdate(
                TweenDelegates::RawProgressUpdateCallback(std::forward<F>(callback)));
        else if constexpr (std::is_invocable_v<F&, float>)
            return AddOnUpdate(TweenDelegates::ProgressUpdateCallback(std::forward<F>(callback)));
        else
            return AddOnUpdate(TweenDelegates::EmptyUpdateCallback(std::forward<F>(callback)));
    }
    template <class F>
    requires(!IsDelegate<std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, std::function<void()>>)
        TweenHandle& AddOnComplete(F&& callback) {
        if constexpr (std::is_invocable_v<F&, ITween&>)
            return AddOnComplete(TweenDelegates::CompleteCallback(std::forward<F>(callback)));
        else if constexpr (std::is_invocable_v<F&, Tween&>)
            return AddOnComplete(TweenDelegates::CastedCompleteCallback(std::forward<F>(callback)));
        else
            return AddOnComplete(std::function<void()>(std::forward<F>(callback)));
    }

private:
    friend class Tween;
    explicit TweenHandle(Tween& tween) : TweenHandleBase<Tween>(tween) {}
};

} // namespace korvane::Tweening

#include "korvane/Tweening/Tween.h"
