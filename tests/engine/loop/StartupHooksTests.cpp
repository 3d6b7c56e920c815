#include "engine/core/LogCapture.h"
#include "engine/loop/StartupHooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace startup_hooks_test {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
bool failing = false;

void First() { Calls().push_back("First"); }
void Second() { Calls().push_back("Second"); }
void MaybeFails() {
    if (failing) throw std::runtime_error("settings missing");
    Calls().push_back("MaybeFails");
}
void After() { Calls().push_back("After"); }

// A test binary's own hooks: the AfterSceneLoad phase holds only these.
ENGINE_STARTUP_HOOK(AfterSceneLoad, startup_hooks_test::First);
ENGINE_STARTUP_HOOK(AfterSceneLoad, startup_hooks_test::Second);
ENGINE_STARTUP_HOOK(AfterSceneLoad, startup_hooks_test::MaybeFails);
ENGINE_STARTUP_HOOK(AfterSceneLoad, startup_hooks_test::After);

} // namespace startup_hooks_test

namespace engine {
namespace {

using ::testing::ElementsAre;
using namespace startup_hooks_test;

TEST(StartupHooks, RunTheHooksOfOnePhaseInRegistrationOrder) {
    Calls().clear();
    failing = false;
    StartupHooks::Run(StartupPhase::AfterSceneLoad);
    EXPECT_THAT(Calls(), ElementsAre("First", "Second", "MaybeFails", "After"));
    EXPECT_EQ(StartupHooks::Hooks(StartupPhase::AfterSceneLoad)[0].name, "startup_hooks_test::First");
}

TEST(StartupHooks, AFailingHookIsNamedInTheLogAndTheOthersStillRun) {
    LogCapture log;
    Calls().clear();
    failing = true;
    StartupHooks::Run(StartupPhase::AfterSceneLoad);
    failing = false;
    EXPECT_THAT(Calls(), ElementsAre("First", "Second", "After"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Start-up hook startup_hooks_test::MaybeFails "
                                             "(AfterSceneLoad) failed: settings missing"));
}

} // namespace
} // namespace engine
