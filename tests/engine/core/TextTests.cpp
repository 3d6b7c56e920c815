#include "engine/core/Text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(StringHash, MatchesTheFixedValues) {
    EXPECT_EQ(StringHash(""), 371857150);
    EXPECT_EQ(StringHash("abc"), 1099313834);
}

} // namespace
} // namespace engine
