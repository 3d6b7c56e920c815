// Tweens at the scale of a level, ours against tweeny on the same work in the same binary. Every
// benchmark of ours begins with 600 shuffled frames (KorvaneWork::Shuffle), so its figure does
// not depend on what ran before it; tweeny's heap gets the same treatment. Heap allocations are
// counted by the replaced global allocator of bench/support.
#include "bench/support/HeapAllocations.h"
#include "bench/tweening/KorvaneWork.h"
#include "bench/tweening/TweenyWork.h"
#include "korvane/Tweening/Tween.h"
#include "korvane/Tweening/ValueModule.h"

#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using namespace bench::tweening;
using namespace korvane::Tweening;

constexpr int kLevelTweens = 64000;
// Objects the tweens share: a level's worth (the densest shipped level has about a thousand
// batteries), or one for every tween of the 64,000 (targets then miss the caches as well).
constexpr int kLevelObjects = 4000;
// Frames of the steady state before the measured ones, so that cycles, delays and replacements
// are spread as they are in a running level.
constexpr int kWarmFrames = 120;

// 600 frames before a level-sized step; 120 before the 512,000 one, whose shuffle would
// otherwise take minutes (120 frames already reuse every slot several times).
int ShuffleFrames(std::size_t count) { return count > kLevelTweens ? 120 : 600; }

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

void PerTween(benchmark::State& state, std::int64_t count) {
    state.counters["ns_per_tween"] =
        benchmark::Counter(double(state.iterations()) * double(count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::vector<MixEntry> DrawMixes(std::size_t count) {
    MixRandom random(7);
    std::vector<MixEntry> entries;
    for (std::size_t i = 0; i < count; ++i) entries.push_back(DrawMix(random));
    return entries;
}

// The full cycle of the commonest tween: Create, one ValueModule<float> (setter and getter
// capture a pointer), Push, and the engine releasing it (stopped, then a step).
void BM_Korvane_CreatePushRelease(benchmark::State& state) {
    KorvaneWork& work = KorvaneWork::Shared();
    const auto count = static_cast<std::size_t>(state.range(0));
    work.Shuffle(count);
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = bench::HeapAllocations();
        for (std::size_t i = 0; i < count; ++i) {
            float* value = &work.targets.values[i];
            Tween::Create(1000)
                .AddModule(ValueModule<float>::Get([value] { return *value; },
                                                   [value](float v) { *value = v; }, &Lerp, 1.f))
                .Push(UpdateType::Frame);
        }
        work.ReleaseAll();
        allocations += bench::HeapAllocations() - before;
    }
    PerTween(state, state.range(0));
    state.counters["allocs_per_tween"] =
        double(allocations) / (double(state.iterations()) * double(count));
}

// The same cycle for tweens of the mix (eases, modules, callbacks, delays, loops).
void BM_Korvane_CreatePushRelease_Mix(benchmark::State& state) {
    KorvaneWork& work = KorvaneWork::Shared();
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::vector<MixEntry> mixes = DrawMixes(count);
    work.targets.SetObjects(kLevelObjects);
    work.Shuffle(count);
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = bench::HeapAllocations();
        for (std::size_t i = 0; i < count; ++i) work.Push(i, mixes[i]);
        work.ReleaseAll();
        allocations += bench::HeapAllocations() - before;
    }
    PerTween(state, state.range(0));
    state.counters["allocs_per_tween"] =
        double(allocations) / (double(state.iterations()) * double(count));
}

// A setter capturing 32 bytes (a pointer and a scale, offset and clamp), as a component that
// maps the tweened value before writing it does; counts the allocations of the whole cycle.
void BM_Korvane_LargeSetter(benchmark::State& state) {
    KorvaneWork& work = KorvaneWork::Shared();
    const auto count = static_cast<std::size_t>(state.range(0));
    work.Shuffle(count);
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = bench::HeapAllocations();
        for (std::size_t i = 0; i < count; ++i) {
            float* value = &work.targets.values[i];
            const double scale = 2, offset = 0.5;
            const float clamp = 10;
            Tween::Create(1000)
                .AddModule(ValueModule<float>::Get(
                    [value] { return *value; },
                    [value, scale, offset, clamp](float v) {
                        *value = std::min(clamp, static_cast<float>(v * scale + offset));
                    },
                    &Lerp, 1.f))
                .Push(UpdateType::Frame);
        }
        work.ReleaseAll();
        allocations += bench::HeapAllocations() - before;
    }
    PerTween(state, state.range(0));
    state.counters["allocs_per_tween"] =
        double(allocations) / (double(state.iterations()) * double(count));
}

// One step of `count` running tweens of the mix writing to `objects` objects. The ones that end are
// replaced between the measured steps (outside the timing), so the count holds and completions,
// cycle ends and delays happen in the step as they do in a level.
void BM_Korvane_Step_Mix(benchmark::State& state) {
    KorvaneWork& work = KorvaneWork::Shared();
    const auto count = static_cast<std::size_t>(state.range(0));
    work.targets.SetObjects(static_cast<std::size_t>(state.range(1)));
    work.Shuffle(count, ShuffleFrames(count));
    MixRandom random(11);
    EngineBase& frame = work.Frame();
    work.Refill(count, random);
    for (int i = 0; i < kWarmFrames; ++i) {
        frame.UpdateTweens(kStep, kStep);
        work.Refill(count, random);
    }
    std::int64_t allocations = 0, replaced = 0;
    for (auto _ : state) {
        frame.UpdateTweens(kStep, kStep);
        state.PauseTiming();
        const std::int64_t before = bench::HeapAllocations();
        replaced += work.Refill(count, random);
        allocations += bench::HeapAllocations() - before;
        state.ResumeTiming();
    }
    work.ReleaseAll();
    PerTween(state, state.range(0));
    state.counters["replaced_per_step"] = double(replaced) / double(state.iterations());
    state.counters["allocs_per_new_tween"] = replaced ? double(allocations) / double(replaced) : 0;
}

void BM_Tweeny_Step_Mix(benchmark::State& state) {
    KorvaneWork& work = KorvaneWork::Shared(); // the same targets (and the scene they live in)
    const auto count = static_cast<std::size_t>(state.range(0));
    work.targets.SetObjects(static_cast<std::size_t>(state.range(1)));
    TweenyWork tweeny(work.targets, count);
    tweeny.Shuffle(ShuffleFrames(count));
    MixRandom random(11);
    tweeny.Refill(random);
    for (int i = 0; i < kWarmFrames; ++i) {
        tweeny.Step(kStepMs);
        tweeny.Refill(random);
    }
    std::int64_t replaced = 0;
    for (auto _ : state) {
        tweeny.Step(kStepMs);
        state.PauseTiming();
        replaced += tweeny.Refill(random);
        state.ResumeTiming();
    }
    PerTween(state, state.range(0));
    state.counters["replaced_per_step"] = double(replaced) / double(state.iterations());
}

// Tweeny's cycle for the commonest tween: made into a reserved vector, then cleared.
void BM_Tweeny_CreateRelease(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(count);
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i)
            tweens.push_back(tweeny::from(0.f).to(1.f).during(1000).via(tweeny::easing::linear));
        tweens.clear();
    }
    PerTween(state, state.range(0));
}

} // namespace

// Fixed iteration counts: each run of a benchmark shuffles first, so the count estimation of
// Google Benchmark would shuffle again for every guess.
BENCHMARK(BM_Korvane_CreatePushRelease)
    ->Arg(kLevelTweens)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Korvane_CreatePushRelease_Mix)
    ->Arg(kLevelTweens)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Korvane_LargeSetter)->Arg(kLevelTweens)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tweeny_CreateRelease)
    ->Arg(kLevelTweens)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Korvane_Step_Mix)
    ->Args({kLevelTweens, kLevelObjects})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Korvane_Step_Mix)
    ->Args({kLevelTweens, kLevelTweens})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Korvane_Step_Mix)
    ->Args({kMaxTweens, kLevelObjects})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tweeny_Step_Mix)
    ->Args({kLevelTweens, kLevelObjects})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tweeny_Step_Mix)
    ->Args({kLevelTweens, kLevelTweens})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tweeny_Step_Mix)
    ->Args({kMaxTweens, kLevelObjects})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
