/*
 * Each building call fetches the tween through Target(), changes it and returns the same handle
 * for the next call. Callbacks go into the tween's event lists, which pass an ITween&; forms with
 * other parameters are wrapped in a lambda that adapts the argument when the event fires. The
 * small helpers at the top serve the templates in the header, where Tween is only declared.
 */
#include "korvane/Tweening/TweenHandle.h"

namespace korvane::Tweening {

ITween& TweenHandle::Events() const { return Target(); }
// The downcasts here and in the wrappers below are unchecked. They hold because a TweenHandle's
// target is a Tween, as long as an event is raised with the tween that owns the list.
Tween& TweenHandle::AsTween(ITween& tween) { return static_cast<Tween&>(tween); }
float TweenHandle::ProgressOf(ITween& tween) { return static_cast<Tween&>(tween).Progress(); }
float TweenHandle::RawProgressOf(ITween& tween) { return static_cast<Tween&>(tween).RawProgress(); }

TweenHandle& TweenHandle::AddModule(ModulePtr module) {
    Target().AddModule(std::move(module));
    return *this;
}

TweenHandle& TweenHandle::SetEase(const EaseAggregator& ease) {
    // A null preset means the aggregator has no plain function to offer, and its delegate is used
    // instead.
    if (Easing::EaseFunction preset = ease.PresetFunction())
        Target().SetEase(preset);
    else
        Target().SetEase(ease.func());
    return *this;
}

TweenHandle& TweenHandle::SetEase(TweenDelegates::Ease ease) {
    Target().SetEase(std::move(ease));
    return *this;
}

TweenHandle& TweenHandle::SetEase(Easing::EaseFunction ease) {
    Target().SetEase(ease);
    return *this;
}

TweenHandle& TweenHandle::SetLoopType(LoopType loopType) {
    Target().SetLoopType(loopType);
    return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimescale(bool ignoreTimescale) {
    Target().SetIgnoreTimescale(ignoreTimescale);
    return *this;
}

TweenHandle& TweenHandle::SetMaxLoopCount(int count) {
    Target().SetMaxLoopCount(count);
    return *this;
}

TweenHandle& TweenHandle::AddOnStart(TweenDelegates::StartCallback startCallback) {
    // Added as a Delegate, the callback keeps its key, so the event's Remove finds it when given
    // an equal delegate.
    Target().Started().Add(std::move(startCallback));
    return *this;
}

TweenHandle& TweenHandle::AddOnStart(TweenDelegates::EmptyStartCallback startCallback) {
    // The wrapper is a capturing lambda and gets a fresh key in the list, so Remove with the
    // original delegate does not find it. The same goes for the other wrapped forms below.
    Target().Started().Add([callback = std::move(startCallback)](ITween&) { callback(); });
    return *this;
}

TweenHandle& TweenHandle::AddOnUpdate(TweenDelegates::UpdateCallback updateCallback) {
    Target().Updated().Add(std::move(updateCallback));
    return *this;
}

TweenHandle& TweenHandle::AddOnUpdate(TweenDelegates::EmptyUpdateCallback updateCallback) {
    Target().Updated().Add([callback = std::move(updateCallback)](ITween&) { callback(); });
    return *this;
}

TweenHandle& TweenHandle::AddOnUpdate(TweenDelegates::ProgressUpdateCallback updateCallback) {
    Target().Updated().Add([callback = std::move(updateCallback)](ITween& tween) {
        // Read when the event fires, not when the callback is added, so each update passes the
        // current value.
        callback(static_cast<Tween&>(tween).Progress());
    });
    return *this;
}

TweenHandle& TweenHandle::AddOnUpdate(TweenDelegates::RawProgressUpdateCallback updateCallback) {
    Target().Updated().Add([callback = std::move(updateCallback)](ITween& tween) {
        auto& typed = static_cast<Tween&>(tween);
        // Both parameters are floats, so swapping these two would still compile: Progress comes
        // first, RawProgress second.
        callback(typed.Progress(), typed.RawProgress());
    });
    return *this;
}

TweenHandle& TweenHandle::AddOnUpdate(TweenDelegates::CastedUpdateCallback updateCallback) {
    Target().Updated().Add([callback = std::move(updateCallback)](ITween& tween) {
        callback(static_cast<Tween&>(tween));
    });
    return *this;
}

TweenHandle& TweenHandle::AddOnPauseChanged(
    TweenDelegates::PauseStateChangedCallback pauseStateChangedCallback) {
    Target().PauseChanged().Add(std::move(pauseStateChangedCallback));
    return *this;
}

TweenHandle& TweenHandle::AddOnNewLoop(TweenDelegates::NewLoopCallback newLoopCallback) {
    Target().NewLoopStarted().Add(std::move(newLoopCallback));
    return *this;
}

TweenHandle& TweenHandle::AddOnComplete(TweenDelegates::CompleteCallback completeCallback) {
    Target().Completed().Add(std::move(completeCallback));
    return *this;
}

TweenHandle& TweenHandle::AddOnComplete(TweenDelegates::CastedCompleteCallback completeCallback) {
    Target().Completed().Add([callback = std::move(completeCallback)](ITween& tween) {
        callback(static_cast<Tween&>(tween));
    });
    return *this;
}

// The header's template excludes std::function, so such an argument lands here. An empty one is
// accepted and throws std::bad_function_call only when the tween completes.
TweenHandle& TweenHandle::AddOnComplete(std::function<void()> completeCallback) {
    Target().Completed().Add([callback = std::move(completeCallback)](ITween&) { callback(); });
    return *this;
}

} // namespace korvane::Tweening
