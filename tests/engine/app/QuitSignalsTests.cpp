/*
 * Checks that SIGINT and SIGTERM end the frame loop in an orderly way. A component raises the
 * signal from its own update, and the test then compares the frame count, the recorded signal and
 * the log line.
 */
#include "engine/app/QuitSignals.h"
#include "engine/core/LogCapture.h"
#include "engine/loop/Time.h"
#include "engine/scene/Component.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <csignal>

namespace engine::test {
namespace {

// Sends the process a signal from inside a frame, as a terminal would at any moment.
struct SignalSender : Component {
    int signal = 0;
    int onFrame = 0;
    int framesSeen = 0;
    void Update() override {
        // raise returns after the handler has run, so the count below shows that the update
        // carried on.
        if (Time::frameCount() == onFrame) std::raise(signal);
        ++framesSeen;
    }
};

class QuitSignalsTest : public WorldTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuitSignalsTest, ASignalEndsTheLoopOnceTheFrameItArrivedInIsFinished) {
    LogCapture log;
    // Has to exist before the signal is raised, since by default both signals end the process.
    QuitSignals signals(world.runtime().loop());
    auto& sender = world.Create<SignalSender>("Sender");
    sender.signal = GetParam();
    sender.onFrame = 3;
    // Ten frames are the limit if the signal is ignored; stopping at 3 proves it worked.
    world.runtime().loop().RunFrames(10);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_EQ(sender.framesSeen, 3) << "the frame goes on after the signal";
    EXPECT_EQ(QuitSignals::Received(), GetParam());
    EXPECT_TRUE(log.Contains(GetParam() == SIGINT ? "Quitting on SIGINT" : "Quitting on SIGTERM"));
}

INSTANTIATE_TEST_SUITE_P(InterruptAndTerminate, QuitSignalsTest,
                         ::testing::Values(SIGINT, SIGTERM));

} // namespace
} // namespace engine::test
