/*
 * Tests the coroutine scheduler: when each kind of wait ends, how routines nest, fail and stop,
 * and when their state is released. A routine runs inside Start up to its first wait; after that
 * the frame loop resumes it in the stage its wait belongs to. The fixture's log records label,
 * frame and stage at each mark, so an expected string pins down the exact moment. Most routines
 * are lambdas whose captures live in the lambda object and not in the coroutine, so the lambda has
 * to be a named local that outlives the last resume.
 */
#include "engine/core/LogCapture.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Runtime.h"
#include "engine/loop/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

// Routines on the bare scheduler, with 1/60 s frames and 0.02 s fixed steps. Each routine writes
// "label@frame" when it resumes, so the tests read when every wait ended.
class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() : runtime(Options()) {}
    // Static because the constructor calls it while the runtime member is still being built.
    static RuntimeOptions Options() {
        RuntimeOptions options;
        options.fixedFrameTime = 1.0 / 60.0;
        return options;
    }

    // Writes "outside" as the stage when no frame is running, which is how code run directly by
    // Start in a test body shows up, at frame 0.
    void Mark(const std::string& label) {
        std::string stage =
            runtime.loop().InFrame() ? FrameStageName(runtime.loop().currentStage()) : "outside";
        log.push_back(label + "@" + std::to_string(Time::frameCount()) + ":" + stage);
    }
    RoutineHandle Start(Routine routine) { return runtime.routines().Start(std::move(routine)); }
    void Step(int frames = 1) { runtime.loop().RunFrames(frames); }

    Runtime runtime;
    std::vector<std::string> log;
};

TEST_F(RoutineTest, StartRunsUpToTheFirstWaitAndARoutineWithoutWaitsEndsInside) {
    // The flag is a by-value parameter and is copied into the coroutine, while the captured this
    // is read through the lambda, also after the wait.
    auto body = [this](bool wait) -> Routine {
        Mark("begin");
        if (wait) co_await NextFrame{};
        Mark("end");
    };
    RoutineHandle quick = Start(body(false));
    EXPECT_FALSE(quick.IsRunning());
    RoutineHandle slow = Start(body(true));
    EXPECT_TRUE(slow.IsRunning());
    EXPECT_THAT(log, ElementsAre("begin@0:outside", "end@0:outside", "begin@0:outside"));
    Step();
    EXPECT_EQ(log.back(), "end@1:Routines");
    EXPECT_FALSE(slow.IsRunning());
}

struct WaitCase {
    const char* name;
    // A factory and not a finished instruction, so the wait is built at the moment the routine
    // starts, inside frame 1.
    std::function<WaitInstruction()> wait;
    const char*
        resumed; // "frame:stage" of the resume when started from the Update stage of frame 1
};

class RoutineWaits : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, ResumeAtTheirMoment) {
    auto routine = [this](WaitInstruction wait) -> Routine {
        co_await wait;
        Mark("resumed");
    };
    bool started = false;
    runtime.loop().Hook(FrameStage::Update).Add([&] {
        // The hook runs in every Update; the exchange lets just the first one start the routine.
        // 120 frames are 2 s, enough for the longest case at frame 97.
        if (!std::exchange(started, true)) Start(routine(GetParam().wait()));
    });
    Step(120);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], std::string("resumed@") + GetParam().resumed);
}

// Starting in Update puts the routine after frame 1's fixed steps, so FixedStep ends in frame 2,
// when 2/60 s has passed the first 0.02 s step. NextFrame skips frame 1's own Routines stage,
// which is still to come. Half a second is 30 frames, hence 31. Conditions that already hold do
// not suspend, so those cases stay in the Update stage.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineWaits,
    ::testing::Values(
        WaitCase{"NextFrame", [] { return NextFrame{}; }, "2:Routines"},
        WaitCase{"EndOfFrame", [] { return EndOfFrame{}; }, "1:EndOfFrame"},
        WaitCase{"FixedStep", [] { return FixedStep{}; }, "2:FixedRoutines"},
        // 1.6 s from frame 1 (t = 1/60) ends at t = 1.6 + 1/60, frame 97.
        WaitCase{"Seconds", [] { return Seconds{1.6f}; }, "97:Routines"},
        WaitCase{"RealtimeSeconds", [] { return RealtimeSeconds{0.5f}; }, "31:Routines"},
        WaitCase{"WaitUntilFrame", [] { return WaitUntil{[] { return Time::frameCount() >= 5; }}; },
                 "5:Routines"},
        WaitCase{"WaitWhileFrame", [] { return WaitWhile{[] { return Time::frameCount() < 7; }}; },
                 "7:Routines"},
        WaitCase{"WaitUntilAlreadyTrue", [] { return WaitUntil{[] { return true; }}; }, "1:Update"},
        WaitCase{"DoneOperation", [] { return AsyncOperation::Done(); }, "1:Update"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RoutineTest, SecondsWaitForScaledTimeAndNeverEndWhileTheScaleIsZero) {
    auto routine = [this]() -> Routine {
        co_await Seconds{0.1f};
        Mark("done");
    };
    Start(routine());
    Time::SetTimeScale(0);
    Step(30);
    EXPECT_TRUE(log.empty());
    Time::SetTimeScale(1);
    Step(6);
    // The 30 frames at scale 0 add nothing; 0.1 s then takes 6 frames at 1/60 s, and 30 + 6 = 36.
    EXPECT_THAT(log, ElementsAre("done@36:Routines"));
}

TEST_F(RoutineTest, AwaitingAnOperationResumesInTheFrameAfterItCompletes) {
    auto operation = std::make_shared<AsyncOperation>();
    auto routine = [&]() -> Routine {
        co_await operation;
        Mark("loaded");
    };
    Start(routine());
    Step(2);
    // SceneLoads comes after Routines within a frame, so completing there in frame 3 leaves frame
    // 4 as the first chance to resume.
    runtime.loop().Hook(FrameStage::SceneLoads).Add([&] {
        if (Time::frameCount() == 3) operation->Complete();
    });
    Step(2);
    EXPECT_THAT(log, ElementsAre("loaded@4:Routines"));
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndResumesItsCallerWhenItEnds) {
    auto child = [this]() -> Routine {
        Mark("child begins");
        co_await NextFrame{};
        Mark("child ends");
    };
    auto parent = [&]() -> Routine {
        Mark("parent begins");
        co_await child();
        Mark("parent resumes");
        co_await child();
    };
    RoutineHandle handle = Start(parent());
    Step(2);
    // In frame 1 the child's end, the parent's resume and the second child's start all happen in
    // one pass. The second child's own wait still holds until frame 2, and the parent ends with
    // it.
    EXPECT_THAT(log, ElementsAre("parent begins@0:outside", "child begins@0:outside",
                                 "child ends@1:Routines", "parent resumes@1:Routines",
                                 "child begins@1:Routines", "child ends@2:Routines"));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ExceptionOfANestedRoutineReachesItsCaller) {
    auto child = []() -> Routine {
        // Waiting first makes the throw happen in a later frame, when the scheduler resumes the
        // child, and not while the parent is still inside Start.
        co_await NextFrame{};
        throw InvalidOperationException("child failed");
    };
    std::string caught;
    auto parent = [&]() -> Routine {
        try {
            co_await child();
        } catch (const InvalidOperationException& e) {
            caught = e.what();
        }
    };
    Start(parent());
    Step();
    EXPECT_EQ(caught, "child failed");
}

TEST_F(RoutineTest, EscapingExceptionIsLoggedWithTheHostAndEndsOnlyThatRoutine) {
    LogCapture capture;
    struct Host : Object {
    } host;
    host.SetName("Boss");
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw InvalidOperationException("boom");
    };
    auto steady = [this]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            Mark("tick");
        }
    };
    // The host supplies the name for the log entry; its liveness check is left empty. The failing
    // routine ends in frame 1, while the steady one ticks in frames 1 and 2.
    RoutineHandle bad = runtime.routines().Start(failing(), RoutineHost{&host, {}});
    RoutineHandle good = Start(steady());
    Step(2);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
    EXPECT_EQ(log.size(), 2u);
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.entries()[0].message, "InvalidOperationException: boom");
    EXPECT_EQ(capture.entries()[0].contextName, "Boss");
}

TEST_F(RoutineTest, StoppedRoutinesNeverResumeAndOneStoppingItselfRunsToItsNextWait) {
    // The label is taken by value so the coroutine keeps its own copy; a reference to the
    // temporary string would dangle after the first wait.
    auto loop = [this](std::string label, RoutineHandle* self) -> Routine {
        for (;;) {
            co_await NextFrame{};
            Mark(label);
            if (self) {
                runtime.routines().Stop(*self);
                Mark(label + " after stop");
            }
        }
    };
    RoutineHandle self;
    RoutineHandle other = Start(loop("other", nullptr));
    // The address of self is passed before self is assigned. This works because Start returns at
    // the first wait, and the handle is first read on the resume in frame 1.
    self = Start(loop("self", &self));
    runtime.routines().Stop(other);
    Step(3);
    EXPECT_THAT(log, ElementsAre("self@1:Routines", "self after stop@1:Routines"));
    EXPECT_FALSE(self.IsRunning());
    EXPECT_FALSE(other.IsRunning());
}

TEST_F(RoutineTest, AHandleCanBeAwaitedUntilItsRoutineEnds) {
    auto worker = [this]() -> Routine {
        co_await Seconds{0.05f};
        Mark("worker done");
    };
    RoutineHandle work = Start(worker());
    auto waiter = [&]() -> Routine {
        co_await work;
        Mark("waiter done");
    };
    Start(waiter());
    Step(6);
    // 0.05 s is 3 frames, and the waiter resumes in the same pass that ends the worker.
    EXPECT_THAT(log, ElementsAre("worker done@3:Routines", "waiter done@3:Routines"));
}

TEST_F(RoutineTest, HostLivenessCheckEndsTheRoutineBeforeItsNextResume) {
    bool hostActive = true;
    auto routine = [this]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            Mark("tick");
        }
    };
    RoutineHandle handle =
        runtime.routines().Start(routine(), RoutineHost{nullptr, [&] { return hostActive; }});
    Step();
    hostActive = false;
    // The tick of frame 1 stays the only one: the check fails before the resume, so the body does
    // not run again and the scheduler drops the routine.
    Step();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(runtime.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, RoutineStartedByARoutineWaitsForTheNextPass) {
    auto inner = [this]() -> Routine {
        Mark("inner begins");
        co_await EndOfFrame{};
        Mark("inner end of frame");
        co_await EndOfFrame{};
        Mark("inner next end of frame");
    };
    auto outer = [&]() -> Routine {
        co_await EndOfFrame{};
        Start(inner());
    };
    Start(outer());
    Step(3);
    // The inner routine begins at once, inside the EndOfFrame pass of frame 1, but its own wait
    // for that stage must not be met by the pass already under way. Otherwise both of its waits
    // could end in one frame.
    EXPECT_THAT(log, ElementsAre("inner begins@1:EndOfFrame", "inner end of frame@2:EndOfFrame",
                                 "inner next end of frame@3:EndOfFrame"));
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// The condition counts its own calls and turns false on the third, which ends the wait.
Routine WaitWhileCounting(std::shared_ptr<int> shared) {
    auto below3 = [shared] { return ++*shared < 3; };
    co_await WaitWhile(below3);
}
// Nothing in the test raises the counter to 100, so this routine waits until it is stopped. The
// 64-character text exceeds the usual small-string buffer, so the condition owns heap memory
// besides the counter.
Routine WaitUntilHundred(std::shared_ptr<int> shared) {
    auto reached = [shared, text = std::string(64, 'x')] { return *shared >= 100; };
    co_await WaitUntil(reached);
}

// A condition that owns heap state (declared before the co_await, as Waits.h asks) is released
// exactly once, whether the routine ends right after the wait or is stopped while waiting.
TEST_F(RoutineTest, ConditionsWithCapturedStateAreReleasedOnce) {
    auto counter = std::make_shared<int>(0);
    RoutineHandle stopped = Start(WaitUntilHundred(counter));
    // Measured and not written as a number, because it depends on how many copies the routine and
    // its wait hold.
    const long heldByTheWaitingRoutine = counter.use_count();
    Start(WaitWhileCounting(counter));
    Step(5);
    EXPECT_EQ(counter.use_count(), heldByTheWaitingRoutine)
        << "the finished routine released its condition";
    runtime.routines().Stop(stopped);
    Step(1);
    // Just the test's own pointer is left. The count is read after one more frame, so the release
    // need not happen inside Stop itself.
    EXPECT_EQ(counter.use_count(), 1);
}

} // namespace
} // namespace engine
