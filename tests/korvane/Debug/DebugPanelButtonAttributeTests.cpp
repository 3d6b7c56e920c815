/*
 * Checks that the constructors of the button attribute, which take their texts in different
 * combinations, end in the same form: a panel name, a tab and a path split into pieces. Paths may
 * come as one text with slashes or as a list of groups plus a button label, and both go through
 * the same splitting.
 */
#include "korvane/Debug/DebugPanelButtonAttribute.h"

#include <gtest/gtest.h>

namespace {

using korvane::Debug::DebugPanelButtonAttribute;
using Path = std::vector<std::string>;

TEST(DebugPanelButtonAttributeTest, EveryConstructorSetsPanelTabAndPathAndAllowsNewGroups) {
    struct Case {
        const char* what;
        DebugPanelButtonAttribute attribute;
        const char* panel;
        const char* tab;
        Path path;
    };
    // With two texts the first is the tab, and a panel can be named only together with a tab.
    // Whatever is not given stays empty. The button label is the last piece of the path, so an
    // empty group list leaves just the label.
    const Case cases[] = {
        {"none", DebugPanelButtonAttribute(), "", "", {}},
        {"path", DebugPanelButtonAttribute("Cheats/Money/Add"), "", "", {"Cheats", "Money", "Add"}},
        {"tab, path",
         DebugPanelButtonAttribute("Commands", "Money/Add"),
         "",
         "Commands",
         {"Money", "Add"}},
        {"panel, tab, path",
         DebugPanelButtonAttribute("Main", "Commands", "Add"),
         "Main",
         "Commands",
         {"Add"}},
        {"groups, button",
         DebugPanelButtonAttribute({"Cheats", "Money"}, "Add"),
         "",
         "",
         {"Cheats", "Money", "Add"}},
        {"tab, groups, button",
         DebugPanelButtonAttribute("Commands", {"Money"}, "Add"),
         "",
         "Commands",
         {"Money", "Add"}},
        {"panel, tab, groups, button",
         DebugPanelButtonAttribute("Main", "Commands", {"Cheats", "Money"}, "Add"),
         "Main",
         "Commands",
         {"Cheats", "Money", "Add"}},
        {"tab, no groups, button",
         DebugPanelButtonAttribute("Commands", {}, "Add"),
         "",
         "Commands",
         {"Add"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.attribute.debugPanelName, c.panel);
        EXPECT_EQ(c.attribute.tab, c.tab);
        EXPECT_EQ(c.attribute.path, c.path);
        // No constructor takes these two flags, so each case must show the same defaults.
        EXPECT_TRUE(c.attribute.AllowToCreateGroups);
        EXPECT_FALSE(c.attribute.PreferHorizontalGroups);
    }
}

// Leading, trailing and doubled slashes add nothing, so a text made only of slashes gives an empty
// path, the same as an empty text. Spaces do not split a label.
TEST(DebugPanelButtonAttributeTest, PathTextsSplitAtEverySlashWithoutEmptyPieces) {
    const std::pair<const char*, Path> cases[] = {
        {"", {}},
        {"Add", {"Add"}},
        {"Money//Add", {"Money", "Add"}},
        {"/Money/Add/", {"Money", "Add"}},
        {"///", {}},
        {"Money/Add money now", {"Money", "Add money now"}},
    };
    for (const auto& [text, path] : cases)
        EXPECT_EQ(DebugPanelButtonAttribute(text).path, path) << '"' << text << '"';
    // Groups are joined before splitting, so a group label holding a slash is two groups.
    EXPECT_EQ(DebugPanelButtonAttribute({"Cheats/Money", ""}, "Add").path,
              (Path{"Cheats", "Money", "Add"}));
    // PathText is joined again from the split pieces, so the doubled slash does not come back.
    EXPECT_EQ(DebugPanelButtonAttribute("Money//Add").PathText(), "Money/Add");
}

} // namespace
