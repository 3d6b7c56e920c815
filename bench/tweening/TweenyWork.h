#pragma once
// Tweeny's side of the benchmarks: the same mix on the same targets, written as a user of tweeny
// would: one tweeny tween per value kind (a float, a position, a colour), a delay as a first
// segment that holds the start value, loops by seeking back or turning round at the end, and
// the callbacks as std::function called by the loop that steps them.
#include "bench/tweening/MixTargets.h"
#include "bench/tweening/TweenMix.h"

#include <tweeny/tweeny.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace bench::tweening {

class TweenyWork {
public:
    TweenyWork(MixTargets& targets, std::size_t count);

    // Starts the mix's tween at that index.
    void Start(std::size_t index, const MixEntry& entry);
    // One step of every running tween, dtMs milliseconds.
    void Step(int dtMs);
    // Starts a new tween of the mix at every index whose tween has ended.
    int Refill(MixRandom& random);
    // The same frames as KorvaneWork::Shuffle: short random lifetimes, so that the heap blocks
    // of the tweens are spread as a long level leaves them.
    void Shuffle(int frames = 600);

private:
    struct Running {
        std::optional<tweeny::tween<float>> value;
        std::optional<tweeny::tween<float, float, float>> position;
        std::optional<tweeny::tween<float, float, float, float>> color;
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
        MixEntry mix;
        float delayShare = 0; // the delay's part of the whole progress
        int cycle = 1;
        bool backward = false;
        bool running = false;
    };

    void StepOne(std::size_t index, Running& tween, int dtMs);
    float LeadProgress(const Running& tween) const;
    void Seek(Running& tween, float progress);
    void Turn(Running& tween, bool backward);

    MixTargets& _targets;
    std::vector<Running> _tweens;
};

} // namespace bench::tweening
