/*
 * Three of the constructors create a tween and delegate to the fourth, which keeps one handle for
 * the push and copies it to the caller's. The caller configures the tween through that copy until
 * Dispose, called directly or by the destructor, pushes it.
 */
#include "korvane/Tweening/TweenConstructor.h"

#include "engine/core/ExceptionLog.h"

namespace korvane::Tweening {

TweenConstructor::TweenConstructor(const BaseTweenData& data, UpdateType typeUpdate,
                                   TweenHandle& handle)
    : TweenConstructor(Tween::Create(data), typeUpdate, handle) {}

TweenConstructor::TweenConstructor(float duration, UpdateType typeUpdate, TweenHandle& handle)
    : TweenConstructor(Tween::Create(duration), typeUpdate, handle) {}

TweenConstructor::TweenConstructor(float duration, float delay, UpdateType typeUpdate,
                                   TweenHandle& handle)
    : TweenConstructor(Tween::Create(duration, delay), typeUpdate, handle) {}

TweenConstructor::TweenConstructor(TweenHandle existing, UpdateType typeUpdate, TweenHandle& handle)
    : _tweenHandle(std::move(existing)), _typeUpdate(typeUpdate) {
    // Copied from the member, because `existing` has been moved from by now.
    handle = _tweenHandle;
}

TweenConstructor::~TweenConstructor() {
    try {
        Dispose();
    } catch (...) {
        engine::LogCurrentException();
    }
}

void TweenConstructor::Dispose() {
    if (_disposed) return;
    // Set before the push, so that a push that throws is not tried again by the destructor.
    _disposed = true;
    _tweenHandle.Push(_typeUpdate);
}

} // namespace korvane::Tweening
