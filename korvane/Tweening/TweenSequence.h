#pragma once
// Tweens run one after another or all together as one ITween that is pushed like a single
// tween. The sequence owns and steps its tweens; they are never pushed on their own. Sequences
// are pooled like tweens (TweenPool<TweenSequence>).
#include "korvane/Tweening/ITween.h"
#include "korvane/Tweening/SequenceMode.h"
#include "korvane/Tweening/Tween.h"
#include "korvane/Tweening/TweenSequenceHandle.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace korvane::Tweening {

class TweenSequence final : public ITween {
public:
    // The sequence takes each handle's tween in order; the handles keep their references.
    static TweenSequenceHandle Create(std::span<TweenHandle> tweens,
                                      SequenceMode mode = SEQUENCE_MODE);
    static TweenSequenceHandle Create(SequenceMode mode, std::initializer_list<TweenHandle> tweens);
    static TweenSequenceHandle Create(SequenceMode mode = SEQUENCE_MODE);

    TweenEvent<void(ITween&, bool)>& PauseChanged() { return Callbacks().PauseChanged; }

    SequenceMode Mode() const { return _mode; }
    int Count() const { return static_cast<int>(_tweens.size()); }
    // -1 until pushed.
    int CurrentTweenIndex() const { return _currentTweenIndex; }
    // The tween with the greatest MaxDuration, the earliest among equals; -1 while empty.
    int LongestTweenIndex() const { return _longestTweenIndex; }

    // Refused with a logged error after Push, or for a tween that is pushed or in a sequence.
    void Append(TweenHandle& handle);

    bool IsCompleted() const override;
    void Update(float scaledDelta, float unscaledDelta) override;
    void SetPause(bool isPaused) override;
    void Stop(bool invokeCallbacks = false) override;
    void ResetValues() override;
    // Completes every tween in order, then stops the sequence raising its Completed (once: a
    // stopped sequence raises nothing).
    void Complete() override;
    // Throws InvalidOperationException when pushed before or when empty.
    void Push(UpdateType updateType = UpdateType::Frame) override;
    void Dispose() override;

    // Pool use only; use Create.
    TweenSequence() = default;
    void ResetForReuse();

private:
    // Takes the tween into the sequence; false (with a logged error) when it cannot be taken.
    bool Take(Tween& tween);

    SequenceMode _mode = SEQUENCE_MODE;
    std::vector<Tween*> _tweens;
    int _currentTweenIndex = -1;
    int _longestTweenIndex = -1;
    bool _disposed = false;
};

} // namespace korvane::Tweening
