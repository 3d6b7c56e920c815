#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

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
    EXPECT_TRUE(event.Remove(Bind(&a, &Listener::Heard))) << "a fresh binding of the same pair matches";
    event.Invoke(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a2", "b2"})) << "the last occurrence went";
    EXPECT_FALSE(event.Remove(Bind(&b, &Listener::Heard)) && event.Remove(Bind(&b, &Listener::Heard)));
}

TEST(Event, InvokesASnapshotSoCallbacksMayChangeTheList) {
    Event<void()> event;
    int late = 0, first = 0;
    Delegate<void()> lateCallback = [&] { ++late; };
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
        Connection connection = event.Connect(counted);
        event.Invoke();
        EXPECT_EQ(calls, 2);
    }
    event.Invoke();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(event.Count(), 1u);
}

} // namespace
} // namespace engine
