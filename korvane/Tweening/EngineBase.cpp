#include "korvane/Tweening/EngineBase.h"

#include "engine/core/ExceptionLog.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "korvane/Tweening/Tween.h"
#include "korvane/Tweening/TweeningUtil.h"

#include <fmt/format.h>

#include <algorithm>

namespace korvane::Tweening {

namespace {
// A step is bound by memory once the tweens outgrow the caches: the walk fetches the tween a few
// places ahead, then what it points to (its module; for a full step its second line, callbacks
// and other modules), then what those point to, each once the line before should have arrived.
constexpr std::size_t kObjectAhead = 16, kModuleAhead = 8, kTargetsAhead = 4;

// Inlined by force: GCC judges a function that only prefetches to have no effect and drops
// calls to it. Needs position >= kObjectAhead.
[[gnu::always_inline]] inline void FetchAhead(const int* usedIndexes, ITween* const* tweens,
                                              std::size_t position, int removed) {
    if (const int slot = usedIndexes[position - kObjectAhead]; slot != removed)
        __builtin_prefetch(tweens[slot]);
    if (const int slot = usedIndexes[position - kModuleAhead]; slot != removed) {
        const ITween* tween = tweens[slot];
        if (tween->IsTween()) [[likely]] {
            const auto* typed = static_cast<const Tween*>(tween);
            // A tween without a module prefetches address 0, which is harmless.
            __builtin_prefetch(typed->FirstModule());
            if (!tween->QuickStepCandidate()) typed->FetchFullStep();
        }
    }
    if (const int slot = usedIndexes[position - kTargetsAhead]; slot != removed) {
        const ITween* tween = tweens[slot];
        if (tween->IsTween() && !tween->QuickStepCandidate())
            static_cast<const Tween*>(tween)->FetchFullStepTargets();
    }
}
} // namespace

void EngineBase::Init(int slots) {
    capacity = slots;
    tweens.assign(static_cast<std::size_t>(std::max(slots, 0)), nullptr);
    freeIndexes.clear();
    freeIndexes.reserve(tweens.size());
    usedIndexes.clear();
    // Room for the pushes that arrive during a walk before the holes are closed.
    usedIndexes.reserve(tweens.size() * 2);
    for (int i = slots - 1; i >= 0; --i) freeIndexes.push_back(i);
}

void EngineBase::Push(ITween& tween) {
    if (freeIndexes.empty()) {
        TweeningUtil::Log(fmt::format("Tweening engine \"{0}\" exceeded its capacity!",
                                      UpdateTypeName(updateType())),
                          engine::LogType::Error);
        // Nothing will ever step or own the tween: release it now rather than leave it unowned.
        tween.Dispose();
        return;
    }
    const int slot = freeIndexes.back();
    freeIndexes.pop_back();
    usedIndexes.push_back(slot);
    tweens[static_cast<std::size_t>(slot)] = &tween;
    tween.Update(0, 0);
}

void EngineBase::UpdateTweens(float scaledDelta, float unscaledDelta) {
    ++_walking;
    struct End {
        EngineBase& engine;
        ~End() {
            if (--engine._walking == 0) engine.CloseHoles();
        }
    } end{*this};

    // Tweens pushed by callbacks land behind the start and wait for the next step. The far end
    // of the walk has nothing left to fetch ahead; it runs without the bounds tests.
    std::size_t position = usedIndexes.size();
    while (position > kObjectAhead) {
        --position;
        FetchAhead(usedIndexes.data(), tweens.data(), position, kRemoved);
        StepAt(position, scaledDelta, unscaledDelta);
    }
    while (position > 0) StepAt(--position, scaledDelta, unscaledDelta);
}

void EngineBase::StepAt(std::size_t position, float scaledDelta, float unscaledDelta) {
    const int slot = usedIndexes[position];
    if (slot == kRemoved) return;
    ITween& tween = *tweens[static_cast<std::size_t>(slot)];
    bool finished;
    try {
        // The common case without a virtual call, decided by one test; a quick step never
        // completes a tween.
        if (tween.QuickStepCandidate()) [[likely]] {
            if (static_cast<Tween&>(tween).QuickStep(scaledDelta, unscaledDelta)) [[likely]]
                return;
        }
        if (tween.Stopped() || !tween.Pushed()) {
            finished = true;
        } else if (tween.Paused()) {
            return;
        } else {
            tween.Update(scaledDelta, unscaledDelta);
            finished = tween.IsCompleted();
        }
    } catch (...) {
        // One faulty tween must not starve the older ones: it leaves, the walk goes on.
        engine::LogCurrentException(this);
        finished = true;
    }
    if (finished) RemoveTween(position);
}

void EngineBase::RemoveTween(std::size_t position) {
    const int slot = usedIndexes[position];
    ITween* tween = tweens[static_cast<std::size_t>(slot)];
    tweens[static_cast<std::size_t>(slot)] = nullptr;
    freeIndexes.push_back(slot);
    usedIndexes[position] = kRemoved;
    ++_holes;
    tween->Dispose();
}

void EngineBase::CloseHoles() {
    if (_holes == 0) return;
    std::erase(usedIndexes, kRemoved);
    _holes = 0;
}

void EngineBase::StopAll(bool invokeCallbacks) {
    const std::size_t count = usedIndexes.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int slot = usedIndexes[i];
        if (slot != kRemoved) tweens[static_cast<std::size_t>(slot)]->Stop(invokeCallbacks);
    }
}

int EngineBase::SlotOf(const ITween& tween) const {
    for (int slot : usedIndexes)
        if (slot != kRemoved && tweens[static_cast<std::size_t>(slot)] == &tween) return slot;
    return -1;
}

void EngineBase::Step() {
    UpdateTweens(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
}

void EngineBase::ReleaseAll() {
    // The run ends: give every held tween back to its pool so that no handle outlives it.
    for (int slot : usedIndexes)
        if (slot != kRemoved) tweens[static_cast<std::size_t>(slot)]->Dispose();
    usedIndexes.clear();
    std::fill(tweens.begin(), tweens.end(), nullptr);
    _holes = 0;
}

} // namespace korvane::Tweening
