#pragma once
// Anything an engine steps: a Tween or a TweenSequence. Tweens live in pools (TweenPool) and are
// reached by handles that carry the pool generation, so a handle can tell when its tween was
// released (see Handle).
#include "korvane/Tweening/TweenCallbacks.h"
#include "korvane/Tweening/UpdateType.h"

#include <cstdint>
#include <utility>

namespace korvane::Tweening {

template <class T> class Handle;
template <class T> class TweenPool;

class ITween {
public:
    virtual ~ITween() = default;
    ITween(const ITween&) = delete;
    ITween& operator=(const ITween&) = delete;

    // The callback lists; the first use takes a block from the callbacks pool.
    TweenEvent<void(ITween&)>& Started() { return Callbacks().Started; }
    TweenEvent<void(ITween&)>& Completed() { return Callbacks().Completed; }
    TweenEvent<void(ITween&)>& Updated() { return Callbacks().Updated; }
    // Raises Completed; a sequence uses it to complete the tweens it stops.
    void InvokeCompleted() { Raise(&TweenCallbacks::Completed); }

    bool Pushed() const { return _pushed; }
    bool Stopped() const { return _stopped; }
    bool Paused() const { return _paused; }
    virtual bool IsCompleted() const = 0;

    virtual void Update(float scaledDelta, float unscaledDelta) = 0;
    virtual void SetPause(bool isPaused) = 0;
    virtual void Stop(bool invokeCallbacks = false) = 0;
    virtual void ResetValues() = 0;
    virtual void Complete() = 0;
    virtual void Push(UpdateType updateType = UpdateType::Frame) = 0;
    // Releases the modules (or contained tweens) and returns the object to its pool; every
    // handle to it is dead afterwards. Engines and sequences call it when they let go.
    virtual void Dispose() = 0;

    // For a sequence that contains the tween and a timer that runs it.
    void SetPushed(bool pushed) { _pushed = pushed; }
    void SetStopped(bool stopped) { _stopped = stopped; }
    // Set for a Tween, so that an engine can step the common case without a virtual call.
    bool IsTween() const { return _isTween; }

    // Whether an engine or a sequence owns the object (then the last handle no longer ends it).
    bool Owned() const { return _ownedByEngine; }
    void TakeOwnership() { _ownedByEngine = true; }

protected:
    ITween() = default;
    explicit ITween(bool isTween) : _isTween(isTween) {}

    TweenCallbacks& Callbacks() {
        if (!_callbacks) _callbacks = &TweenCallbacks::Acquire();
        return *_callbacks;
    }
    template <class... Args> void Raise(TweenEvent<void(ITween&, Args...)> TweenCallbacks::*event, Args... args) {
        if (_callbacks) (_callbacks->*event).Invoke(*this, args...);
    }
    void ReleaseCallbacks() {
        if (_callbacks) TweenCallbacks::Release(*std::exchange(_callbacks, nullptr));
    }
    // Back to the state of a fresh object, for the next user of a pooled one.
    void ResetSlot() {
        ReleaseCallbacks();
        _pushed = _stopped = _paused = false;
        _strongReferences = 0;
        _ownedByEngine = false;
    }

    // Laid out (with the fields a Tween adds) so that a step of a tween without callbacks reads
    // a single cache line: 29 bytes here, the rest of the line for the tween.
    TweenCallbacks* _callbacks = nullptr;

private:
    template <class T> friend class Handle;
    template <class T> friend class TweenPool;

    std::uint32_t _generation = 0;
    int _strongReferences = 0;

protected:
    bool _pushed = false;
    bool _stopped = false;
    bool _paused = false;
    // Set when an engine or a sequence took ownership: the last handle no longer ends it.
    bool _ownedByEngine = false;

private:
    bool _isTween = false;
};

} // namespace korvane::Tweening
