#include "korvane/Tweening/EngineBase.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "korvane/Tweening/TweeningUtil.h"

#include <algorithm>
#include <fmt/format.h>

namespace korvane::Tweening {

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
        Prefetch(position);
        const int slot = usedIndexes[position];
        if (slot == kRemoved) continue;
        ITween& tween = *tweens[static_cast<std::size_t>(slot)];
        bool finished;
        if (tween.Stopped() || !tween.Pushed()) {
            finished = true;
        } else if (tween.Paused()) {
            continue;
        } else {
            try {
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

void EngineBase::Prefetch(std::size_t position) const {
    // A step is bound by memory once the tweens outgrow the caches: fetch the tween a few places
    // ahead, and the module of one whose object should have arrived by now.
    constexpr std::size_t kObjectAhead = 16, kStepDataAhead = 8;
    if (position >= kObjectAhead) {
        const int slot = usedIndexes[position - kObjectAhead];
        if (slot != kRemoved) __builtin_prefetch(tweens[static_cast<std::size_t>(slot)]);
    }
    if (position >= kStepDataAhead) {
        const int slot = usedIndexes[position - kStepDataAhead];
        if (slot != kRemoved) {
            const auto* data = static_cast<const char*>(tweens[static_cast<std::size_t>(slot)]->StepData());
            if (data) {
                __builtin_prefetch(data);
                __builtin_prefetch(data + 64);
            }
        }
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
