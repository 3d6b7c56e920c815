// Handing out and giving back pooled particle effects, as the game's coin bursts and flying
// batteries will: a component pool of PoolableParticle on objects that also hold a particle
// system and its renderer. The goal is at most 100 ns for each of Get and Release and no heap
// allocation once the pool is warm (every instance made and parked once).
#include "bench/support/HeapAllocations.h"
#include "engine/loop/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"
#include "korvane/Pooling/ComponentPool.h"
#include "korvane/Pooling/PoolableParticle.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>

namespace {

using korvane::Pooling::ComponentPool;
using korvane::Pooling::PoolableParticle;

// Effects out at once: a burst of coins.
constexpr int kBatch = 32;

std::unique_ptr<engine::Runtime> MakeRun() {
    engine::RuntimeOptions options;
    options.fixedFrameTime = 1.0 / 60.0;
    options.fixedDeltaTime = 0.02;
    return std::make_unique<engine::Runtime>(options);
}

PoolableParticle& MakeTemplate() {
    engine::GameObject& object =
        engine::GameObject::Create("CoinBurst", engine::SceneSystem::Current().AssetScene());
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.looping = false;
    system.duration = 0.5f;
    object.AddComponent<engine::ParticleSystemRenderer>();
    return object.AddComponent<PoolableParticle>();
}

using Clock = std::chrono::steady_clock;

// Times kBatch Gets and then kBatch Releases separately (manual time: the phase being measured)
// and reports the other phase and the allocations of both as counters.
void Measure(benchmark::State& state, bool timeGet) {
    auto run = MakeRun();
    ComponentPool<PoolableParticle> pool(MakeTemplate());
    std::array<PoolableParticle*, kBatch> out{};
    for (int warm = 0; warm < 2; ++warm) {
        for (auto& element : out) element = &pool.Get();
        for (auto* element : out) pool.Release(*element);
    }
    std::int64_t allocations = 0;
    double otherSeconds = 0;
    for (auto _ : state) {
        const std::int64_t before = bench::HeapAllocations();
        const auto start = Clock::now();
        for (auto& element : out) element = &pool.Get();
        const auto handedOut = Clock::now();
        // Placed where the coins burst, as the game does, so giving back has a pose to reset.
        for (auto* element : out) element->transform().SetLocalPosition({1, 0.5f, 12});
        const auto placed = Clock::now();
        for (auto* element : out) pool.Release(*element);
        const auto end = Clock::now();
        allocations += bench::HeapAllocations() - before;
        const double getSeconds = std::chrono::duration<double>(handedOut - start).count();
        const double releaseSeconds = std::chrono::duration<double>(end - placed).count();
        state.SetIterationTime((timeGet ? getSeconds : releaseSeconds) / kBatch);
        otherSeconds += (timeGet ? releaseSeconds : getSeconds) / kBatch;
    }
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters[timeGet ? "release_ns" : "get_ns"] =
        benchmark::Counter(otherSeconds * 1e9, benchmark::Counter::kAvgIterations);
}

void BM_Get(benchmark::State& state) { Measure(state, true); }
void BM_Release(benchmark::State& state) { Measure(state, false); }

} // namespace

BENCHMARK(BM_Get)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Release)->UseManualTime()->Unit(benchmark::kNanosecond);
