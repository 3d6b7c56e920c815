/*
 * Schedules callbacks through DelayedCall, steps the test world by hand and checks which of them
 * ran and in what frame. Mark builds callbacks that append a name and the frame number to the
 * shared calls list, so one comparison covers both order and timing. Some calls are tied to a host
 * component made by the test and others go without one; frames, game time and the host's state
 * decide whether they run.
 */
#include "engine/loop/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "korvane/Core/DelayedCall.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using korvane::Core::DelayedCall;

struct Host : engine::Component {};

class DelayedCallTest : public engine::test::WorldTest {
protected:
    // Records the frame in which a call ran.
    DelayedCall::Action Mark(const char* name) {
        // Captures the pointer, not the text, so the name must outlive the call; the tests pass
        // string literals. The frame number is read when the call runs, not when it is scheduled.
        return [this, name] {
            calls.push_back(std::string(name) + "@" + std::to_string(engine::Time::frameCount()));
        };
    }
    std::vector<std::string> calls;
};

TEST_F(DelayedCallTest, WaitsTheGivenNumberOfFrames) {
    world.Step(1);
    const int frame = engine::Time::frameCount();
    // Scheduled before the one-frame wait but due after it, so the order in calls follows the due
    // frame.
    DelayedCall::WaitForFrames(2, Mark("two"));
    DelayedCall::WaitForFrame(Mark("one"));
    DelayedCall::WaitForFrames(0, Mark("zero"));
    ASSERT_THAT(calls, ::testing::ElementsAre("zero@" + std::to_string(frame)))
        << "zero frames run inside the call";
    DelayedCall::WaitForFrames(-3, Mark("negative"));
    EXPECT_EQ(calls.size(), 2u);
    world.Step(2);
    EXPECT_THAT(calls, ::testing::ElementsAre(
                           "zero@" + std::to_string(frame), "negative@" + std::to_string(frame),
                           "one@" + std::to_string(frame + 1), "two@" + std::to_string(frame + 2)));
}

TEST_F(DelayedCallTest, TheSharedHostIsMadeOnceAndKeptAcrossSceneLoads) {
    DelayedCall& host = DelayedCall::Engine();
    EXPECT_EQ(&DelayedCall::Engine(), &host);
    EXPECT_EQ(host.gameObject().name(), "delayed_calls");
    EXPECT_EQ(host.gameObject().scene().name(), "DontDestroyOnLoad");
}

TEST_F(DelayedCallTest, EndOfFrameRunsInTheSameFrame) {
    world.Step(1);
    auto& host = world.Create<Host>("host");
    struct Caller : engine::Component {
        std::vector<std::string>* calls = nullptr;
        bool done = false;
        void Update() override {
            // The wait has to be started from inside a running frame, and once, so that a single
            // entry is expected.
            if (done) return;
            done = true;
            DelayedCall::WaitEndOfFrame(
                [this] { calls->push_back("end@" + std::to_string(engine::Time::frameCount())); });
        }
    };
    auto& caller = host.gameObject().AddComponent<Caller>();
    caller.calls = &calls;
    world.Step(1);
    EXPECT_THAT(calls, ::testing::ElementsAre("end@" + std::to_string(engine::Time::frameCount())));
}

TEST_F(DelayedCallTest, SecondsAreGameTimeAndStallWhileTimeIsStopped) {
    engine::Time::SetTimeScale(0);
    DelayedCall::WaitForSeconds(1, Mark("second"));
    world.Step(120);
    EXPECT_TRUE(calls.empty());
    engine::Time::SetTimeScale(1);
    // 55 steps must fall short of one game second and 65 must reach it; at 60 steps a second that
    // is about 0.92 s and 1.08 s.
    world.Step(55);
    EXPECT_TRUE(calls.empty());
    world.Step(10);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DelayedCallTest, ACallOnAHostDiesWithItsHost) {
    auto& deactivated = world.Create<Host>("deactivated");
    auto& destroyed = world.Create<Host>("destroyed");
    auto& kept = world.Create<Host>("kept");
    DelayedCall::WaitForFrame(deactivated, Mark("deactivated"));
    DelayedCall::WaitForSeconds(destroyed, 0.1f, Mark("destroyed"));
    DelayedCall::WaitEndOfFrame(kept, Mark("kept"));
    deactivated.gameObject().SetActive(false);
    engine::Destroy(destroyed.gameObject());
    world.Step(3);
    // Waking the host again does not bring back the call that was dropped when it was switched
    // off.
    deactivated.gameObject().SetActive(true);
    world.Step(2);
    ASSERT_EQ(calls.size(), 1u) << ::testing::PrintToString(calls);
    EXPECT_EQ(calls[0].substr(0, 4), "kept");
}

TEST_F(DelayedCallTest, CustomInstructionWaitsOnceForAnyWaitOrOneFrame) {
    world.Step(1);
    const int frame = engine::Time::frameCount();
    bool open = false;
    DelayedCall::CustomInstruction(Mark("default"));
    DelayedCall::CustomInstruction(Mark("until"), engine::WaitUntil{[&] { return open; }});
    auto& host = world.Create<Host>("host");
    DelayedCall::CustomInstruction(host, Mark("hosted"), engine::NextFrame{});
    world.Step(3);
    EXPECT_THAT(calls, ::testing::ElementsAre("default@" + std::to_string(frame + 1),
                                              "hosted@" + std::to_string(frame + 1)));
    // The waiting call reads this variable by reference, so it now runs as the third entry, while
    // default and hosted do not run again.
    open = true;
    world.Step(1);
    EXPECT_EQ(calls.size(), 3u);
}

} // namespace
