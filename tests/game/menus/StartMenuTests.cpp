// The start screen's upgrades: what a purchase takes and gives, what the buttons and badges show
// afterwards, and that the bought size reaches the next run.
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Text.h"
#include "game/batteries/BatteryCountManager.h"
#include "game/batteries/HoleSizeChanger.h"
#include "korvane/Components/Menu.h"
#include "tests/game/menus/ShopFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::HapticPreset;
using std::vector;

// Each test fills in starting values, calls Load() to bring up the start screen, presses an
// upgrade, then reads three places: the saved values through Value(), the screen's parts through
// the helpers below, and the notices and haptics gathered in heard and haptics. Starting values
// have to be set before Load(), since the screen shows its prices, levels and buttons from them as
// it opens.
class StartMenuTest : public game::test::ShopFixture {
protected:
    // The battery count is static and outlives a test, so a count of 5 left by one test would
    // otherwise be there at the start of the next.
    void SetUp() override { game::BatteryCountManager::ResetCount(); }

    // Paths run from the start menu's own transform: "Size/Price" is the Price child of Size.
    engine::GameObject& Part(const std::string& path) {
        engine::Transform* found = menu().transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    std::string TextOf(const std::string& path) {
        return Part(path).GetComponent<engine::ui::Text>()->text();
    }
    bool Interactable(const std::string& button) {
        return Part(button).GetComponent<engine::ui::Button>()->interactable();
    }
    // Searched for at each call, so a test has to call Load() before it uses this or the helpers
    // above.
    game::StartMenu& menu() { return *engine::FindFirstObjectByType<game::StartMenu>(); }
};

TEST_F(StartMenuTest, OpeningShowsPricesAndLevelsAndEnablesWhatTheMoneyCovers) {
    // 60 lies between the two prices, so one opening shows both a disabled and an enabled button.
    values["money"] = 60;
    Load();
    EXPECT_EQ(TextOf("Size/Price"), "100");
    EXPECT_EQ(TextOf("Income/Price"), "50");
    EXPECT_EQ(TextOf("Size/Level"), "Level 1");
    EXPECT_EQ(TextOf("Income/Level"), "Level 1");
    EXPECT_FALSE(Interactable("Size")) << "60 does not cover 100";
    EXPECT_TRUE(Interactable("Income")) << "60 covers 50";
    EXPECT_FALSE(Part("Size/Max").activeSelf());
}

// The fixture's own money is used here: it equals the size price of 100, so 100 − 100 leaves 0 and
// the comparison is tested at its edge.
TEST_F(StartMenuTest, ASizeUpgradeWithExactlyEnoughMoneyLeavesNothingAndRaisesTheNextRunsStart) {
    game::StartMenu& start = Load();
    start.UpgradeSize();

    EXPECT_EQ(Value("money"), 0);
    EXPECT_EQ(Value("startBatteries"), 5);
    EXPECT_EQ(game::BatteryCountManager::BatteriesCount, 5) << "the hole shows the new size now";
    // The vectors are compared in order: the size change is announced before the money change.
    EXPECT_EQ(heard, (vector<std::string>{"sizeChanged", "moneyChanged"}));
    EXPECT_EQ(haptics, vector<HapticPreset>{HapticPreset::SoftImpact});
    EXPECT_EQ(Value("sizePrice"), 130);
    EXPECT_EQ(Value("sizeLevel"), 2);
    EXPECT_EQ(TextOf("Size/Price"), "130");
    EXPECT_EQ(TextOf("Size/Level"), "Level 2");
    EXPECT_FALSE(Interactable("Size"));
    // A purchase has to refresh both buttons, because it lowers the money that the other one
    // depends on too.
    EXPECT_FALSE(Interactable("Income")) << "0 does not cover the income price of 50";

    // The next run: its size changer starts the count from the saved start batteries.
    game::BatteryCountManager::ResetCount();
    auto& hole = world.Create<game::HoleSizeChanger>("Hole");
    hole._hole = engine::Ref<engine::Transform>(hole.transform());
    // The hole is given the same properties the menu works with, so what the purchase saved is
    // what the hole reads.
    hole.MinSize = korvane::MVVM::Property<float>(&Property<float>("minSize"));
    hole.MaxSize = korvane::MVVM::Property<float>(&Property<float>("maxSize"));
    hole._startBatteryCount = korvane::MVVM::Property<int>(&Property("startBatteries"));
    // Create() came before the fields were filled in, so the object is switched off and on to
    // enable the component again with them in place.
    hole.gameObject().SetActive(false);
    hole.gameObject().SetActive(true);
    // The count was reset above, so this 5 can only come from the saved start batteries and not
    // from the purchase itself.
    EXPECT_EQ(game::BatteryCountManager::BatteriesCount, 5);
}

// Money equal to the price is enough, and that holds at 0 as well: 0 covers 0.
TEST_F(StartMenuTest, AnIncomePriceOfZeroKeepsItsButtonEnabledWithNoMoneyLeft) {
    values["incomePrice"] = 0;
    Load().UpgradeSize();
    EXPECT_EQ(Value("money"), 0);
    EXPECT_TRUE(Interactable("Income"));
}

// Each upgrade is tried with one coin too few: 99 against 100, then 49 against 50.
TEST_F(StartMenuTest, AnUpgradeTheMoneyDoesNotCoverChangesNothing) {
    values["money"] = 99;
    game::StartMenu& start = Load();
    start.UpgradeSize();
    values["money"] = 49;
    // The menu is already loaded with 99, so the lower amount has to reach it through the
    // property.
    Property("money").SetValue(49);
    start.UpgradeIncome();
    EXPECT_EQ(Value("money"), 49);
    EXPECT_EQ(Value("startBatteries"), 0);
    EXPECT_EQ(Value("incomeInteractions"), 10);
    EXPECT_EQ(Value("sizeLevel"), 1);
    EXPECT_EQ(Value("incomeLevel"), 1);
    // Setting the money property directly a few lines up is not heard either: the notice belongs
    // to a purchase.
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(haptics.empty());
}

TEST_F(StartMenuTest, AnIncomeUpgradeRaisesBothIncomesThePriceAndTheLevel) {
    // Bought from the fixture's 100: 100 − 50 leaves 50, and the income per interaction goes from
    // 10 to 15.
    Load().UpgradeIncome();
    EXPECT_EQ(Value("money"), 50);
    EXPECT_EQ(Value("incomeInteractions"), 15);
    EXPECT_EQ(Value("incomeBoss"), 25);
    EXPECT_EQ(Value("incomePrice"), 75);
    EXPECT_EQ(TextOf("Income/Price"), "75");
    EXPECT_EQ(TextOf("Income/Level"), "Level 2");
    // No "sizeChanged" here, since an income upgrade leaves the hole as it is.
    EXPECT_EQ(heard, vector<std::string>{"moneyChanged"});
    EXPECT_EQ(haptics, vector<HapticPreset>{HapticPreset::SoftImpact});
    EXPECT_FALSE(Interactable("Income")) << "50 does not cover 75";
    EXPECT_FALSE(Interactable("Size"));
}

struct MaximumCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* what;
    const char* raised; // the value that starts 5 below its maximum
    int value;
    bool buySize; // else the income upgrade
};

class StartMenuMaximumTest : public StartMenuTest,
                             public testing::WithParamInterface<MaximumCase> {};

TEST_P(StartMenuMaximumTest, AnUpgradeAtItsMaximumShowsTheBadgeAndStaysDisabledWhateverTheMoney) {
    const MaximumCase& c = GetParam();
    const std::string button = c.buySize ? "Size" : "Income";
    // Plenty for the purchase and for what is checked after it, so a disabled button can only mean
    // the maximum.
    values["money"] = 1000;
    // One value is raised and the others keep the fixture's. In the ChestIncome case
    // incomeInteractions is still far from its maximum, so one of the two incomes reaching its
    // limit is enough to end the sale.
    values[c.raised] = c.value;
    game::StartMenu& start = Load();
    EXPECT_TRUE(Interactable(button)) << "below the maximum it is for sale";
    if (c.buySize)
        start.UpgradeSize();
    else
        start.UpgradeIncome();
    EXPECT_FALSE(Interactable(button));
    EXPECT_TRUE(Part(button + "/Max").activeSelf());
    EXPECT_FALSE(Part(button + "/Price").activeSelf());
    EXPECT_TRUE(Interactable(c.buySize ? "Income" : "Size")) << "the other one is still for sale";

    // Opened again (the next visit), it is still at its maximum.
    start.gameObject().SetActive(false);
    // Nothing is bought in between, so the badge and the button must come from the saved values
    // and not from the purchase that just ended.
    start.gameObject().SetActive(true);
    EXPECT_FALSE(Interactable(button));
    EXPECT_TRUE(Part(button + "/Max").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Maxima, StartMenuMaximumTest,
    testing::Values(MaximumCase{"StartBatteries", "startBatteries", 15, true},
                    MaximumCase{"StationIncome", "incomeInteractions", 95, false},
                    MaximumCase{"ChestIncome", "incomeBoss", 95, false}),
    [](const testing::TestParamInfo<MaximumCase>& param) { return std::string(param.param.what); });

TEST_F(StartMenuTest, ActivatingTheRunClosesTheStartScreen) {
    game::StartMenu& start = Load();
    auto* screen = start.GetComponent<korvane::Components::Menu>();
    // Asserted first, so that the check after ActivateEvent() sees a change and not a screen that
    // was never open.
    ASSERT_TRUE(screen->IsOpen());
    start.ActivateEvent();
    EXPECT_FALSE(screen->IsOpen());
}

} // namespace
