/*
 * Chainable calls that pass tweens and callbacks on to the sequence behind the handle.
 */
#include "korvane/Tweening/TweenSequenceHandle.h"

namespace korvane::Tweening {

TweenSequenceHandle& TweenSequenceHandle::Append(TweenHandle& tweenReference) {
    // A refused tween is logged by the sequence and the chain goes on.
    Target().Append(tweenReference);
    return *this;
}

TweenSequenceHandle&
TweenSequenceHandle::AddOnUpdate(TweenDelegates::UpdateCallback updateCallback) {
    Target().Updated().Add(std::move(updateCallback));
    return *this;
}

TweenSequenceHandle& TweenSequenceHandle::AddOnUpdate(std::function<void()> updateCallback) {
    // The event passes the tween, so a small wrapper drops it for callbacks without parameters;
    // the wrapper in AddOnComplete does the same.
    Target().Updated().Add([callback = std::move(updateCallback)](ITween&) { callback(); });
    return *this;
}

TweenSequenceHandle&
TweenSequenceHandle::AddOnComplete(TweenDelegates::CompleteCallback completeCallback) {
    Target().Completed().Add(std::move(completeCallback));
    return *this;
}

TweenSequenceHandle& TweenSequenceHandle::AddOnComplete(std::function<void()> completeCallback) {
    Target().Completed().Add([callback = std::move(completeCallback)](ITween&) { callback(); });
    return *this;
}

} // namespace korvane::Tweening
