/*
 * Checks how long a coroutine lives compared with the component that hosts it: disabling,
 * deactivating, destroying, stopping and throwing. Routines are started on a Ticker or Thrower,
 * the world is stepped by frames, and the handle and tick count are read afterwards. A shared
 * pointer held by the routine shows whether its frame was freed as well as stopped.
 */
#include "engine/core/LogCapture.h"
#include "engine/loop/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::test {
namespace {

// Counts frames in a routine; the routine holds a shared_ptr so the test can tell (through
// use_count) whether its frame was really destroyed.
class Ticker : public Component {
public:
    int ticks = 0;
    std::shared_ptr<int> witness = std::make_shared<int>(0);

    // The pointer is passed by value, so a live routine adds one to the use count held by the
    // member.
    RoutineHandle Run() { return StartCoroutine(Loop(witness)); }

private:
    Routine Loop(std::shared_ptr<int> held) {
        // The loop has no exit, so a Ticker routine ends just when it is stopped from outside.
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    }
};

class ComponentRoutineTest : public WorldTest {};

TEST_F(ComponentRoutineTest, DisablingTheComponentDoesNotStopItsRoutines) {
    Ticker& ticker = world.Create<Ticker>("T");
    RoutineHandle handle = ticker.Run();
    ticker.SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(ticker.ticks, 2);
    EXPECT_TRUE(handle.IsRunning());
}

TEST_F(ComponentRoutineTest, DeactivatingTheObjectOrAParentEndsTheRoutineForGood) {
    GameObject& parent = world.Create("Parent");
    Ticker& ticker = world.Create("T", parent.transform()).AddComponent<Ticker>();
    RoutineHandle handle = ticker.Run();
    world.Step();
    parent.SetActive(false);
    parent.SetActive(true); // reactivating in the same frame does not bring it back
    world.Step(2);
    // The one tick comes from the step before the deactivation.
    EXPECT_EQ(ticker.ticks, 1);
    EXPECT_FALSE(handle.IsRunning());
    // The member's own reference is the one left, so the routine's copy has been released.
    EXPECT_EQ(ticker.witness.use_count(), 1);
}

TEST_F(ComponentRoutineTest, DestroyingTheHostMidWaitDestroysTheRoutineCleanly) {
    Ticker& ticker = world.Create<Ticker>("T");
    // A weak pointer is needed because the ticker, and its witness member with it, is destroyed
    // below.
    std::weak_ptr<int> witness = ticker.witness;
    RoutineHandle handle = ticker.Run();
    world.Step();
    // Destruction waits for the end of the frame, hence the step that follows.
    Destroy(ticker.gameObject());
    world.Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(witness.expired()); // the routine's frame (and what it held) is gone
}

TEST_F(ComponentRoutineTest, StartingOnAnInactiveObjectLogsAnErrorAndRunsNothing) {
    LogCapture log;
    GameObject& object = world.Create("Sleeper");
    Ticker& ticker = object.AddComponent<Ticker>();
    object.SetActive(false);
    RoutineHandle handle = ticker.Run();
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "Coroutine couldn't be started because the game object 'Sleeper' is "
                             "inactive!"));
}

TEST_F(ComponentRoutineTest, StopCoroutineAndStopAllCoroutines) {
    Ticker& ticker = world.Create<Ticker>("T");
    RoutineHandle first = ticker.Run();
    RoutineHandle second = ticker.Run();
    ticker.StopCoroutine(first);
    world.Step();
    // Two routines were started, so a single tick shows that the stopped one did not run and the
    // other was left alone.
    EXPECT_EQ(ticker.ticks, 1);
    ticker.StopAllCoroutines();
    world.Step();
    EXPECT_EQ(ticker.ticks, 1);
    EXPECT_FALSE(second.IsRunning());
}

class Thrower : public Component {
public:
    Routine Fail() {
        // The wait makes the failure happen inside a later step, where no caller of StartCoroutine
        // could catch it.
        co_await Seconds{0.05f};
        throw InvalidOperationException("routine failed");
    }
};

TEST_F(ComponentRoutineTest, ExceptionIsLoggedWithTheHostObject) {
    LogCapture log;
    Thrower& thrower = world.Create<Thrower>("Boss");
    RoutineHandle handle = thrower.StartCoroutine(thrower.Fail());
    world.Step(3);
    EXPECT_FALSE(handle.IsRunning());
    ASSERT_EQ(log.entries().size(), 1u);
    // The exception's type name is put in front of its text.
    EXPECT_EQ(log.entries()[0].message, "InvalidOperationException: routine failed");
    EXPECT_EQ(log.entries()[0].contextName, "Boss");
}

} // namespace
} // namespace engine::test
