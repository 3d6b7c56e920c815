#include "korvane/Tweening/EngineBase.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "korvane/Tweening/Tween.h"
#include "korvane/Tweening/TweeningUtil.h"

#include <algorithm>
#include <fmt/format.h>

namespace korvane::Tweening {

namespace {
// Inlined by force: GCC judges a function that only prefetches to have no effect and drops
// calls to it.
[[gnu::always_inline]] inline void FetchAhead(const std::vector<int>& usedIndexes, const std::vector<ITween*>& tweens,
                                              std::size_t position, int removed) {
    // A step is bound by memory once the tweens outgrow the caches: fetch the tween a few places
    // ahead, and the module of one whose object should have arrived by now.
    constexpr std::size_t kObjectAhead = 16, kModuleAhead = 8;
    if (position >= kObjectAhead) {
        const int slot = usedIndexes[position - kObjectAhead];
        if (slot != removed) __builtin_prefetch(tweens[static_cast<std::size_t>(slot)]);
    }
    if (position >= kModuleAhead) {
        const int slot = usedIndexes[position - kModuleAhead];
        if (slot != removed) {
            const ITween* tween = tweens[static_cast<std::size_t>(slot)];
            if (tween->IsTween())
                if (const ITweenModule* module = static_cast<const Tween*>(tween)->FirstModule())
                    __builtin_prefetch(module);
        }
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
        TweeningUtil::Log(fmt::format("Tweening engine \"{0}\" exceeded its capacity!", UpdateTypeName(updateType())),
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

    // Tweens pushed by callbacks land behind the start and wait for the next step.
    for (std::size_t position = usedIndexes.size(); position-- > 0;) {
        FetchAhead(usedIndexes, tweens, position, kRemoved);
        const int slot = usedIndexes[position];
        if (slot == kRemoved) continue;
        ITween& tween = *tweens[static_cast<std::size_t>(slot)];
        bool finished;
        if (tween.Stopped() || !tween.Pushed()) [[unlikely]] {
            finished = true;
        } else if (tween.Paused()) [[unlikely]] {
            continue;
        } else {
            try {
                // The common case without a virtual call; a quick step never completes a tween.
                if (tween.IsTween() && static_cast<Tween&>(tween).TryQuickStep(scaledDelta, unscaledDelta)) [[likely]]
                    continue;
                tween.Update(scaledDelta, unscaledDelta);
                finished = tween.IsCompleted();
            } catch (const std::exception& error) {
                // One faulty tween must not starve the older ones: it leaves, the walk goes on.
                engine::Log::Exception(error, this);
                finished = true;
            }
        }
        if (finished) RemoveTween(position);
    }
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

void EngineBase::Step() { UpdateTweens(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }

void EngineBase::ReleaseAll() {
    // The run ends: give every held tween back to its pool so that no handle outlives it.
    for (int slot : usedIndexes)
        if (slot != kRemoved) tweens[static_cast<std::size_t>(slot)]->Dispose();
    usedIndexes.clear();
    std::fill(tweens.begin(), tweens.end(), nullptr);
    _holes = 0;
}

} // namespace korvane::Tweening
