// The spacing of the finish's launches narrows from the start to the end duration.
#include "game/finish/TimeByIndexValue.h"

#include <gtest/gtest.h>

namespace {

// Adds up the gaps between launches and compares each running total with a table of launch times.
TEST(TimeByIndexValueTest, LaunchTimesNarrowUntilMaxIndexThenStayAtTheEndDuration) {
    const game::TimeByIndexValue delay{10, 0.3f, 0.1f};
    // Gap i is 0.3 - 0.02 * i, so the second launch time is 0.3 + 0.28 = 0.58; from index 10 on
    // the gap stays 0.1.
    const float expected[] = {0,     0.3f,  0.58f, 0.84f, 1.08f, 1.3f, 1.5f,
                              1.68f, 1.84f, 1.98f, 2.1f,  2.2f,  2.3f, 2.4f};
    float t = 0;
    for (int i = 0; i < 14; ++i) {
        EXPECT_NEAR(t, expected[i], 1e-5f) << "launch " << i;
        t += delay.GetDuration(i);
    }
    EXPECT_FLOAT_EQ(delay.GetDuration(-3), 0.3f) << "clamped below";
}

TEST(TimeByIndexValueTest, WithoutARangeEveryIndexTakesTheEndDuration) {
    for (int maxIndex : {0, -1})
        EXPECT_FLOAT_EQ((game::TimeByIndexValue{maxIndex, 0.3f, 0.1f}.GetDuration(0)), 0.1f);
}

} // namespace
