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
    // They are kept in the tween's callback lists as they are (no Delegate around them), so a
    // capture of up to TweenEvent::kInlineBytes takes no heap block.
    template <class F>
    requires(!IsDelegate<std::decay_t<F>>) TweenHandle& AddOnStart(F&& callback) {
        if constexpr (std::is_invocable_v<F&, ITween&>)
            Events().Started().Add(std::forward<F>(callback));
        else
            Events().Started().Add([call = std::forward<F>(callback)](ITween&) mutable { call(); });
        return *this;
    }
    template <class F>
    requires(!IsDelegate<std::decay_t<F>>) TweenHandle& AddOnUpdate(F&& callback) {
        auto& updated = Events().Updated();
        if constexpr (std::is_invocable_v<F&, ITween&>)
            updated.Add(std::forward<F>(callback));
        else if constexpr (std::is_invocable_v<F&, Tween&>)
            updated.Add([call = std::forward<F>(callback)](ITween& tween) mutable {
                call(AsTween(tween));
            });
        else if constexpr (std::is_invocable_v<F&, float, float>)
            updated.Add([call = std::forward<F>(callback)](ITween& tween) mutable {
                call(ProgressOf(tween), RawProgressOf(tween));
            });
        else if constexpr (std::is_invocable_v<F&, float>)
            updated.Add([call = std::forward<F>(callback)](ITween& tween) mutable {
                call(ProgressOf(tween));
            });
        else
            updated.Add([call = std::forward<F>(callback)](ITween&) mutable { call(); });
        return *this;
    }
    template <class F>
    requires(!IsDelegate<std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, std::function<void()>>)
        TweenHandle& AddOnComplete(F&& callback) {
        auto& completed = Events().Completed();
        if constexpr (std::is_invocable_v<F&, ITween&>)
            completed.Add(std::forward<F>(callback));
        else if constexpr (std::is_invocable_v<F&, Tween&>)
            completed.Add([call = std::forward<F>(callback)](ITween& tween) mutable {
                call(AsTween(tween));
            });
        else
            completed.Add([call = std::forward<F>(callback)](ITween&) mutable { call(); });
        return *this;
    }

private:
    friend class Tween;
    explicit TweenHandle(Tween& tween) : TweenHandleBase<Tween>(tween) {}

    // The tween as the owner of its callback lists (Target(), where Tween is complete).
    ITween& Events() const;
    static Tween& AsTween(ITween& tween);
    static float ProgressOf(ITween& tween);
    static float RawProgressOf(ITween& tween);
};

} // namespace korvane::Tweening

#include "korvane/Tweening/Tween.h"
