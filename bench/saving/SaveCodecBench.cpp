// Encoding and decoding save files: a data-model state of 1,000 members of mixed kinds (the
// goal is at most 1 ms for both together, disk excluded), and a whole SaveAll to disk.
#include "engine/core/Log.h"
#include "engine/loop/Runtime.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "engine/platform/Application.h"
#include "korvane/Saving/SaveSystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

namespace nrbf = engine::nrbf;

// Builds a single entry whose value is an array of member saves, with i % 6 choosing each member's
// kind. For 1,000 members the first four kinds come up 167 times and the last two 166 times.
nrbf::Value DataModelState(int members) {
    nrbf::MemberSaveArray saves;
    for (int i = 0; i < members; ++i) {
        // Twelve digits before i is added, so the last group keeps its GUID width and every member
        // gets a different id.
        std::string guid = "0d3b5f0a-1111-4a2b-8c3d-" + std::to_string(100000000000 + i);
        nrbf::Value data;
        switch (i % 6) {
        case 0:
            data = nrbf::Value(std::int32_t(i));
            break;
        case 1:
            data = nrbf::Value(float(i) * 0.5f);
            break;
        case 2:
            data = nrbf::Value("text " + std::to_string(i));
            break;
        case 3:
            data = nrbf::Value(i % 2 == 0);
            break;
        case 4:
            // Widened before the shift, since a 32-bit int can't be shifted by 33. Member 4
            // becomes 34359738368, which needs the full 64-bit encoding.
            data = nrbf::Value(std::int64_t(i) << 33);
            break;
        default:
            data = nrbf::Value(nrbf::IntList{i, i + 1, i + 2});
            break;
        }
        saves.emplace_back(nrbf::MemberSave{guid, data});
    }
    return nrbf::Value(
        nrbf::EntryArray{{"b0000000-0000-4000-8000-000000000001", nrbf::Value(std::move(saves))}});
}

// The state is built once outside the loop, so the time covers one write and one read of the same
// content, including freeing both results.
void EncodeAndDecodeThousandMembers(benchmark::State& state) {
    nrbf::Value content = DataModelState(1000);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::byte> file = nrbf::Write(content);
        nrbf::Value back = nrbf::Read(file);
        bytes = file.size();
        benchmark::DoNotOptimize(back);
    }
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(EncodeAndDecodeThousandMembers)->Unit(benchmark::kMicrosecond);

void SaveAllToDisk(benchmark::State& state) {
    auto directory = std::filesystem::temp_directory_path() / "korvane-save-bench";
    std::filesystem::remove_all(directory);
    engine::Application::SetPersistentDataPath(directory);
    engine::Log::SetConsoleEnabled(false);
    {
        // The inner scope destroys the system, then the runtime, before the directory is removed
        // below.
        engine::Runtime runtime;
        korvane::Saving::SaveSystem system;
        system._logEvents = false;
        system.Init();
        // Filled once after Init, so each timed SaveAll covers the same 1,000 integers.
        for (int i = 0; i < 1000; ++i)
            korvane::Saving::SaveSystem::Container()->SetInt("key" + std::to_string(i), i);
        for (auto _ : state) system.SaveAll();
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(SaveAllToDisk)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

void EncodeThousandMembers(benchmark::State& state) {
    nrbf::Value content = DataModelState(1000);
    for (auto _ : state) benchmark::DoNotOptimize(nrbf::Write(content));
}
BENCHMARK(EncodeThousandMembers)->Unit(benchmark::kMicrosecond);

void DecodeThousandMembers(benchmark::State& state) {
    // Encoded once up front, which leaves only Read and freeing its result in the loop.
    std::vector<std::byte> file = nrbf::Write(DataModelState(1000));
    for (auto _ : state) benchmark::DoNotOptimize(nrbf::Read(file));
}
BENCHMARK(DecodeThousandMembers)->Unit(benchmark::kMicrosecond);

} // namespace
