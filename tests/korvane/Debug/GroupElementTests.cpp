// How a group is put together from its options and label, and how it finds its tab.
#include "engine/ui/Label.h"
#include "korvane/Debug/GroupElement.h"
#include "korvane/Debug/StyleClasses.h"
#include "korvane/Debug/TabElement.h"

#include <gtest/gtest.h>

namespace korvane::Debug::test {

// The foldout sits between the group and its content container, and its title replaces the
// separate label that other groups have.
TEST(GroupElementTest, AnExpandableGroupHoldsItsContentInAFoldoutTitledWithTheLabel) {
    GroupElement group(GroupOptions::Expandable | GroupOptions::Vertical, "Money");
    EXPECT_EQ(group.name(), "GroupMoney");
    EXPECT_TRUE(group.ClassListContains(StyleClasses::group));
    ASSERT_NE(group.expander(), nullptr);
    EXPECT_EQ(group.expander()->name(), "Expander");
    EXPECT_TRUE(group.expander()->ClassListContains(StyleClasses::expander));
    EXPECT_EQ(group.expander()->text(), "Money");
    EXPECT_EQ(group.Q<engine::Label>("Label"), nullptr) << "the title is the foldout's";

    // Add on the group does not make a direct child: the element goes into the content container,
    // which lies inside the foldout and so folds with it.
    auto& added = group.Add<engine::Label>("inside");
    EXPECT_EQ(added.parent()->name(), "ContentContainer");
    EXPECT_TRUE(group.expander()->Contains(added));
    EXPECT_TRUE(added.parent()->ClassListContains(StyleClasses::verticalGroup));

    EXPECT_TRUE(group.Expanded());
    group.SetExpanded(false);
    EXPECT_FALSE(group.Expanded());
    EXPECT_FALSE(group.expander()->value());
}

// Without the Expandable flag there is no foldout: the label and the content container are direct
// children, in that order.
TEST(GroupElementTest, AGroupThatDoesNotExpandShowsItsLabelFirstAndIgnoresExpanding) {
    GroupElement group(GroupOptions::Horizontal | GroupOptions::Borderless, "Time");
    EXPECT_EQ(group.name(), "GroupTime");
    EXPECT_EQ(group.expander(), nullptr);
    ASSERT_EQ(group.childCount(), 2);
    auto* label = dynamic_cast<engine::Label*>(&group.ElementAt(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->name(), "Label");
    EXPECT_EQ(label->text(), "Time");
    EXPECT_EQ(group.ElementAt(1).name(), "ContentContainer");
    EXPECT_TRUE(group.ElementAt(1).ClassListContains(StyleClasses::horizontalGroup));
    EXPECT_TRUE(group.ClassListContains(StyleClasses::borderless));
    // There is nothing to expand, so the call has no effect and Expanded stays false.
    group.SetExpanded(true);
    EXPECT_FALSE(group.Expanded());

    // Without options and label the group has only its content container, which gets no layout
    // class.
    GroupElement plain;
    EXPECT_EQ(plain.name(), "Group");
    EXPECT_EQ(plain.childCount(), 1);
    EXPECT_TRUE(plain.contentContainer().GetClasses().empty());
}

TEST(GroupElementTest, GetFromTabFindsTheGroupATabShows) {
    engine::VisualElement root;
    // The groups and the tabs live in separate branches under the root, so a tab's group is found
    // by searching from the root and not among the tab's own children.
    auto& first = root.Add<GroupElement>(GroupOptions::Vertical);
    auto& second = root.Add<GroupElement>(GroupOptions::Vertical);
    auto& tabs = root.Add<engine::VisualElement>("TabsContainer");
    auto& tabA = tabs.Add<TabElement>("A", first);
    auto& tabB = tabs.Add<TabElement>("B", second);
    // The second tab is asked first, so an answer that simply gave the first group would fail.
    EXPECT_EQ(GroupElement::GetFromTab(tabB, root), &second);
    EXPECT_EQ(GroupElement::GetFromTab(tabA, root), &first);
    EXPECT_EQ(tabB.name(), "TabB");
    EXPECT_EQ(TabElement::FirstOrDefault(root, "B"), &tabB);
    // This lookup minds the case, unlike the tab matching of the static buttons.
    EXPECT_EQ(TabElement::FirstOrDefault(root, "b"), nullptr);
}

} // namespace korvane::Debug::test
