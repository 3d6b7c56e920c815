// Our reader and writer against Mono's BinaryFormatter, case by case: what Mono writes we read,
// what we write Mono reads, and for the same content both write the same bytes.
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/ValueText.h"
#include "engine/nrbf/Writer.h"
#include "korvane/Saving/AdaptableClassCatalog.h"
#include "tests/engine/nrbf/GoldenSaves.h"
#include "tests/interop/CanonicalText.h"
#include "tests/interop/MonoPeer.h"
#include "tests/interop/NrbfCases.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine::nrbf::test {
namespace {

namespace fs = std::filesystem;

// The stream closes when the function returns, so the bytes are on disk before the peer opens the
// file.
void WriteBytes(const fs::path& path, const std::vector<std::byte>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Each test runs once per InteropCase. The peer and its build error are static, shared by the
// whole suite, while the scratch folder is set for each test.
class NrbfInterop : public ::testing::TestWithParam<InteropCase> {
protected:
    // Runs once before the first test, so the compiler is not called per case. The error is only
    // stored here; SetUp reports it.
    static void SetUpTestSuite() {
        _buildError = _peer.Build(engine::test::SourceDir() / "tests" / "interop" / "dotnet",
                                  fs::path(KORVANE_BINARY_DIR) / "nrbf-peer");
    }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test uses an unbuilt
        // peer.
        ASSERT_TRUE(_buildError.empty()) << _buildError;
        _scratch = engine::test::ScratchDir();
    }

    // Has the peer write the current case and returns the file's bytes. It uses EXPECT because the
    // ASSERT macros return void and cannot stand in a function with a result; callers check for
    // empty bytes themselves.
    std::vector<std::byte> MonoBytes() {
        const fs::path file = _scratch / "mono.save";
        const ProcessResult result = _peer.Write(GetParam().name, file);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return ReadBytes(file);
    }

    static MonoPeer _peer;
    static std::string _buildError;
    fs::path _scratch;
};

MonoPeer NrbfInterop::_peer;
std::string NrbfInterop::_buildError;

TEST_P(NrbfInterop, OurReaderReadsWhatMonoWrites) {
    const auto bytes = MonoBytes();
    ASSERT_FALSE(bytes.empty());
    ReadOptions options;
    options.classes = &korvane::Saving::AdaptableClassCatalog::Instance();
    EXPECT_EQ(Read(bytes, options), GetParam().content);
}

TEST_P(NrbfInterop, MonoReadsWhatOurWriterWrites) {
    const fs::path file = _scratch / "ours.save";
    WriteBytes(file, Write(GetParam().content));
    const ProcessResult result = _peer.Read(file);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The peer ends its line with a newline, which CanonicalText does not add.
    EXPECT_EQ(result.output, CanonicalText(GetParam().content) + "\n");
}

TEST_P(NrbfInterop, OurWriterWritesMonosBytes) {
    if (!GetParam().sameBytes) return; // content-only case, see InteropCase::sameBytes
    const auto expected = MonoBytes();
    const auto written = Write(GetParam().content);
    ASSERT_FALSE(expected.empty());
    // Compares the shared length first, so a mismatch names its offset. With 100 and 120 bytes,
    // 100 are compared and then the sizes fail.
    const std::size_t common = std::min(expected.size(), written.size());
    for (std::size_t i = 0; i < common; ++i)
        ASSERT_EQ(written[i], expected[i]) << "first difference at offset " << i;
    EXPECT_EQ(written.size(), expected.size());
}

// Case names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, NrbfInterop, ::testing::ValuesIn(InteropCases()),
                         [](const auto& testCase) { return testCase.param.name; });

} // namespace
} // namespace engine::nrbf::test
