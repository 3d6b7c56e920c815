#pragma once
// A slot engine: a fixed number of slots, a stack of free slot indices (the most recently freed
// is reused first) and the used indices in the order they were filled. A step walks the used
// indices newest first; a finished tween is released and its slot freed at once. The three
// concrete engines differ only in when they step and with which deltas.
#include "korvane/Tweening/TweenEngineComponent.h"

#include <vector>

namespace korvane::Tweening {

class EngineBase : public TweenEngineComponent {
public:
    int RunningCount() const override { return static_cast<int>(usedIndexes.size()) - _holes; }
    int MaxCount() const override { return capacity; }
    void Init(int capacity) override;
    void Push(ITween& tween) override;
    void StopAll(bool invokeCallbacks) override;

    // One step of every held tween.
    void UpdateTweens(float scaledDelta, float unscaledDelta);

    // The slot a tween occupies, or -1 (for tests and the inspector).
    int SlotOf(const ITween& tween) const;

    int capacity = 0;
    std::vector<ITween*> tweens;
    std::vector<int> freeIndexes;
    // Entries removed during a walk are marked kRemoved and closed up when the walk ends, so
    // the walk never loses its place and the others keep their order.
    std::vector<int> usedIndexes;

    // Steps with the frame loop's deltas of the moment (the fixed step inside a fixed step).
    void Step() override;

protected:
    void ReleaseAll() override;

private:
    static constexpr int kRemoved = -1;

    // Steps or removes the tween at that position of usedIndexes; inline in the walk.
    [[gnu::always_inline]] inline void StepAt(std::size_t position, float scaledDelta,
                                              float unscaledDelta);
    void RemoveTween(std::size_t position);
    void CloseHoles();

    int _holes = 0;
    int _walking = 0;
};

} // namespace korvane::Tweening
