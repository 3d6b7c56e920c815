/*
 * Checks how a page group shares a list of items among pages cloned from a template, sets those
 * pages side by side, shows fewer of them for a shorter list and rejects a null item. Most tests
 * call Build to wire the view, pass rectangles from Items to SetContent, and read the result from
 * ActivePages or as text from Layout. Build has to come before SetContent, because the group
 * pointer is null until then. One test wires the group by hand, since it needs a page under the
 * content before the group becomes active.
 */
#include "engine/assets/Instantiate.h"
#include "engine/scene/GameObject.h"
#include "korvane/Components/PageGroup.h"
#include "tests/korvane/Components/PagedGridFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using engine::ui::RectTransform;

class PageGroupTest : public korvane::test::PagedGridTest {
protected:
    // The item names each active page holds, page by page: "0 1 2|3 4 5|6".
    std::string Layout() const {
        std::string text;
        for (const korvane::Components::Page* page : group->ActivePages()) {
            if (!text.empty()) text += '|';
            const engine::Transform& grid = page->_grid->transform();
            for (int i = 0; i < grid.childCount(); ++i) {
                // Children that are switched off are not shown, so they are left out of the text.
                if (!grid.GetChild(i).gameObject().activeSelf()) continue;
                if (i > 0) text += ' ';
                // Every active child must carry a name given by Items. A name shorter than four
                // characters would make substr throw.
                text += grid.GetChild(i).name().substr(4); // "Item12" -> "12"
            }
        }
        return text;
    }
};

TEST_F(PageGroupTest, ItemsFillPagesInListOrderUpToEachPagesCapacity) {
    struct Case {
        Vector2 cell;
        int items;
        std::string layout;
    };
    // The page is 100 × 100, so cells of 100 × 33 give 1 × 3 = 3 places, and 7 items fill pages of
    // 3, 3 and 1. Cells of 50 × 50 give 2 × 2 = 4 places, and 5 items make pages of 4 and 1.
    for (const Case& c : {
             Case{{100, 33}, 7, "0 1 2|3 4 5|6"}, // 1 column × 3 rows
             Case{{50, 50}, 5, "0 1 2 3|4"},      // 2 × 2
             Case{{100, 33}, 3, "0 1 2"},
             Case{{500, 500}, 2, "0|1"}, // a cell larger than the page still fits one item
             Case{{100, 33}, 0, ""},
         }) {
        Build(c.cell);
        group->SetContent(Items(c.items));
        EXPECT_EQ(Layout(), c.layout) << c.items << " items in cells of " << c.cell.x;
    }
}

TEST_F(PageGroupTest, ItemsArePlacedInTheGridAtScaleOne) {
    Build({100, 33});
    std::vector<RectTransform*> items = Items(4);
    // The scale and position differ from the expected values, so the checks below show that
    // placing the item resets them.
    items[1]->transform().SetLocalScale({3, 3, 3});
    items[1]->transform().SetLocalPosition({7, 8, 9});
    group->SetContent(items);
    const engine::Transform& item = items[1]->transform();
    EXPECT_EQ(item.parent(), &group->ActivePages()[0]->_grid->transform());
    EXPECT_EQ(item.localScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(item.localPosition().z, 0) << "the grid places x and y; nothing sets z again";

    // The same items in another order: the grid shows them in the new order.
    group->SetContent(std::vector<RectTransform*>{items[3], items[2], items[1], items[0]});
    // The items already sit in the grids from the first call, so their old sibling order must not
    // survive the second.
    EXPECT_EQ(Layout(), "3 2 1|0");
}

TEST_F(PageGroupTest, PagesSitSideBySideTheirWidthAndTheOffsetApart) {
    Build({100, 33}, 25);
    group->SetContent(Items(7));
    const std::vector<korvane::Components::Page*> pages = group->ActivePages();
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        // The step is the page width of 100 plus the offset of 25, which puts the three pages at
        // 0, 125 and 250.
        EXPECT_EQ(pages[k]->rectTransform().anchoredPosition(), Vector2(125.0f * float(k), 0));
        EXPECT_TRUE(pages[k]->gameObject().activeInHierarchy());
        EXPECT_EQ(pages[k]->transform().parent(), &content->transform());
    }
    // With no offset the step is 100, so the third page moves from 250 to 200.
    group->SetOffset(0);
    group->AlignPages();
    EXPECT_EQ(pages[2]->rectTransform().anchoredPosition(), Vector2(200, 0));
}

TEST_F(PageGroupTest, FewerItemsLeaveFewerPagesShown) {
    Build({100, 33});
    group->SetContent(Items(9));
    // Nine items at three a page give three pages. The list is kept to look at those same pages
    // after the shorter content is set.
    const std::vector<korvane::Components::Page*> before = group->ActivePages();
    group->SetContent(Items(2));
    ASSERT_EQ(group->ActivePages().size(), 1u);
    int shown = 0;
    // Each active page adds 1. The sum may also be 0, because the test does not ask which page
    // shows the two items.
    for (korvane::Components::Page* page : before) shown += page->gameObject().activeSelf();
    EXPECT_LE(shown, 1) << "the pages given back are hidden";
}

TEST_F(PageGroupTest, APageAlreadyInTheGroupIsSwitchedOffWhenTheGroupStarts) {
    pageTemplate = &MakePageTemplate({100, 33});
    engine::GameObject& viewObject = Element("View", {0.5f, 0.5f}, {0, 0}, {100, 100});
    // The view stays inactive while it is wired, so the group starts only when its fields are set.
    viewObject.SetActive(false);
    content = &RectTransform::Of(
        Element("Content", viewObject.transform(), {0, 0.5f}, {0, 0}, {100, 100}));
    // A page laid out by hand in the scene, switched off.
    engine::GameObject& leftOver =
        engine::Instantiate(pageTemplate->gameObject(), &content->transform());
    leftOver.SetName("LeftOver");
    // The page is made active itself, though its parent is not, so the check after the view's
    // activation shows that the group switched it off.
    leftOver.SetActive(true);
    group = &viewObject.AddComponent<korvane::Components::PageGroup>();
    group->_pageSource = pageTemplate;
    group->_content = content;
    viewObject.SetActive(true);
    EXPECT_EQ(group->canvas.Get(), canvas) << "the canvas above the group";
    EXPECT_FALSE(leftOver.activeSelf());

    group->SetContent(Items(2));
    ASSERT_EQ(group->ActivePages().size(), 1u);
    EXPECT_NE(group->ActivePages()[0]->name(), "LeftOver") << "the pool shows its own pages";
    EXPECT_FALSE(leftOver.activeSelf());
}

TEST_F(PageGroupTest, ANullItemIsAnErrorNamingItsPlace) {
    Build({100, 33});
    std::vector<RectTransform*> items = Items(3);
    items[1] = nullptr;
    try {
        group->SetContent(items);
        // Reached only if SetContent does not throw; without it the test would pass when nothing
        // is raised.
        FAIL() << "accepted a null item";
    } catch (const engine::ArgumentNullException& error) {
        EXPECT_STREQ(error.what(), "Item 1 of the page content is null.");
        EXPECT_EQ(error.paramName(), "content");
    }
}

} // namespace
