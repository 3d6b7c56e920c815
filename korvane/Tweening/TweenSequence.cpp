/*
 * Groups pooled tweens and steps them as one, either in turn or side by side. Take marks each
 * tween as owned and tracks the longest; Push freezes the list and hands the sequence to an
 * engine, whose steps arrive in Update. When the deciding tween stops, Update ends the sequence
 * through Stop, and Dispose returns the tweens and then the sequence to their pools.
 */
#include "korvane/Tweening/TweenSequence.h"

#include "engine/core/Exception.h"
#include "korvane/Tweening/TweenEngines.h"
#include "korvane/Tweening/TweenPool.h"
#include "korvane/Tweening/TweeningUtil.h"

namespace korvane::Tweening {

TweenSequenceHandle TweenSequence::Create(std::span<TweenHandle> tweens, SequenceMode mode) {
    TweenSequence& sequence = TweenPool<TweenSequence>::Instance().Acquire();
    sequence._mode = mode;
    TweenSequenceHandle handle(sequence);
    // Handles without a tween are skipped here, whereas Append throws for them.
    for (TweenHandle& tween : tweens)
        if (Tween* value = tween.GetValue()) sequence.Take(*value);
    return handle;
}

TweenSequenceHandle TweenSequence::Create(SequenceMode mode,
                                          std::initializer_list<TweenHandle> tweens) {
    // Elements of an initializer list are const, so they are copied to get the mutable handles the
    // span needs.
    std::vector<TweenHandle> copies(tweens);
    return Create(std::span<TweenHandle>(copies), mode);
}

TweenSequenceHandle TweenSequence::Create(SequenceMode mode) {
    return Create(std::span<TweenHandle>(), mode);
}

// Acquire runs this on new and reused slots alike, so whatever a previous use left behind must be
// cleared here, including the disposed flag that would block the next Dispose.
void TweenSequence::ResetForReuse() {
    ResetSlot();
    _mode = SEQUENCE_MODE;
    _tweens.clear();
    _currentTweenIndex = -1;
    _longestTweenIndex = -1;
    _disposed = false;
}

bool TweenSequence::Take(Tween& tween) {
    if (tween.Pushed() || tween.Owned()) {
        TweeningUtil::Log("Cannot Append a Tween that is already pushed or in a sequence.",
                          engine::LogType::Error);
        return false;
    }
    // The ownership mark makes a second Take of the same tween fail, so a tween sits in at most
    // one sequence. With durations 2, 5 and 5 the longest index goes 0, 1, 1.
    tween.TakeOwnership();
    _tweens.push_back(&tween);
    const int index = static_cast<int>(_tweens.size()) - 1;
    // Only a strictly longer tween takes over, so the earliest of equals stays the longest.
    if (_longestTweenIndex < 0 ||
        tween.MaxDuration() > _tweens[static_cast<std::size_t>(_longestTweenIndex)]->MaxDuration())
        _longestTweenIndex = index;
    return true;
}

void TweenSequence::Append(TweenHandle& handle) {
    if (Pushed()) {
        TweeningUtil::Log("Cannot Append Tween if TweenSequence already pushed.",
                          engine::LogType::Error);
        return;
    }
    Tween* tween = handle.GetValue();
    if (!tween)
        throw engine::ArgumentException("The tween handle holds no tween.", "tweenReference");
    // The handle gives up its strong reference only once the tween is taken; after a refusal it
    // keeps the tween.
    if (Take(*tween) && handle.strongReferenceExist()) handle.DisposeStrongReference();
}

bool TweenSequence::IsCompleted() const {
    // Also guards the lookups below, since an empty sequence has no last tween and a longest index
    // of -1.
    if (_tweens.empty()) return false;
    const Tween& decisive = _mode == SequenceMode::Parallel
                                ? *_tweens[static_cast<std::size_t>(_longestTweenIndex)]
                                : *_tweens.back();
    return decisive.Tween::IsCompleted();
}

void TweenSequence::Update(float scaledDelta, float unscaledDelta) {
    Raise(&TweenCallbacks::Started);
    bool finished = false;
    // Both branches index without checks, relying on Push having refused an empty list and set the
    // current index to 0.
    if (_mode == SequenceMode::Parallel) {
        for (Tween* tween : _tweens)
            if (!tween->Stopped()) tween->Update(scaledDelta, unscaledDelta);
        // Tweens that are still running when the longest one stops are ended by the Stop below.
        finished = _tweens[static_cast<std::size_t>(_longestTweenIndex)]->Stopped();
    } else {
        Tween& current = *_tweens[static_cast<std::size_t>(_currentTweenIndex)];
        current.Update(scaledDelta, unscaledDelta);
        if (current.Stopped()) {
            // The next tween gets its first step with the next engine step.
            if (_currentTweenIndex < static_cast<int>(_tweens.size()) - 1)
                ++_currentTweenIndex;
            else
                finished = true;
        }
    }
    Raise(&TweenCallbacks::Updated);
    // Stopping waits until Updated has been raised, so the last step reports Updated before
    // Completed.
    if (finished) Stop(true);
}

void TweenSequence::SetPause(bool isPaused) {
    if (Paused() == isPaused) return;
    // Only the sequence's own flag changes; its tweens keep theirs.
    Set(kPaused, isPaused);
    Raise(&TweenCallbacks::PauseChanged, isPaused);
}

void TweenSequence::Stop(bool invokeCallbacks) {
    if (Stopped()) return;
    // Set before any callback runs, so a callback that calls Stop again returns at once. With
    // callbacks on, tweens whose turn never came complete too: stopping three sequential tweens
    // during the first completes all three, then the sequence.
    SetStopped(true);
    for (Tween* tween : _tweens) {
        if (tween->Stopped()) continue;
        tween->SetStopped(true);
        if (invokeCallbacks) tween->InvokeCompleted();
    }
    if (invokeCallbacks) Raise(&TweenCallbacks::Completed);
}

void TweenSequence::ResetValues() {
    for (Tween* tween : _tweens) tween->ResetValues();
}

void TweenSequence::Complete() {
    for (Tween* tween : _tweens) tween->Complete();
    // As a tween's Complete ends in its Completed, the sequence's ends in its own; code waiting
    // for it (a runner) would stall otherwise. Stop raises it only once.
    Stop(true);
}

void TweenSequence::Push(UpdateType updateType) {
    if (Pushed()) throw engine::InvalidOperationException("TweenSequence already pushed.");
    if (_tweens.empty())
        throw engine::InvalidOperationException("TweenSequence cannot start without tweens!");
    // Fetched before any state changes, so an exception here leaves the sequence unpushed.
    ITweenEngine& engine = TweenEngines::GetEngine(updateType);
    _currentTweenIndex = 0;
    for (Tween* tween : _tweens) tween->SetPushed(true);
    TakeOwnership();
    engine.Push(*this);
    SetPushed(true);
}

void TweenSequence::Dispose() {
    if (_disposed) {
        engine::Log::Error("TweenSequence.Dispose() called multiple times");
        return;
    }
    _disposed = true;
    for (Tween* tween : _tweens) tween->Dispose();
    _tweens.clear();
    ReleaseCallbacks();
    // Release must come last: it invalidates the handles and lets the next Acquire reuse this
    // object.
    TweenPool<TweenSequence>::Instance().Release(*this);
}

} // namespace korvane::Tweening
