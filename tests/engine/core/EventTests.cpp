/*
 * Checks how an event keeps and calls its list of callbacks: in the order added, duplicates
 * included, and from a snapshot taken when the call begins. Removal depends on when two callbacks
 * count as the same, so the tests compare bound methods, stored delegates and bare lambdas. A
 * Connection ties one entry to a scope and takes it out at the end.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Kept at namespace scope so that lambdas can add to it without capturing anything.
int heardTotal = 0;
void HearTimesTen(int value) { heardTotal += 10 * value; }

struct Listener {
    std::vector<std::string>* journal;
    std::string name;
    void Heard(int value) { journal->push_back(name + std::to_string(value)); }
};

TEST(Event, RunsInOrderTwiceWhenAddedTwiceAndRemovesOneOccurrence) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"}, b{&journal, "b"};
    Event<void(int)> event;
    event.Add(Bind(&a, &Listener::Heard));
    event.Add(Bind(&b, &Listener::Heard));
    event.Add(Bind(&a, &Listener::Heard));
    event.Invoke(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "b1", "a1"}));

    journal.clear();
    // The list was a, b, a. Taking out the last a leaves a, b; taking out the first would have
    // journaled b2 before a2.
    EXPECT_TRUE(event.Remove(Bind(&a, &Listener::Heard)))
        << "a fresh binding of the same pair matches";
    event.Invoke(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a2", "b2"})) << "the last occurrence went";
    // b was added once, so a second removal finds nothing to match.
    EXPECT_FALSE(event.Remove(Bind(&b, &Listener::Heard)) &&
                 event.Remove(Bind(&b, &Listener::Heard)));
}

TEST(Event, InvokesASnapshotSoCallbacksMayChangeTheList) {
    Event<void()> event;
    int late = 0, first = 0;
    Delegate<void()> lateCallback = [&] { ++late; };
    // Declared before it is assigned so that the lambda can capture it by reference and remove
    // itself while running.
    Delegate<void()> firstCallback;
    firstCallback = [&] {
        ++first;
        event.Remove(firstCallback);
        event.Add(lateCallback);
    };
    event.Add(firstCallback);
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 0) << "added during the call, runs from the next one";
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 1);
}

TEST(Event, LambdasAreTheirOwnIdentityAndConnectionsEndThemselves) {
    Event<void()> event;
    int calls = 0;
    Delegate<void()> counted = [&] { ++calls; };
    Delegate<void()> lookalike = [&] { ++calls; };
    event.Add(counted);
    EXPECT_FALSE(event.Remove(lookalike));
    {
        // Connect adds a second entry for the same delegate, so one call counts twice. Leaving the
        // scope removes just that entry: the total goes from 2 to 3, and the one from Add stays.
        Connection connection = event.Connect(counted);
        event.Invoke();
        EXPECT_EQ(calls, 2);
    }
    event.Invoke();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(event.count(), 1u);
}

TEST(Event, TakesAnyCallableAndACaptureFreeLambdaPairsUpWithItself) {
    heardTotal = 0;
    int heardByObject = 0;
    struct Doubler {
        int* total;
        void operator()(int value) const { *total += 2 * value; }
    };
    // Each callback that writes heardTotal adds to its own decimal digit, so the sum shows which
    // ones ran and how often: 11111 means all five ran once. Without the units and the ended
    // connection, 1110 remains.
    Event<void(int)> event;
    auto plain = [](int value) { heardTotal += value; };
    event.Add(plain);
    event += [](int value) { heardTotal += 100 * value; };
    event.Add(Doubler{&heardByObject});
    event.Add(&HearTimesTen);
    event.Add([](auto value) { heardTotal += 1000 * value; });
    {
        Connection scoped = event.Connect([](int value) { heardTotal += 10000 * value; });
        event.Invoke(1);
    }
    EXPECT_EQ(heardTotal, 11111);
    EXPECT_EQ(heardByObject, 2);

    EXPECT_TRUE(event.Remove(plain)) << "the same capture-free lambda is the same callback";
    EXPECT_FALSE(event.Remove([](int value) { heardTotal += value; }))
        << "another lambda is another callback";
    heardTotal = 0;
    event.Invoke(1);
    EXPECT_EQ(heardTotal, 1110) << "the connection ended and the plain lambda went";
}

} // namespace
} // namespace engine
