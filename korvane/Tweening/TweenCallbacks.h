#pragma once
// The callback lists of one tween or sequence, kept apart from it: most tweens have none, and a
// step then reads one pointer instead of five lists. Blocks are pooled; a released block keeps
// its storage for the next tween.
#include "korvane/Tweening/TweenEvent.h"

namespace korvane::Tweening {

class ITween;

struct TweenCallbacks {
    TweenEvent<void(ITween&)> Started;
    TweenEvent<void(ITween&)> Completed;
    TweenEvent<void(ITween&)> Updated;
    TweenEvent<void(ITween&, bool)> PauseChanged;
    TweenEvent<void(ITween&)> NewLoopStarted;

    // A cleared block from the shared pool; the pool owns every block for the whole program.
    static TweenCallbacks& Acquire();
    // Clears the lists and hands the block back.
    static void Release(TweenCallbacks& callbacks);
};

} // namespace korvane::Tweening
