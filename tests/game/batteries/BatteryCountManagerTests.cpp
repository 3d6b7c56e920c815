// The shared battery count: each operation changes it and raises its event, losses that leave
// nothing raise the fail event, and spending at the finish raises the win-without-chest one.
#include "game/batteries/BatteryCountManager.h"
#include "tests/game/batteries/RunModelFixture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using game::BatteryCountManager;

// Calls the manager directly and compares two results: the static count and the journal of events
// that the model hears. SetUp gives each test a manager wired to the model's four events. Tests
// set the count by assignment, run an operation or some frames, and then read both.
class BatteryCountManagerTest : public engine::test::WorldTest {
protected:
    game::test::RunModelFixture model;
    BatteryCountManager* manager = nullptr;

    void SetUp() override {
        // The count is shared by the whole process, so it is reset before the manager is created.
        BatteryCountManager::ResetCount();
        manager = &world.Create<BatteryCountManager>("Hole");
        model.Wire(*manager);
    }
};

TEST_F(BatteryCountManagerTest, EachOperationChangesTheCountAndRaisesItsEvents) {
    // Plain functions rather than member pointers: GCC's alignment check misreads a member
    // pointer to a function at an odd address.
    using Operation = void (*)(BatteryCountManager&, int);
    // A lambda without captures converts to a plain function pointer, so these can sit in the
    // table; adding a capture would stop that.
    const Operation Add = [](BatteryCountManager& m, int n) { m.AddCount(n); };
    const Operation AddLong = [](BatteryCountManager& m, int n) { m.AddCountLong(n); };
    const Operation Minus = [](BatteryCountManager& m, int n) { m.MinusCount(n); };
    const Operation MinusLong = [](BatteryCountManager& m, int n) { m.MinusCountLong(n); };
    const Operation MinusLongEnd = [](BatteryCountManager& m, int n) { m.MinusCountLongEnd(n); };
    struct Case {
        const char* name;
        Operation operation;
        std::int32_t start;
        int argument;
        std::int32_t after;
        std::vector<std::string> events;
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The fail event depends on the resulting count and not on crossing zero: -2 minus 0 is still
    // -2 and raises it again. At the upper limit the sum is held: 5 + 2147483647 stays at
    // 2147483647. Taking away -3 adds, so 2 becomes 5.
    const Case cases[] = {
        {"AddCount", Add, 0, 3, 3, {"change"}},
        {"AddCountLong of 0", AddLong, 4, 0, 4, {"long"}},
        {"MinusCount leaving some", Minus, 5, 2, 3, {"change"}},
        {"MinusCount to exactly 0", Minus, 5, 5, 0, {"change", "fail"}},
        {"MinusCountLong to 0", MinusLong, 1, 1, 0, {"long", "fail"}},
        {"MinusCountLong below 0", MinusLong, 1, 3, -2, {"long", "fail"}},
        {"MinusCountLong from below 0", MinusLong, -2, 0, -2, {"long", "fail"}},
        {"MinusCountLongEnd to 0", MinusLongEnd, 1, 1, 0, {"long", "end"}},
        {"MinusCountLongEnd leaving some", MinusLongEnd, 3, 1, 2, {"long"}},
        {"AddCount past the int32 limit", Add, 5, kMax, kMax, {"change"}},
        {"MinusCount of a negative number", Minus, 2, -3, 5, {"change"}},
    };
    for (const Case& c : cases) {
        BatteryCountManager::BatteriesCount = c.start;
        // The journal keeps growing across rows, so it is emptied before each operation.
        model.heard.clear();
        c.operation(*manager, c.argument);
        EXPECT_EQ(BatteryCountManager::BatteriesCount, c.after) << c.name;
        EXPECT_EQ(model.heard, c.events) << c.name;
    }
}

TEST_F(BatteryCountManagerTest, ListenersHearTheStartingCountOnceBeforeTheFirstFrame) {
    BatteryCountManager::BatteriesCount = 7;
    // Three frames are run so that an event repeated in a later frame would show as a second
    // entry.
    world.Step(3);
    EXPECT_EQ(model.heard, std::vector<std::string>{"change"});
    EXPECT_EQ(BatteryCountManager::BatteriesCount, 7);
}

TEST_F(BatteryCountManagerTest, AnUnboundEventIsSkipped) {
    // This manager is never passed to Wire, so its four events stay unbound.
    auto& bare = world.Create<BatteryCountManager>("Bare");
    world.Step(1);
    BatteryCountManager::BatteriesCount = 1;
    // Going from 1 to 0 reaches the finish event, and the next call, from 0 to -1, reaches the
    // fail event, so both are tried unbound.
    bare.MinusCountLongEnd(1);
    bare.MinusCount(1);
    EXPECT_EQ(BatteryCountManager::BatteriesCount, -1);
}

} // namespace
