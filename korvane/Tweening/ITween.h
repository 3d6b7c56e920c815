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

    bool Pushed() const { return Has(kPushed); }
    bool Stopped() const { return Has(kStopped); }
    bool Paused() const { return Has(kPaused); }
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
    void SetPushed(bool pushed) { Set(kPushed, pushed); }
    void SetStopped(bool stopped) { Set(kStopped, stopped); }
    // Set for a Tween, so that an engine can step the common case without a virtual call.
    bool IsTween() const { return Has(kIsTween); }

    // Whether an engine or a sequence owns the object (then the last handle no longer ends it).
    bool Owned() const { return Has(kOwned); }
    void TakeOwnership() { Set(kOwned, true); }

    // A pushed, running Tween past its delay, without callbacks and with at most one module:
    // an engine may step it through Tween::QuickStep. One test of the state word.
    bool QuickStepCandidate() const { return (_state & kQuickStepMask) == kQuickStepReady; }

protected:
    // The object's flags share one word so that the quick-step test above is a single compare.
    // Those from kDelayEnded on belong to a Tween; they sit here so that the test sees them and
    // the tween's step fields keep to one cache line.
    enum StateBit : std::uint16_t {
        kPushed = 1 << 0,
        kStopped = 1 << 1,
        kPaused = 1 << 2,
        kOwned = 1 << 3,
        kIsTween = 1 << 4,
        kHasCallbacks = 1 << 5,
        kDelayEnded = 1 << 6,
        kMoreModules = 1 << 7,
        kIgnoreTimescale = 1 << 8,
        kDisposed = 1 << 9,
    };
    static constexpr std::uint16_t kQuickStepMask =
        kPushed | kStopped | kPaused | kIsTween | kHasCallbacks | kDelayEnded | kMoreModules;
    static constexpr std::uint16_t kQuickStepReady = kPushed | kIsTween | kDelayEnded;

    ITween() = default;
    explicit ITween(bool isTween) : _state(isTween ? kIsTween : 0) {}

    bool Has(StateBit bit) const { return (_state & bit) != 0; }
    void Set(StateBit bit, bool on) {
        _state = static_cast<std::uint16_t>(on ? (_state | bit) : (_state & ~bit));
    }

    TweenCallbacks& Callbacks() {
        if (!_callbacks) {
            _callbacks = &TweenCallbacks::Acquire();
            Set(kHasCallbacks, true);
        }
        return *_callbacks;
    }
    template <class... Args>
    void Raise(TweenEvent<void(ITween&, Args...)> TweenCallbacks::*event, Args... args) {
        if (_callbacks) (_callbacks->*event).Invoke(*this, args...);
    }
    void ReleaseCallbacks() {
        if (_callbacks) TweenCallbacks::Release(*std::exchange(_callbacks, nullptr));
        Set(kHasCallbacks, false);
    }
    // Back to the state of a fresh object, for the next user of a pooled one.
    void ResetSlot() {
        ReleaseCallbacks();
        _state &= kIsTween;
        _strongReferences = 0;
    }

    // Laid out (with the fields a Tween adds) so that a step of a tween without callbacks reads
    // a single cache line: 26 bytes here, the rest of the line for the tween.
    TweenCallbacks* _callbacks = nullptr;

private:
    template <class T> friend class Handle;
    template <class T> friend class TweenPool;

    std::uint32_t _generation = 0;
    int _strongReferences = 0;

protected:
    // StateBit flags. kOwned: an engine or a sequence took ownership, so the last handle no
    // longer ends the object.
    std::uint16_t _state = 0;
};

} // namespace korvane::Tweening
