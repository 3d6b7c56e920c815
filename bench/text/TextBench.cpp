// Number formatting and dynamic texts: formatting one number into a reused string (plain and
// abbreviated), and one frame of 500 dynamic texts, each a label with a smoothed money counter,
// while they count and once they rest. Heap allocations per frame are counted by a replaced
// global allocator; both must be 0 once the strings have grown.
#include "bench/support/HeapAllocations.h"
#include "engine/core/NumberCulture.h"
#include "korvane/MVVM/BigNumbersFormatter.h"
#include "korvane/MVVM/DynamicText.h"

#include <benchmark/benchmark.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace korvane::MVVM;

constexpr int kTexts = 500;
constexpr float kFrame = 1.f / 60.f;

// Money-like values of every size, so formatting meets short and long numbers.
double Value(std::int64_t i) { return static_cast<double>((i * 7919) % 100000000) * 1.37; }

template <class Formatter> void FormatOne(benchmark::State& state) {
    engine::ScopedCultureOverride french("fr_FR");
    const Formatter formatter;
    std::string out;
    out.reserve(64);
    std::int64_t i = 0;
    const std::int64_t before = bench::HeapAllocations();
    for (auto _ : state) {
        out.clear();
        formatter.Format(out, Value(i++), 2);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs"] = static_cast<double>(bench::HeapAllocations() - before);
}

void BM_FormatDefault(benchmark::State& state) { FormatOne<NumbersFormatter>(state); }
void BM_BigNumbersFormat(benchmark::State& state) { FormatOne<BigNumbersFormatter>(state); }

struct Texts {
    LerpSettings settings;
    std::vector<std::unique_ptr<DynamicText>> texts;

    explicit Texts(std::shared_ptr<const NumbersFormatter> formatter) {
        const std::vector<DynamicText::TextBlockDefenition> definitions{
            DynamicText::TextBlockDefenition(true, "{money}", 2, true)};
        for (int i = 0; i < kTexts; ++i) {
            texts.push_back(std::make_unique<DynamicText>("<b>Money:</b> {money} coins",
                                                          definitions, settings, formatter));
            texts.back()->SetBlocksValues(std::vector<std::any>{Value(i)});
        }
    }
    int Frame() {
        int rebuilt = 0;
        for (auto& text : texts) rebuilt += text->Advance(kFrame);
        return rebuilt;
    }
};

// Every text counts towards a new value; whenever the smoothing ends, the next one starts
// (outside the timing), so each measured frame rebuilds all 500 texts.
template <class Formatter> void AnimatingFrame(benchmark::State& state) {
    Texts all(std::make_shared<Formatter>());
    for (int warm = 0; warm < 60; ++warm) all.Frame();
    std::int64_t frames = 0, rebuilt = 0, counted = 0, round = 1;
    for (auto _ : state) {
        const std::int64_t before = bench::HeapAllocations();
        const int changed = all.Frame();
        counted += bench::HeapAllocations() - before;
        rebuilt += changed;
        ++frames;
        if (changed < kTexts) {
            state.PauseTiming();
            ++round;
            for (int i = 0; i < kTexts; ++i)
                all.texts[static_cast<std::size_t>(i)]->SetBlockValue(0, Value(i * round), false);
            state.ResumeTiming();
        }
    }
    state.counters["rebuilt_per_frame"] =
        frames ? static_cast<double>(rebuilt) / static_cast<double>(frames) : 0.0;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(counted) / static_cast<double>(frames) : 0.0;
    state.counters["ns_per_text"] =
        benchmark::Counter(static_cast<double>(frames) * kTexts,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_500TextsCounting(benchmark::State& state) { AnimatingFrame<NumbersFormatter>(state); }
void BM_500TextsCountingAbbreviated(benchmark::State& state) {
    AnimatingFrame<BigNumbersFormatter>(state);
}

void BM_500TextsResting(benchmark::State& state) {
    Texts all(std::make_shared<NumbersFormatter>());
    for (int i = 0; i < 120; ++i) all.Frame();
    const std::int64_t before = bench::HeapAllocations();
    std::int64_t frames = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(all.Frame());
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(frames);
}

} // namespace

BENCHMARK(BM_FormatDefault);
BENCHMARK(BM_BigNumbersFormat);
BENCHMARK(BM_500TextsCounting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_500TextsCountingAbbreviated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_500TextsResting)->Unit(benchmark::kMicrosecond);
