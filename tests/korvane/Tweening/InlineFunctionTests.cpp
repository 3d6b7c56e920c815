#include "korvane/Tweening/InlineFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace korvane::Tweening::test {
namespace {

// Counts the live copies of a capture, so that a leak or a double destruction shows.
struct Counted {
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    std::array<double, 4> padding{}; // 48 bytes with the pointer's two words
};

TEST(InlineFunctionTest, KeepsCapturesUpToItsCapacityInPlaceAndLargerOnesOnTheHeap) {
    float target = 0;
    const double scale = 2, offset = 0.5;
    const float clamp = 10;
    // The capture of a setter that maps its value: 32 bytes, beyond std::function's 16.
    InlineFunction<void(float)> setter = [&target, scale, offset, clamp](float v) {
        target = std::min(clamp, static_cast<float>(v * scale + offset));
    };
    EXPECT_TRUE(setter.IsInline());
    setter(1);
    EXPECT_FLOAT_EQ(target, 2.5f);

    std::array<double, 8> large{1, 2, 3, 4, 5, 6, 7, 8};
    InlineFunction<double()> sum = [large] { return large[0] + large[7]; };
    EXPECT_FALSE(sum.IsInline());
    InlineFunction<double()> copy = sum;
    EXPECT_DOUBLE_EQ(copy(), 9);
    EXPECT_DOUBLE_EQ(sum(), 9);
}

TEST(InlineFunctionTest, CopiesMovesAndDestroysItsCallableOnce) {
    Counted counted;
    std::weak_ptr<int> alive = counted.calls;
    {
        InlineFunction<void()> first = [counted] { ++*counted.calls; };
        counted = {};
        ASSERT_TRUE(first.IsInline());
        InlineFunction<void()> second = first;
        InlineFunction<void()> third = std::move(first);
        EXPECT_FALSE(first);
        second();
        third();
        second = third; // the old callable of `second` goes, a copy of `third`'s comes
        second();
        EXPECT_EQ(*alive.lock(), 3);
        third = nullptr;
        EXPECT_FALSE(third);
        EXPECT_FALSE(alive.expired());
    }
    EXPECT_TRUE(alive.expired()) << "every copy of the capture was destroyed";
}

TEST(InlineFunctionTest, AnEmptyOneThrowsAsStdFunctionDoes) {
    EXPECT_THROW(InlineFunction<void()>()(), std::bad_function_call);
    EXPECT_THROW(InlineFunction<int()>(std::function<int()>())(), std::bad_function_call);
    float (*none)(float) = nullptr;
    EXPECT_FALSE(InlineFunction<float(float)>(none));
}

} // namespace
} // namespace korvane::Tweening::test
