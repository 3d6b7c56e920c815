/*
 * Holds the reader and the writer to the golden saves in both directions: a file must decode to
 * its listed content, and that content must encode to the same bytes.
 */
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/ValueText.h"
#include "engine/nrbf/Writer.h"
#include "tests/engine/nrbf/GoldenSaves.h"

#include <gtest/gtest.h>

namespace engine::nrbf::test {
namespace {

class GoldenFiles : public ::testing::TestWithParam<GoldenSave> {};

TEST_P(GoldenFiles, ReadBackToTheContentTheyWereWrittenFrom) {
    const auto bytes = ReadBytes(GoldenPath(GetParam().name));
    // ReadBytes gives an empty vector for a file it cannot open, so a missing file stops here.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(Read(bytes), GetParam().content);
}

TEST_P(GoldenFiles, AreWhatTheWriterProducesForTheirContent) {
    const auto bytes = ReadBytes(GoldenPath(GetParam().name));
    const auto written = Write(GetParam().content);
    // Equal sizes are required first, which keeps written[i] in range below.
    ASSERT_EQ(written.size(), bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(written[i], bytes[i]) << "first difference at offset " << i;
}

INSTANTIATE_TEST_SUITE_P(Nrbf, GoldenFiles, ::testing::ValuesIn(GoldenSaves()),
                         [](const auto& testCase) { return testCase.param.name; });

} // namespace
} // namespace engine::nrbf::test
