// Tabs: exactly one open after their group starts, each opening its own menu and closing the
// others' (through the menus' group), with the sprite of its state on its image.
#include "engine/render/Sprite.h"
#include "engine/ui/canvas/Image.h"
#include "korvane/Components/Tab.h"
#include "korvane/Components/TabGroup.h"
#include "tests/korvane/Components/MenuFixture.h"

#include <gtest/gtest.h>

namespace korvane::Components::test {
namespace {

// Two menus in one group and a bar that will hold their tabs. The menus' group is made before the
// tabs', and the first case relies on it starting first: the tabs then have the last word on which
// menu is open.
class TabTest : public MenuTest {
protected:
    // Tabs keep pointers to these two sprites, and the cases compare addresses to tell which one
    // is shown.
    engine::Sprite on, off;
    Menu& home = AddMenu("Home", MenuType::Main);
    Menu& shop = AddMenu("Shop", MenuType::Main);
    MenuGroup& menus = MakeGroup();
    engine::GameObject& bar = world.Create("Tabs");

    // The tab becomes a child of the bar, where the tab group is added later. It swaps sprites by
    // default here; a case that wants otherwise changes the type before the first step.
    Tab& AddTab(const std::string& name, Menu& menu) {
        auto& object = world.Create(name, bar.transform());
        auto& tab = object.AddComponent<Tab>();
        tab._menu = &menu;
        tab._activationType = Tab::ActivationType::SpriteSwap;
        tab._graphics = &object.AddComponent<engine::ui::Image>();
        tab._activeSprite = &on;
        tab._inactiveSprite = &off;
        return tab;
    }
    // Call this after adding the tabs, since the items are refreshed only here. Null means that no
    // tab opens at start.
    TabGroup& MakeTabGroup(Tab* openAtStart) {
        // While the bar is inactive the group cannot start, so its items and opening tab are in
        // place before it does.
        bar.SetActive(false);
        auto& group = bar.AddComponent<TabGroup>();
        group.RefreshItems();
        group._openAtStart = openAtStart;
        bar.SetActive(true);
        return group;
    }
    static const engine::Sprite* Shown(const Tab& tab) { return tab._graphics->sprite(); }
};

TEST_F(TabTest, OpeningATabClosesTheOthersAndSwapsTheirMenusAndSprites) {
    Tab& homeTab = AddTab("HomeTab", home);
    Tab& shopTab = AddTab("ShopTab", shop);
    TabGroup& tabs = MakeTabGroup(&homeTab);
    // The groups start during this step; before it no tab has been opened or closed by them.
    world.Step();
    EXPECT_TRUE(homeTab.IsOpen());
    EXPECT_FALSE(shopTab.IsOpen());
    EXPECT_EQ(OpenMenus(), Names{"Home"}) << "the menus' group started first, then the tabs'";
    EXPECT_EQ(Shown(homeTab), &on);
    EXPECT_EQ(Shown(shopTab), &off);

    shopTab.Open();
    EXPECT_FALSE(homeTab.IsOpen());
    EXPECT_EQ(OpenMenus(), Names{"Shop"});
    EXPECT_EQ(Shown(homeTab), &off);
    EXPECT_EQ(Shown(shopTab), &on);
    EXPECT_TRUE(tabs.IsOpened(shopTab));
    EXPECT_FALSE(menus.IsOpened(home)) << "the tab closed its menu through the menu's group";
}

TEST_F(TabTest, OpeningAnOpenTabReturnsFalseAndChangesNothing) {
    Tab& homeTab = AddTab("HomeTab", home);
    Tab& shopTab = AddTab("ShopTab", shop);
    TabGroup& tabs = MakeTabGroup(&homeTab);
    world.Step();
    // One counter serves the tab's open and close events and the menu's open event, so 0 rules out
    // a quiet close and reopen as well.
    int events = 0;
    homeTab._onOpen.AddListener([&events] { ++events; });
    homeTab._onClose.AddListener([&events] { ++events; });
    home._onOpen.AddListener([&events] { ++events; });

    // All three ways to open are tried: with the group's items, directly, and through the public
    // call without arguments. After them the group must still list the tab only once.
    EXPECT_FALSE(homeTab.Open(tabs._items));
    EXPECT_FALSE(homeTab.Open_Internal());
    homeTab.Open();
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(shopTab.IsOpen());
    EXPECT_EQ(OpenMenus(), Names{"Home"});
    EXPECT_EQ(tabs.OpenedItems().size(), 1u);
}

TEST_F(TabTest, WithoutATabToOpenAtStartEveryTabAndItsMenuIsClosed) {
    Tab& homeTab = AddTab("HomeTab", home);
    Tab& plain = AddTab("Plain", shop);
    // Set before the first step, so closing this tab at start leaves its image alone. It is given
    // the active sprite to make a wrong swap visible.
    plain._activationType = Tab::ActivationType::None;
    plain._graphics->SetSprite(&on);
    MakeTabGroup(nullptr);
    // The menus' group opens Home at start, so there is an open menu for the tabs to close.
    // Without it the empty list below would prove nothing.
    menus._openAtStart = Core::Optional<engine::Ref<Menu>>(&home);
    world.Step();
    EXPECT_FALSE(homeTab.IsOpen());
    EXPECT_FALSE(plain.IsOpen());
    EXPECT_EQ(OpenMenus(), Names{}) << "closing the home tab closed the menu opened at start";
    EXPECT_EQ(Shown(homeTab), &off);
    EXPECT_EQ(Shown(plain), &on) << "without a sprite swap the image keeps its sprite";
}

} // namespace
} // namespace korvane::Components::test
