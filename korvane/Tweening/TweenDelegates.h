/*
 * Names the delegate signatures through which tweens call back. Some take the ITween& that an
 * event passes; the others take nothing, progress values or a Tween&, and TweenHandle wraps those
 * in a lambda that fits the event's list.
 */
#pragma once
// The callback types of tweens, sequences and their handles.
#include "engine/core/Delegate.h"

namespace korvane::Tweening {

// Forward declarations are enough, as the signatures only use references.
class ITween;
class Tween;

struct TweenDelegates {
    using Ease = engine::Delegate<float(float input)>;
    using StartCallback = engine::Delegate<void(ITween& tween)>;
    using EmptyStartCallback = engine::Delegate<void()>;
    using UpdateCallback = engine::Delegate<void(ITween& tween)>;
    using EmptyUpdateCallback = engine::Delegate<void()>;
    using ProgressUpdateCallback = engine::Delegate<void(float progress)>;
    using RawProgressUpdateCallback = engine::Delegate<void(float progress, float rawProgress)>;
    using CastedUpdateCallback = engine::Delegate<void(Tween& tween)>;
    using NewLoopCallback = engine::Delegate<void(ITween& tween)>;
    using CompleteCallback = engine::Delegate<void(ITween& tween)>;
    using CastedCompleteCallback = engine::Delegate<void(Tween& tween)>;
    using PauseStateChangedCallback = engine::Delegate<void(ITween& tween, bool isPaused)>;
};

} // namespace korvane::Tweening
