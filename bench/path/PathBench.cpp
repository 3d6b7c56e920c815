// Sampling by distance: along a 200-point open Path (resolution 10) and along the smoothed track
// built from the same points. One iteration samples 100,000 distances spread over the whole
// length; "per_sample" is the time of one sample.
#include "engine/loop/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/track/PathCatmullRomConverter.h"
#include "korvane/Core/Path.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kPoints = 200;
constexpr int kSamples = 100000;

// A winding track along x, placed and turned in the world so that world sampling does real work.
struct Track {
    engine::Runtime runtime{engine::RuntimeOptions{1.0 / 60.0, 0.02}};
    korvane::Core::Path* path = nullptr;
    game::PathCatmullRomConverter* converter = nullptr;

    Track() {
        path = &korvane::Core::Path::Create(engine::Vector3(3, 0, -7));
        path->transform().SetRotation(engine::Euler(0, 25, 0));
        path->SetResolution(10);
        for (int i = 0; i < kPoints; ++i)
            path->AddPoint(float(i) * 2.0f, std::sin(float(i) * 0.11f),
                           std::sin(float(i) * 0.3f) * 5.0f);
        converter = &path->gameObject().AddComponent<game::PathCatmullRomConverter>();
        converter->_resolution = 10;
    }
};

std::vector<float> SpreadOver(float length) {
    std::vector<float> distances(kSamples);
    for (int i = 0; i < kSamples; ++i) distances[i] = length * float(i) / float(kSamples);
    return distances;
}

void Report(benchmark::State& state) {
    const double samples = double(state.iterations()) * kSamples;
    state.SetItemsProcessed(std::int64_t(samples));
    state.counters["per_sample"] =
        benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PathWholeLengthLocal(benchmark::State& state) {
    Track track;
    const auto distances = SpreadOver(track.path->Length());
    for (auto _ : state)
        for (float d : distances) benchmark::DoNotOptimize(track.path->GetPointAtDistance(d));
    Report(state);
}

void PathWholeLengthWorld(benchmark::State& state) {
    Track track;
    const auto distances = SpreadOver(track.path->Length());
    for (auto _ : state)
        for (float d : distances)
            benchmark::DoNotOptimize(track.path->GetPointAtDistance(d, false, true));
    Report(state);
}

void SmoothTrack(benchmark::State& state) {
    Track track;
    const auto distances = SpreadOver(track.converter->GetSmoothPathDistance());
    for (auto _ : state)
        for (float d : distances) benchmark::DoNotOptimize(track.converter->GetDatasAtDistance(d));
    Report(state);
}

BENCHMARK(PathWholeLengthLocal)->Unit(benchmark::kMillisecond);
BENCHMARK(PathWholeLengthWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(SmoothTrack)->Unit(benchmark::kMillisecond);

} // namespace
