// Sampling by distance, in a random order: every iteration samples the same 100,000 distances,
// spread evenly over the whole length and then shuffled (fixed seed), so a sample cannot lean on
// the one before it. "per_sample" is the time of one sample.
//
// - PathSample/<points>/<world>/<resolution>: Path::GetPointAtDistance along a winding open path
//   placed and turned in the world, in the path's space (0) or in world space (1). Resolution 10,
//   and 100 (the finest there is) for the walk within a segment.
// - LevelTrackPath/<world>: the same along the track of the longest shipped level, loaded from
//   its scene file.
// - LevelTrackSmooth: PathCatmullRomConverter::GetDatasAtDistance along that level's smooth
//   track: what the carrier's movement asks every frame.
// - SmoothTrack/<points>: the converter along the winding path of PathSample.
#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "engine/loop/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "game/track/PathCatmullRomConverter.h"
#include "korvane/Core/Path.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSamples = 100000;
constexpr const char* kLongestLevel = "scenes/levels/Level10.scene.json";

using game::PathCatmullRomConverter;
using korvane::Core::Path;

// A winding track along x, placed and turned in the world so that world sampling does real work.
struct WindingTrack {
    engine::Runtime runtime{engine::RuntimeOptions{1.0 / 60.0, 0.02}};
    Path* path = nullptr;
    PathCatmullRomConverter* converter = nullptr;

    explicit WindingTrack(int points, int resolution = 10) {
        path = &Path::Create(engine::Vector3(3, 0, -7));
        path->transform().SetRotation(engine::Euler(0, 25, 0));
        path->SetResolution(resolution);
        for (int i = 0; i < points; ++i)
            path->AddPoint(float(i) * 2.0f, std::sin(float(i) * 0.11f),
                           std::sin(float(i) * 0.3f) * 5.0f);
        converter = &path->gameObject().AddComponent<PathCatmullRomConverter>();
        converter->_resolution = 10;
    }
};

// The longest shipped level, loaded as the game loads it; its track is the object "Track".
struct LevelTrack {
    std::unique_ptr<engine::Runtime> runtime;
    Path* path = nullptr;
    PathCatmullRomConverter* converter = nullptr;

    LevelTrack() {
        engine::RuntimeOptions options;
        options.fixedFrameTime = 1.0 / 60.0;
        runtime = std::make_unique<engine::Runtime>(options);
        std::vector<std::string> scenes =
            engine::Content::Load(engine::AssetStore::Main(), KORVANE_SOURCE_DIR "/assets");
        scenes.push_back(kLongestLevel);
        engine::BuildSettings::SetScenes(std::move(scenes));
        engine::Scenes::LoadSceneImmediate(kLongestLevel);
        for (PathCatmullRomConverter* found :
             engine::FindObjectsByType<PathCatmullRomConverter>()) {
            if (found->gameObject().name() != "Track") continue;
            converter = found;
            path = found->GetComponent<Path>();
        }
        if (!path) std::abort();
    }
    ~LevelTrack() {
        runtime->Shutdown();
        engine::AssetStore::Main().Clear();
    }
};

std::vector<float> ShuffledOver(float length) {
    std::vector<float> distances(kSamples);
    for (int i = 0; i < kSamples; ++i) distances[i] = length * float(i) / float(kSamples);
    std::mt19937 random(24);
    std::shuffle(distances.begin(), distances.end(), random);
    return distances;
}

void Report(benchmark::State& state, float length, int points) {
    const double samples = double(state.iterations()) * kSamples;
    state.SetItemsProcessed(std::int64_t(samples));
    state.counters["per_sample"] =
        benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["length"] = length;
    state.counters["points"] = points;
}

void SamplePath(benchmark::State& state, const Path& path, bool world) {
    const auto distances = ShuffledOver(path.Length());
    for (auto _ : state)
        for (float d : distances)
            benchmark::DoNotOptimize(path.GetPointAtDistance(d, false, world));
    Report(state, path.Length(), path.PointsCount());
}

void SampleSmooth(benchmark::State& state, PathCatmullRomConverter& converter) {
    const float length = converter.GetSmoothPathDistance();
    const auto distances = ShuffledOver(length);
    for (auto _ : state)
        for (float d : distances) benchmark::DoNotOptimize(converter.GetDatasAtDistance(d));
    Report(state, length, int(converter.SmoothPath().size()));
}

void PathSample(benchmark::State& state) {
    WindingTrack track(int(state.range(0)), int(state.range(2)));
    SamplePath(state, *track.path, state.range(1) != 0);
}

void LevelTrackPath(benchmark::State& state) {
    LevelTrack level;
    SamplePath(state, *level.path, state.range(0) != 0);
}

void LevelTrackSmooth(benchmark::State& state) {
    LevelTrack level;
    SampleSmooth(state, *level.converter);
}

void SmoothTrack(benchmark::State& state) {
    WindingTrack track(int(state.range(0)));
    SampleSmooth(state, *track.converter);
}

BENCHMARK(PathSample)
    ->ArgsProduct({{200, 2000, 10000}, {0, 1}, {10}})
    ->Args({2000, 0, 100})
    ->Args({2000, 1, 100})
    ->ArgNames({"points", "world", "resolution"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LevelTrackPath)->ArgName("world")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelTrackSmooth)->Unit(benchmark::kMillisecond);
BENCHMARK(SmoothTrack)->ArgName("points")->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
