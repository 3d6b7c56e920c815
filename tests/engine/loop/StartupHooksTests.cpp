/*
 * Registers four hooks in the AfterSceneLoad phase and checks that running the phase calls them in
 * order, and that a throwing hook is logged without stopping the rest. The hooks report by
 * appending their names to one shared list, and a shared switch tells the third hook whether and
 * how to throw. Both outlive a single test, so each test sets them before it runs the phase.
 */
#include "engine/core/LogCapture.h"
#include "engine/loop/StartupHooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace startup_hooks_test {

// A function-local static is built on the first call, so the list exists whenever a hook asks for
// it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
enum class Failure { None, StdException, Other };
Failure failing = Failure::None;

void First() { Calls().push_back("First"); }
void Second() { Calls().push_back("Second"); }
// Throws before it records itself, so a failed run leaves no "MaybeFails" in the list.
void MaybeFails() {
    if (failing == Failure::StdException) throw std::runtime_error("settings missing");
    // A string literal is not a std::exception, so its text is not expected in the log, just
    // "unknown exception".
    if (failing == Failure::Other) throw "settings missing";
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
    failing = Failure::None;
    StartupHooks::Run(StartupPhase::AfterSceneLoad);
    EXPECT_THAT(Calls(), ElementsAre("First", "Second", "MaybeFails", "After"));
    EXPECT_EQ(StartupHooks::Hooks(StartupPhase::AfterSceneLoad)[0].name,
              "startup_hooks_test::First");
}

TEST(StartupHooks, AFailingHookIsNamedInTheLogAndTheOthersStillRun) {
    const std::pair<Failure, const char*> cases[] = {
        {Failure::StdException, "exception: settings missing"},
        {Failure::Other, "unknown exception"},
    };
    for (const auto& [failure, logged] : cases) {
        // A fresh capture for each case, because the check below expects exactly one message.
        LogCapture log;
        Calls().clear();
        failing = failure;
        StartupHooks::Run(StartupPhase::AfterSceneLoad);
        failing = Failure::None;
        EXPECT_THAT(Calls(), ElementsAre("First", "Second", "After"));
        EXPECT_THAT(
            log.Messages(LogType::Exception),
            ElementsAre(
                std::string("Start-up hook startup_hooks_test::MaybeFails (AfterSceneLoad): ") +
                logged));
    }
}

} // namespace
} // namespace engine
