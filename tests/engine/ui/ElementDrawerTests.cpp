/*
 * Follows UI documents from their element trees to the 2D draw commands of the overlay. Each test
 * builds a tree, steps the world so that styles, layout and drawing run, and then reads the
 * overlay's command list, whose order is the drawing order. Layout values are in panel units while
 * the commands are in screen pixels, which on the test screen are half as large, so expected
 * rectangles and font sizes are divided by 2. The last test checks that mapping by itself.
 */
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropdownField.h"
#include "engine/ui/ElementDrawer.h"
#include "engine/ui/Foldout.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIDocument.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Kind = DrawList2D::Kind;

class ElementDrawing : public test::WorldTest {
protected:
    // Reflects the latest step, so it has to be read again after each one.
    const DrawList2D& Drawn() { return RenderSystem::Current().overlay(); }
    // The texts drawn, in order.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& command : Drawn().commands())
            if (command.kind == Kind::Text) texts.emplace_back(Drawn().TextOf(command));
        return texts;
    }
    static std::shared_ptr<const StyleSheet> Sheet(std::string_view text) {
        return std::make_shared<const StyleSheet>(StyleSheet::Parse(text));
    }
};

TEST_F(ElementDrawing, ADocumentsTreeBecomesCommandsInOrderWithHiddenElementsSkipped) {
    auto& document = world.Create<UIDocument>("Panel");
    auto root = std::make_unique<VisualElement>("Root");
    root->AddStyleSheet(Sheet(R"(
        .hidden { display: none; }
        #Root { background-color: #202020; padding: 20px; }
        .title { font-size: 72px; color: #ffcc00; }
    )"));
    root->Add<Label>("Commands").AddToClassList("title");
    auto& hidden = root->Add<VisualElement>("Hidden");
    hidden.AddToClassList("hidden");
    hidden.Add<Label>("never drawn");
    auto& button = root->Add<Button>("Reload");
    // Gives the button a background of its own, which is what produces the rectangle checked as
    // its face below.
    button.SetStyle([](Style& s) { s.backgroundColor = Color{0.2f, 0.4f, 0.6f, 1}; });
    document.SetRootVisualElement(std::move(root));
    world.Step();

    // The default 1080 x 1920 panel on the 540 x 960 screen: everything at half size.
    const auto commands = Drawn().commands();
    // The root's background, the title, the button's face and its text. The hidden element and the
    // label inside it add nothing.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].kind, Kind::Rect) << "the root's background";
    EXPECT_EQ(commands[0].rect, (Rect{0, 0, 540, 960}));
    EXPECT_EQ(commands[0].color, ParseHexColor("#202020"));
    EXPECT_EQ(commands[1].kind, Kind::Text);
    EXPECT_EQ(Drawn().TextOf(commands[1]), "Commands");
    EXPECT_EQ(commands[1].fontSize, 36);
    EXPECT_EQ(commands[1].color, ParseHexColor("#ffcc00"));
    const Label& title = *document.rootVisualElement()->Q<Label>();
    // The padding of 20 leaves 1080 - 40 = 1040 units of width, which is 520 pixels starting at
    // 10.
    EXPECT_EQ(commands[1].rect, (Rect{10, 10, 520, title.layout().height / 2}));
    EXPECT_EQ(title.layout().height, MeasureText("Commands", 72).y)
        << "laid out with the drawing font";
    EXPECT_EQ(commands[2].kind, Kind::Rect) << "the button's face";
    // The button starts where the title ends, so the hidden element between them takes no room
    // either.
    EXPECT_EQ(commands[2].rect.y, (title.layout().yMax()) / 2);
    EXPECT_EQ(Drawn().TextOf(commands[3]), "Reload");
    EXPECT_EQ(commands[3].anchor, TextAnchor::MiddleCenter);
    EXPECT_EQ(commands[3].fontSize, 7) << "the inherited 14 px, halved";

    // Shown again once the class goes.
    document.rootVisualElement()->Q("Hidden")->RemoveFromClassList("hidden");
    world.Step();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Commands", "never drawn", "Reload"}));
}

TEST_F(ElementDrawing, DocumentsDrawLowestSortingOrderFirstAndOnlyWhileEnabled) {
    auto& top = world.Create<UIDocument>("Top");
    // Bottom keeps the default order, which is lower, so it is drawn first although it was created
    // second.
    top.sortingOrder = 5;
    top.rootVisualElement()->Add<Label>("top");
    auto& bottom = world.Create<UIDocument>("Bottom");
    bottom.rootVisualElement()->Add<Label>("bottom");
    world.Step();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"bottom", "top"}));

    top.SetEnabled(false);
    world.Step();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"bottom"}));
    // Deactivating the object takes the document off the screen just as disabling the component
    // did above.
    bottom.gameObject().SetActive(false);
    world.Step();
    EXPECT_TRUE(Texts().empty());
}

TEST_F(ElementDrawing, AListViewClipsItsRowsAndOpenMenusDrawAboveTheTree) {
    auto& document = world.Create<UIDocument>("Panel");
    auto root = std::make_unique<VisualElement>("Root");
    // Only the number of items matters here, as the row texts are made from the index.
    std::vector<int> items(100);
    auto& list = root->Add<ListView>();
    list.SetStyle([](Style& s) { s.height = 100; });
    list.SetItemsSource(items);
    list.SetFixedItemHeight(40);
    list.SetMakeItem([] { return std::make_unique<Label>(); });
    list.SetBindItem([](VisualElement& row, int index) {
        static_cast<Label&>(row).SetText("row " + std::to_string(index));
    });
    // The view now covers 20 to 120 of the content. With rows of 40 that is the second half of row
    // 0, then rows 1 and 2 in full; row 3 begins exactly at 120.
    list.SetScrollOffset(20);
    auto& dropdown = root->Add<DropdownField>("Level", std::vector<std::string>{"One", "Two"}, 1);
    dropdown.SetExpanded(true);
    root->Add<Toggle>("Sound", true);
    root->Add<Foldout>("Group", false).Add<Label>("folded away");
    document.SetRootVisualElement(std::move(root));
    world.Step();

    const auto commands = Drawn().commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands[0].kind, Kind::PushClip);
    EXPECT_EQ(commands[0].rect, (Rect{0, 0, 540, 50}));
    std::vector<std::string> rows;
    // Starts behind the PushClip, so the loop gathers what is drawn inside the clip and stops at
    // the matching PopClip.
    std::size_t at = 1;
    for (; at < commands.size() && commands[at].kind != Kind::PopClip; ++at)
        if (commands[at].kind == Kind::Text) rows.emplace_back(Drawn().TextOf(commands[at]));
    EXPECT_EQ(rows, (std::vector<std::string>{"row 0", "row 1", "row 2", "row 3"}))
        << "one row more than fits";
    // Proves that the loop stopped at a PopClip and didn't simply run out of commands.
    ASSERT_LT(at, commands.size());

    // After the list: the drop-down (mark, value, label), the toggle (box, tick, label), the closed
    // foldout's header (mark, label) without its content, then the open menu.
    const std::vector<std::string> texts = Texts();
    ASSERT_GE(texts.size(), 4u);
    // Skips the four row texts checked above; the assertion before it keeps the iterator within
    // the vector.
    const std::vector<std::string> rest(texts.begin() + 4, texts.end());
    // The menu's "One" and "Two" come last, although the drop-down stands before the toggle and
    // the foldout in the tree. The earlier "Two" is the selected value, index 1.
    EXPECT_EQ(rest, (std::vector<std::string>{"\u25BC", "Two", "Level", "\u2713", "Sound", "\u25B6",
                                              "Group", "One", "Two"}));
}

TEST_F(ElementDrawing, ABorderTakesRoomLikePaddingAndIsDrawnInsideTheBox) {
    auto& document = world.Create<UIDocument>("Panel");
    document.rootVisualElement()->AddStyleSheet(
        Sheet(".group { border-width: 4px; border-color: red; padding: 10px; }"
              ".borderless { border-width: 0; }"));
    auto& group = document.rootVisualElement()->Add<VisualElement>("Group");
    group.AddToClassList("group");
    auto& label = group.Add<Label>("inside");
    world.Step();
    // The border of 4 and the padding of 10 add up to 14 on each side, which also gives the 28 in
    // the height below.
    EXPECT_EQ(label.layout().position(), Vector2(14, 14));
    EXPECT_EQ(group.layout().height, 28 + label.layout().height);
    const auto commands = Drawn().commands();
    ASSERT_EQ(commands.size(), 5u) << "four edges, then the text";
    const float h = group.layout().height / 2;
    // The border of 4 units is 2 pixels wide. The top and bottom edges span the full width and the
    // side edges fit between them, 2 pixels shorter at each end, so no corner is covered twice.
    const Rect edges[] = {{0, 0, 540, 2}, {0, h - 2, 540, 2}, {0, 2, 2, h - 4}, {538, 2, 2, h - 4}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(commands[i].rect, edges[i]) << i;
        EXPECT_EQ(commands[i].color, Color::Red());
    }
    // Both rules now match, and the later one in the sheet wins for the border width. The padding
    // still comes from the first, so the label moves to (10, 10) and just its text is drawn.
    group.AddToClassList("borderless");
    world.Step();
    EXPECT_EQ(Drawn().commands().size(), 1u);
    EXPECT_EQ(label.layout().position(), Vector2(10, 10));
}

TEST_F(ElementDrawing, MarkedUpTextsDrawEachColourFromWhereTheTextBeforeItEnds) {
    auto& document = world.Create<UIDocument>("Console");
    auto& label = document.rootVisualElement()->Add<Label>("<color=red>[E]</color> \"boom\"");
    world.Step();
    EXPECT_EQ(label.layout().width, 1080) << "stretched by the column";
    EXPECT_EQ(label.layout().height, MeasureText("[E] \"boom\"", 14).y)
        << "measured without the markup";
    const auto commands = Drawn().commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(Drawn().TextOf(commands[0]), "[E]");
    EXPECT_EQ(commands[0].color, Color::Red());
    EXPECT_EQ(commands[0].rect.position(), Vector2(0, 0));
    // The space after the closing tag belongs to the second run, so that run can start exactly
    // where "[E]" ends.
    EXPECT_EQ(Drawn().TextOf(commands[1]), " \"boom\"");
    EXPECT_EQ(commands[1].color, Color::White()) << "the element's own colour";
    // Measured at 7, the size on the screen, not by halving the width at 14.
    EXPECT_FLOAT_EQ(commands[1].rect.x, MeasureText("[E]", 7).x);
    EXPECT_EQ(commands[1].fontSize, 7);
}

TEST(ElementDrawerFit, APanelFitsTheScreenUniformlyAndCentred) {
    const auto half = ElementDrawer::Fit({1080, 1920}, {540, 960});
    EXPECT_EQ(half.scale, 0.5f);
    EXPECT_EQ(half.offset, Vector2(0, 0));
    const auto wide = ElementDrawer::Fit({1080, 1920}, {1920, 1080});
    // The smaller ratio wins: 1920 / 1080 is about 1.78 and 1080 / 1920 is 0.5625, so the height
    // decides and the whole panel stays visible.
    EXPECT_EQ(wide.scale, 1080.0f / 1920.0f);
    // The panel is 1080 * 0.5625 = 607.5 pixels wide, which leaves 656.25 free on each side.
    EXPECT_EQ(wide.offset, Vector2((1920 - 1080 * wide.scale) / 2, 0));
    EXPECT_EQ(wide.PanelToScreen({0, 0, 1080, 1920}),
              (Rect{wide.offset.x, 0, 1080 * wide.scale, 1080}));
    // The way back takes off the offset and divides by the scale: 540 / 0.5625 = 960.
    EXPECT_EQ(wide.ScreenToPanel({wide.offset.x, 540}), Vector2(0, 960));
}

} // namespace
} // namespace engine
