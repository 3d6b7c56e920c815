// The end screens' buttons: their haptic when the screen shows, and the level they lead to with
// the run's count cleared.
#include "engine/core/Event.h"
#include "engine/haptics/Haptics.h"
#include "game/finish/LooseButton.h"
#include "game/finish/WinButton.h"
#include "tests/game/finish/FinishFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::BatteryCountManager;
using W = korvane::SceneManagement::WorldGraphManager;

class EndScreenButtonsTest : public game::test::FinishTest {
protected:
    std::vector<engine::HapticPreset> played;
    // Declared after `played`, so it is destroyed before the vector its callback writes to.
    engine::Connection listening;

    void SetUp() override {
        FinishTest::SetUp();
        engine::Haptics::SetEnabled(true);
        listening = engine::Haptics::played().Connect(
            [this](engine::HapticPreset preset) { played.push_back(preset); });
    }
    // Gives "none" when no level is loaded, so a check fails with a readable text and no null
    // handle is followed.
    std::string LevelPath() { return W::Level().Handle() ? W::Level().Handle()->Path() : "none"; }
};

TEST_F(EndScreenButtonsTest, TheWinButtonLeadsToTheNextLevelAndTheLoseButtonToTheSameOne) {
    ASSERT_EQ(LevelPath(), "L1");
    auto& win = world.Create<game::WinButton>("WinScreen");
    EXPECT_EQ(played, std::vector{engine::HapticPreset::Success});
    // Any value but 0 would do, so that the reset shows; the lose button starts from a negative
    // count instead.
    BatteryCountManager::BatteriesCount = 4;
    win.EndLevel();
    EXPECT_EQ(BatteryCountManager::BatteriesCount, 0);
    Settle();
    EXPECT_EQ(LevelPath(), "L2");

    // A restart leaves the path at L2, just as doing nothing would, so only this counter proves
    // the reload.
    int reloads = 0;
    engine::Connection reloading = W::BeforeLevelReload.Connect(
        [&](W&, korvane::SceneManagement::SceneHandle*, engine::Scene) { ++reloads; });
    // Built inactive so that the manager is set before the enable that plays the haptic.
    engine::GameObject& screen = world.Create("LoseScreen");
    screen.SetActive(false);
    auto& lose = screen.AddComponent<game::LooseButton>();
    lose._worldGraphManager = manager;
    screen.SetActive(true);
    EXPECT_EQ(played.back(), engine::HapticPreset::Failure);
    BatteryCountManager::BatteriesCount = -2;
    lose.RestartLevel();
    EXPECT_EQ(BatteryCountManager::BatteriesCount, 0);
    // The level changes over several frames, so the checks wait until the manager has settled.
    Settle();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(LevelPath(), "L2");
}

} // namespace
