// A frame of a screen full of bound values: 500 text applicators ("Money: {m}", a smoothed
// number) and 100 image-filled bars, each bound to a property of one model, while all of them
// animate towards new values and once they rest. The frame is the engine's whole frame (nothing
// else updates and nothing is drawn), so it includes the passes' cost per component. Heap
// allocations per frame are counted by the suites' shared allocator (bench/support).
#include "bench/support/HeapAllocations.h"
#include "engine/assets/AssetStore.h"
#include "engine/loop/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/Text.h"
#include "korvane/MVVM/TypedProperties.h"
#include "korvane/MVVMComponents/ProgressBarApplicator.h"
#include "korvane/MVVMComponents/TextApplicator.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace korvane::MVVM;
using nlohmann::json;

constexpr int kTexts = 500;
constexpr int kBars = 100;
constexpr int kApplicators = kTexts + kBars;
constexpr int kFramesPerChange = 30; // the default smoothing time, 0.5 s, at 60 frames a second

json Member(const std::string& id, const char* type) {
    return {{"id", id},
            {"type", type},
            {"_guid", {{"_userDefinedId", id}, {"_usingUserDefinedId", true}}}};
}

// A model with a money property per text and a progress property per bar.
void WriteModel(const std::filesystem::path& dir) {
    json model = {{"type", "DataModel"},
                  {"_guid", {{"_userDefinedId", "screen"}, {"_usingUserDefinedId", true}}},
                  {"_members", json::array()},
                  {"subAssets", json::array()}};
    auto add = [&](const std::string& id, const char* type) {
        model["_members"].push_back("#" + id);
        model["subAssets"].push_back(Member(id, type));
    };
    for (int i = 0; i < kTexts; ++i) add("money" + std::to_string(i), "IntProperty");
    for (int i = 0; i < kBars; ++i) add("progress" + std::to_string(i), "FloatProperty");
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Screen.asset.json") << model.dump();
}

struct Screen {
    std::unique_ptr<engine::Runtime> run;
    engine::AssetStore store;
    std::vector<IntProperty*> money;
    std::vector<FloatProperty*> progress;
    int round = 0;

    Screen() {
        engine::RuntimeOptions options;
        options.fixedFrameTime = 1.0 / 60.0;
        options.fixedDeltaTime = 0.02;
        run = std::make_unique<engine::Runtime>(options);
        const auto dir = std::filesystem::temp_directory_path() /
                         ("applicator_bench_" + std::to_string(::getpid()));
        WriteModel(dir);
        store.LoadAll(dir);
        std::filesystem::remove_all(dir);
        for (int i = 0; i < kTexts; ++i) {
            money.push_back(store.Find<IntProperty>("Screen.asset.json#money" + std::to_string(i)));
            engine::GameObject& object = engine::GameObject::Create("Money");
            object.SetActive(false);
            auto& text = object.AddComponent<engine::ui::Text>();
            text.SetText("Money: {m}");
            auto& applicator = object.AddComponent<TextApplicator>();
            applicator.TextComponent() = TextTarget(&text);
            TextApplicator::Entry entry;
            entry.property = Property<>(money.back());
            entry.wildcard = "{m}";
            entry.smooth = true;
            applicator.TextParts().push_back(entry);
            object.SetActive(true);
        }
        for (int i = 0; i < kBars; ++i) {
            progress.push_back(
                store.Find<FloatProperty>("Screen.asset.json#progress" + std::to_string(i)));
            engine::GameObject& object = engine::GameObject::Create("Bar");
            object.SetActive(false);
            auto& image = object.AddComponent<engine::ui::Image>();
            auto& bar = object.AddComponent<ProgressBarApplicator>();
            bar.SetMode(ProgressBarApplicator::Mode::ImageFill);
            bar.SetImage(&image);
            bar.Value() = Property<float>(progress.back());
            object.SetActive(true);
        }
        run->loop().RunFrames(3);
    }
    // New values for every text and bar: large enough steps that every text rebuilds each frame.
    void Change() {
        ++round;
        for (std::size_t i = 0; i < money.size(); ++i)
            money[i]->SetValue(static_cast<std::int32_t>((round % 2 ? 1000000 : 10000) + i * 37));
        for (std::size_t i = 0; i < progress.size(); ++i)
            progress[i]->SetValue(round % 2 ? 0.9f : 0.1f);
    }
};

void PerApplicator(benchmark::State& state, std::int64_t frames, std::int64_t counted) {
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(counted) / static_cast<double>(frames) : 0.0;
    state.counters["ns_per_applicator"] =
        benchmark::Counter(static_cast<double>(frames) * kApplicators,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Every measured frame animates all 600; new values are set (outside the timing) whenever the
// smoothing has run its course.
void BM_ScreenAnimating(benchmark::State& state) {
    Screen screen;
    screen.Change();
    std::int64_t frames = 0, counted = 0, sinceChange = 0;
    for (auto _ : state) {
        const std::int64_t before = bench::HeapAllocations();
        screen.run->loop().RunFrames(1);
        counted += bench::HeapAllocations() - before;
        ++frames;
        if (++sinceChange == kFramesPerChange) {
            state.PauseTiming();
            screen.Change();
            sinceChange = 0;
            state.ResumeTiming();
        }
    }
    PerApplicator(state, frames, counted);
}

// The same screen once every value rests.
void BM_ScreenResting(benchmark::State& state) {
    Screen screen;
    screen.Change();
    screen.run->loop().RunFrames(2 * kFramesPerChange);
    const std::int64_t before = bench::HeapAllocations();
    std::int64_t frames = 0;
    for (auto _ : state) {
        screen.run->loop().RunFrames(1);
        ++frames;
    }
    PerApplicator(state, frames, bench::HeapAllocations() - before);
}

} // namespace

BENCHMARK(BM_ScreenAnimating)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenResting)->Unit(benchmark::kMicrosecond);
