// Stats: 1,000 stats with three modifiers each (flat, percent-add, percent-mult), all re-evaluated
// after their base values change. The goal is at most 50 µs for the whole set and no heap
// allocation per re-evaluation.
#include "bench/support/HeapAllocations.h"
#include "korvane/Core/Stat.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using korvane::Core::Stat;
using korvane::Core::StatModifier;
using Type = StatModifier::Type;

constexpr int kStats = 1000;

std::vector<Stat> MakeStats() {
    std::vector<Stat> stats;
    stats.reserve(kStats);
    for (int i = 0; i < kStats; ++i) {
        // Added out of order, so the first evaluation has something to sort.
        stats.emplace_back(static_cast<float>(i),
                           Stat::Modifiers{std::make_shared<StatModifier>(.5f, Type::PercentMult),
                                           std::make_shared<StatModifier>(.1f, Type::PercentAdd),
                                           std::make_shared<StatModifier>(2.f, Type::Flat)});
        stats.back().Value();
    }
    return stats;
}

// Each iteration changes every base value, so every read recomputes.
void BM_ReevaluateStats(benchmark::State& state) {
    auto stats = MakeStats();
    float bump = 0.f;
    std::int64_t allocations = 0;
    for (auto _ : state) {
        bump += 1.f;
        const std::int64_t before = bench::HeapAllocations();
        for (auto& stat : stats) {
            stat.baseValue += bump;
            benchmark::DoNotOptimize(stat.Value());
        }
        allocations += bench::HeapAllocations() - before;
    }
    state.counters["allocs"] = static_cast<double>(allocations);
}

// Reads of unchanged stats: the cached value.
void BM_ReadCachedStats(benchmark::State& state) {
    auto stats = MakeStats();
    for (auto _ : state)
        for (auto& stat : stats) benchmark::DoNotOptimize(stat.Value());
}

} // namespace

BENCHMARK(BM_ReevaluateStats)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadCachedStats)->Unit(benchmark::kMicrosecond);
