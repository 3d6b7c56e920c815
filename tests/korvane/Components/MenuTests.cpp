// Menus open and close through their group: a Main menu closes the other Main menus, every opened
// menu goes on top with the kept-on-top overlays above it, shared content stays while another
// open menu shows it, escape closes overlays, and the group's start sets the first screen.
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/EventList.h"
#include "engine/ui/canvas/RectTransform.h"
#include "tests/korvane/Components/MenuFixture.h"

#include <gtest/gtest.h>

namespace korvane::Components::test {
namespace {

// Follows both the set of open menus and the child order, since opening changes each of them.
TEST_F(MenuTest, AMainMenuClosesTheOtherMainMenuWhileOverlaysStayAndKeptOnTopOnesMoveAbove) {
    Menu& home = AddMenu("Home", MenuType::Main);
    Menu& shop = AddMenu("Shop", MenuType::Main);
    Menu& popup = AddMenu("Popup", MenuType::Overlay);
    Menu& banner = AddMenu("Banner", MenuType::Overlay, true);
    MenuGroup& group = MakeGroup();
    // Runs the group's start, which closes everything, so the steps below begin with no open menu.
    world.Step();
    ASSERT_EQ(OpenMenus(), Names{}) << "the group closes everything at start";

    // Opened in this order, Home, Popup and Banner each end up last in turn, which leaves Shop,
    // not opened yet, at the bottom.
    home.Open();
    popup.Open();
    banner.Open();
    EXPECT_EQ(Order(), (Names{"Shop", "Home", "Popup", "Banner"})) << "each opened menu on top";

    // From Shop, Home, Popup, Banner, Shop moves to the end and Banner goes back above it, giving
    // Home, Popup, Shop, Banner. Home closes because it is the other Main menu, but it keeps its
    // place among the children.
    shop.Open();
    EXPECT_EQ(OpenMenus(), (Names{"Popup", "Shop", "Banner"}));
    EXPECT_EQ(Order(), (Names{"Home", "Popup", "Shop", "Banner"}))
        << "the new menu goes over the plain overlay, the kept-on-top one over it";
    EXPECT_TRUE(group.IsOpened(shop));

    // The same in the other direction: Home closes Shop and lands between Popup and Banner.
    home.Open();
    EXPECT_EQ(OpenMenus(), (Names{"Popup", "Home", "Banner"}));
    banner.Close();
    EXPECT_FALSE(group.IsOpened(banner));
    EXPECT_EQ(OpenMenus(), (Names{"Popup", "Home"}));
}

// Opening twice must not raise _onOpen again, move the menu or report success.
TEST_F(MenuTest, OpeningAnOpenMenuChangesNothing) {
    Menu& home = AddMenu("Home", MenuType::Main);
    AddMenu("Shop", MenuType::Main);
    MenuGroup& group = MakeGroup();
    world.Step();
    int opened = 0;
    home._onOpen.AddListener([&opened] { ++opened; });
    home.Open();
    // Added so that Home is no longer last. Otherwise a second move to the top would leave the
    // order as it was and go unnoticed.
    AddMenu("Later", MenuType::Overlay); // last child now
    home.Open();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Order(), (Names{"Shop", "Home", "Later"})) << "not moved on top again";
    // The overload that takes the items returns false for a menu that is already open.
    EXPECT_FALSE(home.Open(group._items));
}

// TopBar is listed by both menus and ShopSign by Shop alone, so closing Shop has to treat the two
// differently.
TEST_F(MenuTest, SharedContentStaysVisibleWhileAnotherOpenMenuListsIt) {
    // Both are created outside Screens, so they are neither items of the group nor part of the
    // child order.
    auto& topBar = engine::ui::RectTransform::Of(world.Create("TopBar"));
    auto& shopSign = engine::ui::RectTransform::Of(world.Create("ShopSign"));
    Menu& home = AddMenu("Home", MenuType::Main);
    Menu& shop = AddMenu("Shop", MenuType::Overlay);
    home._sharedContent = {&topBar};
    shop._sharedContent = {&topBar, &shopSign};
    MakeGroup();
    world.Step();
    EXPECT_FALSE(topBar.gameObject().activeSelf()) << "closing at start hides shared content";

    home.Open();
    shop.Open();
    EXPECT_TRUE(shopSign.gameObject().activeSelf());
    // Home is still open and lists TopBar, so only ShopSign is hidden; TopBar goes once Home
    // closes as well.
    shop.Close();
    EXPECT_TRUE(topBar.gameObject().activeSelf()) << "home still shows it";
    EXPECT_FALSE(shopSign.gameObject().activeSelf()) << "only the shop showed it";
    home.Close();
    EXPECT_FALSE(topBar.gameObject().activeSelf());
}

// MakeGroup is not called here, so each menu acts on its own object only.
TEST_F(MenuTest, AMenuWithoutAGroupOpensAndClosesAloneWithoutMovingOrClosingOthers) {
    Menu& home = AddMenu("Home", MenuType::Main);
    Menu& shop = AddMenu("Shop", MenuType::Main);
    AddMenu("Banner", MenuType::Overlay, true);
    // There is no group to close the menus at start, so the two are made inactive by hand. Banner
    // stays active throughout.
    home.gameObject().SetActive(false);
    shop.gameObject().SetActive(false);
    world.Step();
    EXPECT_EQ(home.Group(), nullptr);

    home.Open();
    shop.Open();
    // Both Main menus are open at once, and Shop has not moved above Banner: exclusion and
    // ordering are the group's work.
    EXPECT_EQ(OpenMenus(), (Names{"Home", "Shop", "Banner"}));
    EXPECT_EQ(Order(), (Names{"Home", "Shop", "Banner"}));
    home.Close();
    EXPECT_EQ(OpenMenus(), (Names{"Shop", "Banner"}));
}

// Three open menus react differently: Home is a Main menu and stays, Popup is an overlay and
// closes, and Sticky is an overlay that opts out.
TEST_F(MenuTest, EscapeClosesOnlyTheOpenOverlaysThatCloseOnEscape) {
    Menu& home = AddMenu("Home", MenuType::Main);
    Menu& popup = AddMenu("Popup", MenuType::Overlay);
    Menu& sticky = AddMenu("Sticky", MenuType::Overlay);
    sticky._closeOnEscape = false;
    MenuGroup& group = MakeGroup();
    world.Step();
    home.Open();
    popup.Open();
    sticky.Open();
    world.Step();
    EXPECT_EQ(OpenMenus(), (Names{"Home", "Popup", "Sticky"})) << "no key, nothing closes";

    auto& input = engine::InputSystem::Current();
    // The event is only queued here; the next Step handles it.
    input.Push(engine::InputEvent::Key(engine::InputEvent::Kind::KeyDown, engine::KeyCode::Escape));
    world.Step();
    EXPECT_EQ(OpenMenus(), (Names{"Home", "Sticky"}));
    EXPECT_FALSE(group.IsOpened(popup)) << "closed through its group";

    // No key-up was sent, so escape still counts as held. A menu opened meanwhile must survive the
    // frame, or holding the key would close each new overlay at once.
    popup.Open();
    world.Step(); // escape still held: only its press closes
    EXPECT_EQ(OpenMenus(), (Names{"Home", "Sticky", "Popup"}));
}

TEST_F(MenuTest, ClickListsOpenAndCloseAMenuByNamingItsObject) {
    Menu& home = AddMenu("Home", MenuType::Main);
    Menu& shop = AddMenu("Shop", MenuType::Main);
    MakeGroup();
    world.Step();
    home.Open();
    // Builds an event list with one stored call, as a button's click list would hold. The target
    // is the game object, not the Menu, so the call has to find the method on the object's
    // components by name.
    auto call = [](Menu& menu, const char* method) {
        engine::EventList<> clicks;
        engine::PersistentCall click;
        click.target = &menu.gameObject();
        click.method = method;
        clicks.calls.push_back(click);
        clicks.Invoke();
    };
    // Home closes as Shop opens, which shows that the call took the group's path; a menu opening
    // alone would have left both open.
    call(shop, "Open");
    EXPECT_EQ(OpenMenus(), Names{"Shop"}) << "opened through its group";
    call(shop, "Close");
    EXPECT_EQ(OpenMenus(), Names{});
}

// A plain TEST with its own world per row, because the group's options must be set before it
// wakes.
TEST(MenuGroupStart, ClosesAllAndThenOpensTheMenuToOpenAtStart) {
    struct Case {
        const char* what;
        bool closeAllAtStart;
        bool openShop;     // _openAtStart names the shop...
        bool optionOn;     // ...and is enabled
        bool shopInactive; // the shop's object starts inactive
        Names open;
    };
    // In the fourth row nothing is closed, so even two Main menus stay open together. In the last
    // row Shop starts inactive, so opening it is a real change that closes Home and leaves Popup,
    // an overlay, alone.
    const Case cases[] = {
        {"the defaults close everything", true, false, false, false, {}},
        {"then the menu to open", true, true, true, false, {"Shop"}},
        {"a disabled option opens nothing", true, true, false, false, {}},
        {"left as they were", false, false, false, false, {"Home", "Shop", "Popup"}},
        {"opening closes the other main menu", false, true, true, true, {"Popup", "Shop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::test::World run;
        auto& root = run.Create("Screens");
        auto add = [&](const char* name, MenuType type) -> Menu& {
            auto& menu = run.Create(name, root.transform()).AddComponent<Menu>();
            menu._type = type;
            return menu;
        };
        add("Home", MenuType::Main);
        Menu& shop = add("Shop", MenuType::Main);
        add("Popup", MenuType::Overlay);
        shop.gameObject().SetActive(!c.shopInactive);
        // Kept inactive while the group is added and set up, so that it wakes only when its items
        // and options are in place.
        root.SetActive(false);
        auto& group = root.AddComponent<MenuGroup>();
        group.RefreshItems();
        group._closeAllAtStart = c.closeAllAtStart;
        if (c.openShop) group._openAtStart = Core::Optional<engine::Ref<Menu>>(&shop);
        // Has to follow the assignment above, which replaces the whole option together with its
        // enabled flag.
        group._openAtStart.enabled = c.optionOn;
        root.SetActive(true);
        run.Step();
        Names open;
        for (int i = 0; i < root.transform().childCount(); ++i)
            if (root.transform().GetChild(i).gameObject().activeSelf())
                open.push_back(root.transform().GetChild(i).gameObject().name());
        EXPECT_EQ(open, c.open);
        // Being active and being opened by the group are different things: in the fourth row Shop
        // is active, yet IsOpened is false because the group never opened it.
        EXPECT_EQ(group.IsOpened(shop), c.optionOn && c.openShop);
    }
}

// Title has no Menu and Inner is a grandchild, so two of the four objects below Screens are
// listed.
TEST_F(MenuTest, RefreshItemsListsTheMenusOfTheDirectChildrenInChildOrder) {
    AddMenu("Home", MenuType::Main);
    world.Create("Title", screens.transform()); // no menu: skipped
    Menu& shop = AddMenu("Shop", MenuType::Main);
    world.Create("Inner", shop.transform()).AddComponent<Menu>(); // a grandchild: not the group's
    MenuGroup& group = MakeGroup();
    Names items;
    for (const auto& item : group._items) items.push_back(item->gameObject().name());
    EXPECT_EQ(items, (Names{"Home", "Shop"}));
    // MakeGroup reactivates Screens, and that wakes the group without needing a Step.
    EXPECT_EQ(shop.Group(), &group) << "the group handed itself to its items when it woke";
}

} // namespace
} // namespace korvane::Components::test
