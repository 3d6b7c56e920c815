// The game's physics step over a stretch of a level (BatteryField.h): the hole moving through
// 2,000 batteries and cutting the ground every step, the same batteries sliding or packed face
// to face, and asleep.
#include "bench/physics/BatteryField.h"
#include "bench/support/HeapAllocations.h"
#include "engine/loop/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace engine;
using bench::BatteryField;
using bench::Layout;

void Settle(int steps) {
    PhysicsWorld& world = PhysicsWorld::Current();
    for (int i = 0; i < steps; ++i) {
        world.Simulate(0.02f);
        world.DispatchTriggers();
    }
}

// Bullet's share of the allocations, through its allocator hook (bench::HeapAllocations counts
// every allocation of the process, Bullet's among them).
std::atomic<std::int64_t> bulletAllocations{0};
void* CountedBulletAlloc(std::size_t size) {
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
[[maybe_unused]] const bool bulletCounted = [] {
    btAlignedAllocSetCustom(CountedBulletAlloc, std::free);
    return true;
}();

// Allocations per iteration over the timed loop, taken after it: all of them, and Bullet's share.
struct AllocationCount {
    std::int64_t start = bench::HeapAllocations();
    std::int64_t bulletStart = bulletAllocations.load();
    void Report(benchmark::State& state) const {
        const double steps = double(state.iterations());
        state.counters["allocsPerStep"] = double(bench::HeapAllocations() - start) / steps;
        state.counters["bulletAllocsPerStep"] =
            double(bulletAllocations.load() - bulletStart) / steps;
    }
};

// One step of the world and its trigger pass, in a function of its own for profiles.
[[gnu::noinline]] void StepWorld(PhysicsWorld& world) {
    world.Simulate(0.02f);
    world.DispatchTriggers();
}

void ReportWorld(benchmark::State& state, const BatteryField& field) {
    const PhysicsWorld& world = PhysicsWorld::Current();
    state.counters["bodies"] = double(world.bodyCount());
    state.counters["solvedDirectly"] = double(world.restingBodyCount());
    state.counters["asleep"] = double(field.SleepingCount());
}

// The opening cut into the ground where the hole stands: what one step's cut costs.
void BM_RebuildGround(benchmark::State& state) {
    Runtime runtime;
    BatteryField field(Layout::Lines, 0);
    for (auto _ : state) field.MoveHoleTo(field.NextOnPath());
    state.counters["triangles"] = double(field.triangleCount());
}
BENCHMARK(BM_RebuildGround)->Unit(benchmark::kMicrosecond);

// The game's step with the hole moving through the batteries: argument 0 is the layout (0 the
// levels' lines, 1 the lines closed up so that batteries touch), argument 1 pushes every battery
// along its line (back and forth, each way for a second, harder than friction holds) so that they
// all slide.
void BM_GameStep(benchmark::State& state) {
    Runtime runtime;
    BatteryField field(state.range(0) ? Layout::Touching : Layout::Lines);
    Settle(50);
    const bool slide = state.range(1) != 0;
    int step = 0;
    const AllocationCount allocations;
    for (auto _ : state) {
        if (slide) {
            const float push = (step++ / 50) % 2 ? -6.0f : 6.0f;
            for (Rigidbody* battery : field.batteries())
                battery->AddForce({0, 0, push}, ForceMode::Acceleration);
        }
        field.Step();
    }
    allocations.Report(state);
    ReportWorld(state, field);
}
BENCHMARK(BM_GameStep)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"touching", "sliding"})
    ->Unit(benchmark::kMillisecond);

// 2,000 batteries asleep, the hole standing off the lines: nothing moves, nothing is cut (the
// game cuts only after the hole moved).
void BM_SleepingBatteries(benchmark::State& state) {
    Runtime runtime;
    BatteryField field;
    field.MoveHoleTo({0, 90});
    Settle(200);
    PhysicsWorld& world = PhysicsWorld::Current();
    const AllocationCount allocations;
    for (auto _ : state) StepWorld(world);
    allocations.Report(state);
    ReportWorld(state, field);
}
BENCHMARK(BM_SleepingBatteries)->Unit(benchmark::kMillisecond);

// The same batteries with the hole moving and cutting the ground far from them (beyond the last
// row): the cut is the only thing that reaches them.
void BM_SleepingBatteriesFarCut(benchmark::State& state) {
    Runtime runtime;
    BatteryField field;
    field.MoveHoleTo({0, 90});
    Settle(200);
    PhysicsWorld& world = PhysicsWorld::Current();
    float x = 0;
    const AllocationCount allocations;
    for (auto _ : state) {
        x = x > 15 ? -15 : x + 0.14f;
        field.MoveHoleTo({x, 90});
        StepWorld(world);
    }
    allocations.Report(state);
    ReportWorld(state, field);
}
BENCHMARK(BM_SleepingBatteriesFarCut)->Unit(benchmark::kMillisecond);

} // namespace
