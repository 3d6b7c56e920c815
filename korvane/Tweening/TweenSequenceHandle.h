#pragma once
// The handle of a TweenSequence: owns a new sequence until Push, then refers to it weakly.
#include "korvane/Tweening/ITweenHandle.h"
#include "korvane/Tweening/TweenHandle.h"

#include <functional>

namespace korvane::Tweening {

class TweenSequence;

class TweenSequenceHandle final : public TweenHandleBase<TweenSequence> {
public:
    TweenSequenceHandle() = default;
    // A handle with no sequence; it is never alive.
    static TweenSequenceHandle Empty() { return TweenSequenceHandle(); }

    // The sequence takes over the tween (the handle gives up its ownership).
    TweenSequenceHandle& Append(TweenHandle& tweenReference);
    TweenSequenceHandle& AddOnUpdate(TweenDelegates::UpdateCallback updateCallback);
    TweenSequenceHandle& AddOnUpdate(std::function<void()> updateCallback);
    TweenSequenceHandle& AddOnComplete(TweenDelegates::CompleteCallback completeCallback);
    TweenSequenceHandle& AddOnComplete(std::function<void()> completeCallback);

    template <class F>
    requires(!IsDelegate<std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, std::function<void()>>)
        TweenSequenceHandle& AddOnUpdate(F&& callback) {
        if constexpr (std::is_invocable_v<F&, ITween&>)
            return AddOnUpdate(TweenDelegates::UpdateCallback(std::forward<F>(callback)));
        else
            return AddOnUpdate(std::function<void()>(std::forward<F>(callback)));
    }
    template <class F>
    requires(!IsDelegate<std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, std::function<void()>>)
        TweenSequenceHandle& AddOnComplete(F&& callback) {
        if constexpr (std::is_invocable_v<F&, ITween&>)
            return AddOnComplete(TweenDelegates::CompleteCallback(std::forward<F>(callback)));
        else
            return AddOnComplete(std::function<void()>(std::forward<F>(callback)));
    }

private:
    friend class TweenSequence;
    explicit TweenSequenceHandle(TweenSequence& sequence)
        : TweenHandleBase<TweenSequence>(sequence) {}
};

} // namespace korvane::Tweening

#include "korvane/Tweening/TweenSequence.h"
