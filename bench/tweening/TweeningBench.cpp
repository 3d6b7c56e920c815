// 64,000 float tweens (linear, one ValueModule<float> each): creating and pushing them, one
// engine step over all of them, and the same two figures for tweeny in the same binary; plus
// heap allocations per tween once the pools are warm, counted by a replaced global allocator.
#include "engine/loop/Runtime.h"
#include "korvane/Tweening/EngineBase.h"
#include "korvane/Tweening/Tween.h"
#include "korvane/Tweening/TweenEngines.h"
#include "korvane/Tweening/TweenPool.h"
#include "korvane/Tweening/TweeningProjectSettings.h"
#include "korvane/Tweening/ValueModule.h"

#include <cstdint>
#include <tweeny/tweeny.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {
std::atomic<std::int64_t> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
    EngineBase& Frame() { return static_cast<EngineBase&>(TweenEngines::GetEngine(UpdateType::Frame)); }

    void PushAll(float duration) {
        for (int i = 0; i < kTweens; ++i) {
            float* value = &values[static_cast<std::size_t>(i)];
            Tween::Create(duration)
                .AddModule(ValueModule<float>::Get([value] { return *value; }, [value](float v) { *value = v; },
                                                   &Lerp, 1.f))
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
    engines.PushAll(1000); // warm the pools
    engines.ReleaseAll();
    for (auto _ : state) {
        engines.PushAll(1000);
        state.PauseTiming();
        engines.ReleaseAll();
        state.ResumeTiming();
    }
    state.counters["ns_per_tween"] = benchmark::Counter(double(state.iterations()) * kTweens,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Korvane_Step(benchmark::State& state) {
    Engines& engines = Shared();
    engines.PushAll(1e9f);
    for (auto _ : state) engines.Frame().UpdateTweens(kStep, kStep);
    benchmark::DoNotOptimize(engines.values.data());
    engines.ReleaseAll();
    state.counters["ns_per_tween"] = benchmark::Counter(double(state.iterations()) * kTweens,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Create, push, run to the end and release, with warm pools: what a tween costs the heap.
void BM_Korvane_AllocationsPerTween(benchmark::State& state) {
    Engines& engines = Shared();
    engines.PushAll(0.05f);
    for (int i = 0; i < 5; ++i) engines.Frame().UpdateTweens(kStep, kStep);
    std::int64_t counted = 0, tweens = 0;
    for (auto _ : state) {
        const std::int64_t before = allocations.load();
        engines.PushAll(0.05f);
        for (int i = 0; i < 5; ++i) engines.Frame().UpdateTweens(kStep, kStep);
        counted += allocations.load() - before;
        tweens += kTweens;
    }
    state.counters["allocs_per_tween"] = double(counted) / double(tweens);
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
    state.counters["ns_per_tween"] = benchmark::Counter(double(state.iterations()) * kTweens,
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
    state.counters["ns_per_tween"] = benchmark::Counter(double(state.iterations()) * kTweens,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_Korvane_CreateAndPush)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Korvane_Step)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Korvane_AllocationsPerTween)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tweeny_Create)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tweeny_Step)->Unit(benchmark::kMillisecond);
