#pragma once
// An engine that owns pushed tweens and steps them at one moment of the frame loop.
#include "korvane/Tweening/ITween.h"
#include "korvane/Tweening/UpdateType.h"

namespace korvane::Tweening {

class ITweenEngine {
public:
    virtual ~ITweenEngine() = default;
    virtual UpdateType updateType() const = 0;
    // Tweens held now.
    virtual int RunningCount() const = 0;
    // Tweens the engine can hold.
    virtual int MaxCount() const = 0;
    virtual void Init(int capacity) = 0;
    // Called by Tween and TweenSequence only. Steps the tween once with zero time; a full engine
    // logs the capacity error and releases the tween instead.
    virtual void Push(ITween& tween) = 0;
    // Stops every held tween; they leave at the engine's next step.
    virtual void StopAll(bool invokeCallbacks) = 0;
};

} // namespace korvane::Tweening
