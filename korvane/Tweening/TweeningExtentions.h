#pragma once
// For code that builds a runner's tween by hand: ends the previous one (completing it, or
// stopping it without callbacks), then builds the new one, optionally pushing or completing it.
#include "korvane/Tweening/UpdateType.h"

namespace korvane::Tweening {

struct TweeningExtentions {
    // Runner is a TweenRunner or a TweenSequenceRunner, Handle the handle type it builds.
    template <class Runner, class Handle>
    static void ConstructTween(Runner& runnerBase, Handle& handle, bool completePrevious = true) {
        if (completePrevious)
            handle.CompleteIfAlive();
        else
            handle.StopIfAlive(false);
        handle = runnerBase.ConstructTween();
    }
    template <class Runner, class Handle> static void
    ConstructTweenAndPush(Runner& runnerBase, Handle& handle, bool completePrevious = true) {
        ConstructTween(runnerBase, handle, completePrevious);
        handle.Push(UpdateType::Frame);
    }
    template <class Runner, class Handle> static void
    ConstructTweenAndComplete(Runner& runnerBase, Handle& handle, bool completePrevious = true) {
        ConstructTweenAndPush(runnerBase, handle, completePrevious);
        handle.CompleteIfAlive();
    }
};

} // namespace korvane::Tweening
