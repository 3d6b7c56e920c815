// Every prefix and many mutated copies of the golden files: each read either succeeds or throws
// FormatException (the sanitizers catch anything worse). What is read must write and read back
// unchanged, so a damaged file never yields a value the writer rejects.
#include "engine/core/Exception.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/ValueText.h"
#include "engine/nrbf/Writer.h"
#include "tests/engine/nrbf/GoldenSaves.h"

#include <gtest/gtest.h>

#include <random>

namespace engine::nrbf::test {
namespace {

// Reads `bytes`; true if they were accepted.
bool ReadsOrRejects(const std::vector<std::byte>& bytes, const std::string& what) {
    Value value;
    try {
        value = Read(bytes);
    } catch (const FormatException&) {
        return false;
    } catch (const std::exception& e) {
        ADD_FAILURE() << what << ": not a FormatException: " << e.what();
        return false;
    }
    // This runs outside the try, so an exception from Write or from the second Read is not taken
    // for a rejection: it leaves the function and fails the test.
    EXPECT_EQ(Read(Write(value)), value) << what;
    return true;
}

// Each test gets its own fixture and so its own load of the golden file. The tests damage copies,
// because every round has to start from the intact bytes.
class ReaderRobustness : public ::testing::TestWithParam<GoldenSave> {
protected:
    std::vector<std::byte> _bytes = ReadBytes(GoldenPath(GetParam().name));
};

// The loop stops one short of the full size, so a 3-byte file is tried at lengths 0, 1 and 2. All
// of them must be refused, which holds only while the reader insists on the very last byte.
TEST_P(ReaderRobustness, RejectsEveryTruncation) {
    // With no bytes the loop below would run zero times and the test would pass without checking
    // anything.
    ASSERT_FALSE(_bytes.empty());
    for (std::size_t length = 0; length < _bytes.size(); ++length) {
        const std::vector<std::byte> prefix(_bytes.begin(),
                                            _bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(ReadsOrRejects(prefix, "prefix of " + std::to_string(length) + " bytes"));
    }
}

// No mask is zero, so every copy differs from the golden file: lowest bit, one middle bit, top
// bit, then all eight. The result is ignored because a changed byte may still be valid, for
// instance inside a stored number.
TEST_P(ReaderRobustness, SurvivesEverySingleByteChange) {
    for (std::size_t offset = 0; offset < _bytes.size(); ++offset) {
        for (unsigned mask : {0x01u, 0x10u, 0x80u, 0xffu}) {
            auto mutated = _bytes;
            mutated[offset] ^= static_cast<std::byte>(mask);
            ReadsOrRejects(mutated,
                           "byte " + std::to_string(offset) + " ^ " + std::to_string(mask));
        }
    }
}

TEST_P(ReaderRobustness, SurvivesRandomDamage) {
    // The seed is fixed and the standard defines the sequence of mt19937, so the round number in a
    // failure message leads back to the same damage.
    std::mt19937 random(20240611);
    for (int round = 0; round < 2000; ++round) {
        auto mutated = _bytes;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            // The remainder needs a non-zero size, which the refill at the end of this loop
            // guarantees for the next change.
            const std::size_t offset = random() % mutated.size();
            switch (random() % 3) {
            case 0:
                mutated[offset] = static_cast<std::byte>(random());
                break;
            case 1:
                mutated.erase(mutated.begin() + static_cast<std::ptrdiff_t>(offset));
                break;
            default:
                mutated.insert(mutated.begin() + static_cast<std::ptrdiff_t>(offset),
                               static_cast<std::byte>(random()));
            }
            // Erasing the only byte would leave nothing to index. One zero byte keeps the modulo
            // above defined.
            if (mutated.empty()) mutated.push_back(std::byte{0});
        }
        ReadsOrRejects(mutated, "round " + std::to_string(round));
    }
}

INSTANTIATE_TEST_SUITE_P(Nrbf, ReaderRobustness, ::testing::ValuesIn(GoldenSaves()),
                         [](const auto& testCase) { return testCase.param.name; });

} // namespace
} // namespace engine::nrbf::test
