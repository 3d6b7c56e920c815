// 64,000 float tweens (linear, one ValueModule<float> each): creating and pushing them, one
// engine step over all of them, and the same two figures for tweeny in the same binary; plus
// heap allocations per tween once the pools are warm, counted by a replaced global allocator.
#include "bench/support/HeapAllocations.h"
#include "engine/loop/Runtime.h"
#include "korvane/Tweening/EngineBase.h"
#include "korvane/Tweening/Tween.h"
#include "korvane/Tweening/TweenEngines.h"
#include "korvane/Tweening/TweenPool.h"
#include "korvane/Tweening/TweeningProjectSettings.h"
#include "korvane/Tweening/ValueModule.h"

#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace korvane::Tweening;

constexpr int kTweens = 64000;
constexpr float kStep = 1.f / 60.f;

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

// One run with the engines sized for the benchmark; made once, kept for the whole binary.
struct Engines {
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<TweeningProjectSettings> settings;
    std::vector<float> values = std::vector<float>(kTweens, 0.f);

    Engines() {
        // The pools outlive the run, which releases its tweens into them when it ends.
        TweenPool<Tween>::Instance();
        ValueModule<float>::Pool();
        engine::RuntimeOptions options;
        options.fixedFrameTime = kStep;
        runtime = std::make_unique<engine::Runtime>(options);
        settings = std::make_unique<TweeningProjectSettings>();
        settings->_updateCapacity = kTweens;
        settings->OnEnable();
        TweenEngines::InitRuntimeEngines();
    }
    EngineBase& Frame() {
        return static_cast<EngineBase&>(TweenEngines::GetEngine(UpdateType::Frame));
    }

    void PushAll(float duration, int count = kTweens) {
        for (int i = 0; i < count; ++i) {
            float* value = &values[static_cast<std::size_t>(i)];
            Tween::Create(duration)
                .AddModule(ValueModule<float>::Get([value] { return *value; },
                                                   [value](float v) { *value = v; }, &Lerp, 1.f))
                .Push(UpdateType::Frame);
        }
    }
    void ReleaseAll() {
        Frame().StopAll(false);
        Frame().UpdateTweens(0, 0);
    }
};

Engines& Shared() {
    static Engines engines;
    return engines;
}

void BM_Korvane_CreateAndPush(benchmark::State& state) {
    Engines& engines = Shared();
    const int count = static_cast<int>(state.range(0));
    engines.PushAll(1000, count); // warm the pools
    engines.ReleaseAll();
    for (auto _ : state) {
        engines.PushAll(1000, count);
        state.PauseTiming();
        engines.ReleaseAll();
        state.ResumeTiming();
    }
    state.counters["ns_per_tween"] =
        benchmark::Counter(double(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Korvane_Step(benchmark::State& state) {
    Engines& engines = Shared();
    const int count = static_cast<int>(state.range(0));
    engines.PushAll(1e9f, count);
    for (auto _ : state) engines.Frame().UpdateTweens(kStep, kStep);
    benchmark::DoNotOptimize(engines.values.data());
    engines.ReleaseAll();
    state.counters["ns_per_tween"] =
        benchmark::Counter(double(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Steady state: 64,000 live tweens of staggered lengths; every frame the ones that ended are
// replaced by new ones. Counts the heap allocations per new tween once the pools are warm.
void BM_Korvane_AllocationsPerTween(benchmark::State& state) {
    Engines& engines = Shared();
    EngineBase& frame = engines.Frame();
    int next = 0;
    auto refill = [&] {
        int created = 0;
        while (frame.RunningCount() < kTweens) {
            float* value = &engines.values[static_cast<std::size_t>(next % kTweens)];
            const float duration = kStep * static_cast<float>(1 + next % 120);
            ++next;
            Tween::Create(duration)
                .AddModule(ValueModule<float>::Get([value] { return *value; },
                                                   [value](float v) { *value = v; }, &Lerp, 1.f))
                .Push(UpdateType::Frame);
            ++created;
        }
        return created;
    };
    refill();
    for (int i = 0; i < 240; ++i) { // warm-up: every length has ended and been replaced
        frame.UpdateTweens(kStep, kStep);
        refill();
    }
    std::int64_t counted = 0, tweens = 0;
    for (auto _ : state) {
        const std::int64_t before = bench::HeapAllocations();
        frame.UpdateTweens(kStep, kStep);
        tweens += refill();
        counted += bench::HeapAllocations() - before;
    }
    engines.ReleaseAll();
    state.counters["new_tweens_per_frame"] = double(tweens) / double(state.iterations());
    state.counters["allocs_per_tween"] = tweens ? double(counted) / double(tweens) : 0.0;
}

using TweenyFloat = tweeny::tween<float>;

void BM_Tweeny_Create(benchmark::State& state) {
    std::vector<TweenyFloat> tweens;
    tweens.reserve(kTweens);
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i)
            tweens.push_back(tweeny::from(0.f).to(1.f).during(60000).via(tweeny::easing::linear));
        state.PauseTiming();
        tweens.clear();
        state.ResumeTiming();
    }
    state.counters["ns_per_tween"] =
        benchmark::Counter(double(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Tweeny_Step(benchmark::State& state) {
    std::vector<TweenyFloat> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i)
        tweens.push_back(tweeny::from(0.f).to(1.f).during(60000).via(tweeny::easing::linear));
    std::vector<float> values(kTweens);
    int frame = 0;
    for (auto _ : state) {
        // Rewind now and then: tweeny's durations are 16-bit milliseconds.
        const bool rewind = ++frame % 3000 == 0;
        for (int i = 0; i < kTweens; ++i) {
            TweenyFloat& t = tweens[static_cast<std::size_t>(i)];
            if (rewind) t.seek(0);
            values[static_cast<std::size_t>(i)] = t.step(16);
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["ns_per_tween"] =
        benchmark::Counter(double(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

// Releasing 64,000 at once overflows the module pool's 10,000 kept instances, so 54,000 modules
// are destroyed and constructed again each round (in the pool's own storage, without touching
// the heap); 8,000 stay within it and show the cost with warm pools.
BENCHMARK(BM_Korvane_CreateAndPush)->Arg(kTweens)->Arg(8000)->Unit(benchmark::kMillisecond);
// 64,000 is the goal's figure; 2,000 (about 300 KB of tweens, modules and values) fit in the
// core's own cache and show the cost without misses, 4,000 just do not.
BENCHMARK(BM_Korvane_Step)->Arg(kTweens)->Arg(4000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Korvane_AllocationsPerTween)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tweeny_Create)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tweeny_Step)->Unit(benchmark::kMillisecond);
