#pragma once
// A scope that builds a tween and pushes it when the scope ends:
//
//   { TweenHandle handle; TweenConstructor scope(0.5f, UpdateType::Frame, handle);
//     handle.AddModule(...).AddOnComplete(...); }   // pushed here
#include "korvane/Tweening/Tween.h"

namespace korvane::Tweening {

class TweenConstructor {
public:
    TweenConstructor(const BaseTweenData& data, UpdateType typeUpdate, TweenHandle& handle);
    TweenConstructor(float duration, UpdateType typeUpdate, TweenHandle& handle);
    TweenConstructor(float duration, float delay, UpdateType typeUpdate, TweenHandle& handle);
    TweenConstructor(TweenHandle existing, UpdateType typeUpdate, TweenHandle& handle);
    TweenConstructor(const TweenConstructor&) = delete;
    TweenConstructor& operator=(const TweenConstructor&) = delete;
    // Pushes, unless Dispose did already. An error while pushing is logged: a destructor must
    // not throw.
    ~TweenConstructor();

    // Pushes the handle with the stored update type; later calls do nothing.
    void Dispose();

private:
    TweenHandle _tweenHandle;
    UpdateType _typeUpdate;
    bool _disposed = false;
};

} // namespace korvane::Tweening
