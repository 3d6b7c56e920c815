/*
 * Checks how an events container raises its list: in order, with repeats, and unaffected by a
 * listener that edits the list meanwhile. Each test builds its events on the stack, puts pointers
 * to them in the container and counts what the listeners hear.
 */
#include "game/feedback/EventsContainer.h"
#include "korvane/MVVM/TypedEvents.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvane::MVVM::Event;
using korvane::MVVM::VoidEvent;

using EventsContainerTest = engine::test::WorldTest;

TEST_F(EventsContainerTest, RaisesEveryEventInListOrderAsOftenAsItIsListed) {
    VoidEvent win, save;
    std::vector<std::string> heard;
    win.Invoked().Add([&] { heard.push_back("win"); });
    save.Invoked().Add([&] { heard.push_back("save"); });
    auto& container = world.Create<game::EventsContainer>("LevelEnd");
    // `save` is listed twice around `win`, so both sorting and dropping duplicates would give a
    // different result.
    container._events = {Event<>(&save), Event<>(&win), Event<>(&save)};

    container.InvokeEvents();
    EXPECT_EQ(heard, (std::vector<std::string>{"save", "win", "save"}));
}

TEST_F(EventsContainerTest, AListenerThatChangesTheListDoesNotChangeTheRaiseUnderWay) {
    VoidEvent first, second;
    int secondHeard = 0;
    auto& container = world.Create<game::EventsContainer>("LevelEnd");
    container._events = {Event<>(&first), Event<>(&second)};
    // The first listener empties the list while `second` is still to come. Walking the live list
    // would lose that entry or use a dead iterator.
    first.Invoked().Add([&] { container._events.clear(); });
    second.Invoked().Add([&] { ++secondHeard; });

    container.InvokeEvents();
    EXPECT_EQ(secondHeard, 1);
    EXPECT_TRUE(container._events.empty());
}

} // namespace
