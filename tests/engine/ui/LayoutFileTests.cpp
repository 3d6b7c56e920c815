/*
 * Checks that a JSON layout file becomes a tree of UI elements and that a faulty one raises an
 * AssetException with an exact message. The first test goes through real files: it writes a style
 * sheet and a layout to a scratch folder, loads them, then hands the tree to a Panel and lays it
 * out to see the sheet's rules take effect. The error tests pass JSON text straight to Parse, with
 * a table that pairs each bad text with its message.
 */
#include "engine/core/Exception.h"
#include "engine/ui/Button.h"
#include "engine/ui/Foldout.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Toggle.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, and the
    // text is on disk before the caller loads it.
    std::ofstream(path) << text;
}

TEST(LayoutFile, BuildsTheTreeWithItsStyleSheets) {
    auto dir = test::ScratchDir();
    Write(dir / "ui/panel.uss", ".hidden { display: none; }\n#Tabs { flex-direction: row; }\n");
    // The sheet is listed as "panel.uss" and sits in ui/ next to the layout, so the name is
    // resolved from the layout file's own folder, not from the scratch folder.
    Write(dir / "ui/panel.layout.json", R"({
        "styleSheets": ["panel.uss"],
        "root": { "name": "Root", "classes": ["debug-panel"], "children": [
            { "name": "Tabs", "children": [ { "type": "Button", "name": "TabA", "text": "A" },
                                            { "type": "Toggle", "text": "Sound" } ] },
            { "type": "Foldout", "text": "More", "children": [ { "type": "Label", "text": "inside" } ] },
            { "type": "ListView", "name": "Log", "style": { "height": "100px", "padding": 2 } },
            { "name": "Gone", "classes": ["hidden"] } ] } })");
    std::unique_ptr<VisualElement> root = LayoutFile::Load(dir / "ui/panel.layout.json");
    ASSERT_TRUE(root->ClassListContains("debug-panel"));
    ASSERT_EQ(root->styleSheets().size(), 1u);
    EXPECT_EQ(root->Q<Button>("TabA")->text(), "A");
    EXPECT_EQ(root->Q<Toggle>()->label(), "Sound");
    auto* foldout = root->Q<Foldout>();
    EXPECT_EQ(foldout->text(), "More");
    EXPECT_EQ(foldout->contentContainer().Q<Label>()->text(), "inside");
    // A length may be a string with a unit ("100px") or a bare number (2); the single padding
    // value reaches the left side too.
    EXPECT_EQ(root->Q<ListView>("Log")->style().height, 100.0f);
    EXPECT_EQ(root->Q<ListView>("Log")->style().paddingLeft, 2.0f);

    Panel panel;
    // The move leaves root null, so the checks below go through the reference that Add returns.
    auto& placed = panel.visualTree().Add(std::move(root));
    panel.Layout();
    EXPECT_EQ(placed.Q("Tabs")->resolvedStyle().flexDirection, FlexDirection::Row);
    EXPECT_FALSE(placed.Q("Gone")->IsDisplayed());
}

struct BadLayout {
    const char* text;
    // Compared with the whole of what(), so a reworded message or one more known element type
    // means editing the table.
    const char* message;
};

class LayoutFileErrors : public ::testing::TestWithParam<BadLayout> {};

TEST_P(LayoutFileErrors, NameFileElementAndFault) {
    try {
        LayoutFile::Parse(GetParam().text, "ui/panel.layout.json", ".");
        // Reached only when Parse accepts the text. An exception of another type isn't caught
        // below and fails the test as well.
        FAIL() << "no error for " << GetParam().text;
    } catch (const AssetException& fault) {
        EXPECT_STREQ(fault.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFileErrors,
    ::testing::Values(
        BadLayout{R"({ "root": { "name": "R", "children": [ { "type": "Slider" } ] } })",
                  "ui/panel.layout.json: object \"/R\", field \"type\": unknown element type "
                  "\"Slider\" (known: "
                  "VisualElement, Label, Button, RepeatButton, Toggle, DropdownField, Foldout, "
                  "ListView)"},
        BadLayout{
            R"({ "root": { "name": "R", "children": [ { "name": "A", "style": { "colr": "red" } } ] } })",
            "ui/panel.layout.json: object \"/R/A\", field \"style.colr\": unknown property "
            "\"colr\""},
        BadLayout{R"({ "root": { "name": "R", "clases": [] } })",
                  "ui/panel.layout.json, field \"clases\": unknown key (use type, name, classes, "
                  "text, style or "
                  "children)"},
        BadLayout{R"({ "root": { "text": "x" } })",
                  "ui/panel.layout.json, field \"text\": a VisualElement has no text"},
        BadLayout{
            R"({ "elements": [] })",
            "ui/panel.layout.json, field \"elements\": unknown key (use root and styleSheets)"},
        BadLayout{
            R"({ })",
            "ui/panel.layout.json, field \"root\": missing: a layout file needs a root element"},
        BadLayout{R"({ "root": { "name": "R" }, "styleSheets": ["missing.uss"] })",
                  "./missing.uss: the file can't be read"},
        BadLayout{"{ \"root\": {\n  \"name\": 1e400 } }",
                  "ui/panel.layout.json, field \"root.name\": number out of range at line 2, "
                  "column 11: 1e400 is "
                  "beyond what a double holds"}));

TEST(LayoutFile, BrokenJsonNamesTheFile) {
    try {
        LayoutFile::Parse("{ \"root\": ", "ui/panel.layout.json", ".");
        FAIL();
    } catch (const AssetException& fault) {
        EXPECT_EQ(fault.file(), "ui/panel.layout.json");
        // Only a fragment is checked, which leaves the rest of the parser's wording free to
        // change.
        EXPECT_NE(fault.problem().find("not valid JSON"), std::string::npos);
    }
}

} // namespace
} // namespace engine
