#pragma once
// Our side of the benchmarks: one run whose per-frame engine holds up to kMaxTweens, the mix's
// targets, and the tween of each index. Made once for the binary (a run is a singleton); every
// benchmark starts with Shuffle, so that what ran before it does not change its figure.
#include "bench/tweening/MixTargets.h"
#include "bench/tweening/TweenMix.h"
#include "engine/loop/Runtime.h"
#include "korvane/Tweening/EngineBase.h"
#include "korvane/Tweening/TweenHandle.h"
#include "korvane/Tweening/TweeningProjectSettings.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace bench::tweening {

inline constexpr int kMaxTweens = 512000;

class KorvaneWork {
public:
    static KorvaneWork& Shared();

    korvane::Tweening::EngineBase& Frame();
    // Pushes the mix's tween for that index (its targets), replacing nothing.
    void Push(std::size_t index, const MixEntry& entry);
    // Pushes a new tween of the mix at every index below `count` whose tween has ended.
    int Refill(std::size_t count, MixRandom& random);
    // 600 frames (by default) of tweens of the mix with random lifetimes of 1 to 120 frames,
    // created and stopped at random, with up to `peak` alive: afterwards the free lists of the
    // tween, module and callback pools are in the order a long level leaves them. Ends with
    // nothing running.
    void Shuffle(std::size_t peak, int frames = 600);
    // Stops every running tween and lets the engine release them.
    void ReleaseAll();

    MixTargets targets{kMaxTweens};

private:
    KorvaneWork();
    korvane::Tweening::TweenHandle Build(std::size_t index, const MixEntry& entry);

    std::unique_ptr<engine::Runtime> _runtime;
    std::unique_ptr<korvane::Tweening::TweeningProjectSettings> _settings;
    std::vector<korvane::Tweening::TweenHandle> _handles;
};

} // namespace bench::tweening
