/*
 * Sends focus, pause and quit notifications through Application and reads the shared journal to
 * see which probes heard them. Of three probes, the disabled one and the one on an inactive object
 * must stay silent.
 */
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class ApplicationEventsTest : public JournalFixture, public WorldTest {};

TEST_F(ApplicationEventsTest, ReachActiveEnabledComponentsAndQuitComesBeforeTearDown) {
    world.Create<Probe>("On", journal);
    world.Create<Probe>("Disabled", journal).SetEnabled(false);
    GameObject& inactive = world.Create("Inactive");
    inactive.AddComponent<Probe>(journal);
    inactive.SetActive(false);
    // Creating, disabling and deactivating the probes triggers callbacks of its own, which would
    // spoil the exact list below.
    journal.clear();

    Application::NotifyFocus(false);
    Application::NotifyPause(true);
    Application::Quit();
    world.runtime().loop().Run(); // returns at once: the quit was requested
    Application::NotifyQuit();
    EXPECT_THAT(journal, ElementsAre("On.Focus(false)", "On.Pause(true)", "On.Quit"));
    EXPECT_TRUE(Application::isPlaying());
    EXPECT_FALSE(Application::isEditor());
}

} // namespace
} // namespace engine::test
