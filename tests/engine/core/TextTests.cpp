/*
 * Checks text helpers whose results must be exact: a string hash with fixed values, a comparison
 * that ignores only case, and the layout of newly made GUIDs.
 */
#include "engine/core/Guid.h"
#include "engine/core/Text.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

// The input is UTF-8 but the hash walks UTF-16 units, so the two bytes of "ë" count as one. Unlike
// std::hash, whose values may differ between libraries, every result here is a constant.
TEST(StringHash, IsTheFixedHashOverUtf16CodeUnits) {
    struct Case {
        const char* text;
        std::int32_t hash;
    };
    // Values of the published algorithm, computed independently of this implementation.
    const Case cases[] = {
        {"", 371857150},
        {"abc", 1099313834},
        {"a", 372029373},
        {"Zoë", 1502600166},
        {"6f1c2a8e-2b7d-4c1e-9a55-0c3f1e2d4b6a", 614319321},
        {"\xF0\x9F\x98\x80x", 1131360249}, // a surrogate pair counts as two units
    };
    for (const Case& c : cases) EXPECT_EQ(StringHash(c.text), c.hash) << c.text;
    // The length is given explicitly because a view made from the bare literal would already stop
    // at the zero, before the hash saw it.
    EXPECT_EQ(StringHash(std::string_view("ab\0cd", 5)), 1093630535) << "a zero unit ends the walk";
}

TEST(OrdinalIgnoreCase, FoldsCaseButNothingElse) {
    EXPECT_TRUE(EqualsOrdinalIgnoreCase("Scenes/Level1.scene.json", "scenes/LEVEL1.scene.json"));
    // Folding reaches beyond ASCII, yet accents and trailing spaces still count as differences.
    EXPECT_TRUE(EqualsOrdinalIgnoreCase("ÄRGER", "ärger"));
    EXPECT_FALSE(EqualsOrdinalIgnoreCase("a", "a "));
    EXPECT_FALSE(EqualsOrdinalIgnoreCase("e", "é"));
}

TEST(Guid, IsAVersion4UuidInLowerCaseText) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        std::string guid = NewGuidString();
        // An assertion rather than an expectation, because the indexing below needs the full
        // length.
        ASSERT_EQ(guid.size(), 36u);
        EXPECT_TRUE(IsGuidString(guid)) << guid;
        // With groups of 8, 4, 4, 4 and 12 digits, index 14 opens the third group and holds the
        // version. Index 19 opens the fourth, where the variant bits allow only 8, 9, a or b.
        EXPECT_EQ(guid[14], '4') << guid;
        EXPECT_NE(std::string("89ab").find(guid[19]), std::string::npos) << guid;
        for (char c : guid)
            EXPECT_TRUE(c == '-' || std::isdigit(c) || (c >= 'a' && c <= 'f')) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 100u);
    // The same 32 digits without hyphens are not accepted.
    EXPECT_FALSE(IsGuidString("6f1c2a8e2b7d4c1e9a550c3f1e2d4b6a"));
}

} // namespace
} // namespace engine
