#include "korvane/Tweening/TweenEvent.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace korvane::Tweening::test {
namespace {

std::string calls;
void First(int) { calls += "f"; }

TEST(TweenEventTest, CallbacksKeepTheIdentityADelegateOfThemWouldHave) {
    calls.clear();
    TweenEvent<void(int)> event;
    using Callback = TweenEvent<void(int)>::Callback;
    // A lambda that captures nothing is its function: a Delegate of the same lambda removes it.
    auto plain = [](int) { calls += "p"; };
    event.Add(plain);
    // A capture of eight words (a start, an end and two rotations, as a flying battery's) is
    // kept in the list and reaches the call intact.
    const std::array<double, 8> capture{1, 2, 3, 4, 5, 6, 7, 8};
    event.Add([capture](int value) { calls += std::to_string(capture[7] + value); });
    const Callback twice(&First);
    event.Add(twice);
    event.Add(twice);
    event.Invoke(1);
    EXPECT_EQ(calls, "p9.000000ff");

    calls.clear();
    EXPECT_TRUE(event.Remove(Callback(plain)));
    EXPECT_TRUE(event.Remove(twice)) << "one of the two goes";
    EXPECT_FALSE(event.Remove(Callback([](int) {}))) << "another lambda is another callback";
    event.Invoke(0);
    EXPECT_EQ(calls, "8.000000f");
    EXPECT_EQ(event.Count(), 2u);
}

TEST(TweenEventTest, DuringACallAddedOnesWaitAndRemovedOnesAreSkipped) {
    calls.clear();
    TweenEvent<void(int)> event;
    using Callback = TweenEvent<void(int)>::Callback;
    const Callback last([](int) { calls += "l"; });
    event.Add([&](int) {
        calls += "a";
        event.Remove(last);
        event.Add([](int) { calls += "n"; });
    });
    event.Add(last);
    event.Invoke(0);
    EXPECT_EQ(calls, "a");
    event.Invoke(0);
    EXPECT_EQ(calls, "aan") << "the one added during the first call runs from the second on";
}

} // namespace
} // namespace korvane::Tweening::test
