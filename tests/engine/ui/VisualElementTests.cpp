/*
 * Checks the element tree: searches by name, type and class, the class list of an element, and the
 * order and ownership of children. A parent owns its children through unique pointers, and adding
 * one returns a reference to it, so the tests compare addresses to tell which element was found or
 * moved.
 */
#include "engine/core/Exception.h"
#include "engine/ui/Button.h"
#include "engine/ui/Foldout.h"
#include "engine/ui/Label.h"
#include "engine/ui/VisualElement.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Keeps the order of the query result, so comparing the names also checks the order. The pointers
// must not be null.
std::vector<std::string> Names(const std::vector<VisualElement*>& elements) {
    std::vector<std::string> names;
    for (auto* element : elements) names.push_back(element->name());
    return names;
}

TEST(VisualElement, QueriesByNameTypeAndClassInTreeOrder) {
    VisualElement root("Root");
    auto& tabs = root.Add<VisualElement>("TabsContainer");
    auto& first = tabs.Add<Button>("A");
    first.SetName("TabA");
    first.AddToClassList("tab");
    auto& second = tabs.Add<Button>("B");
    second.SetName("TabB");
    second.AddToClassList("tab");
    second.AddToClassList("selected");
    auto& content = root.Add<VisualElement>("ContentContainer");
    auto& label = content.Add<Label>("hello");
    // The label shares its name with the first button on purpose: only the type in the query tells
    // them apart.
    label.SetName("TabA");
    content.Add<VisualElement>("ContentContainer");

    // Two elements have this name, one inside the other. The search meets the parent first, so the
    // outer one is returned.
    EXPECT_EQ(root.Q("ContentContainer"), &content);
    EXPECT_EQ(root.Q("Root"), &root);
    EXPECT_EQ(root.Q<Button>(), &first);
    EXPECT_EQ(root.Q<Label>("TabA"), &label);
    EXPECT_EQ(root.Q<Button>({}, "selected"), &second);
    // All criteria must hold for the same element. The button named "TabA" lacks the class, and
    // the one with the class is named "TabB".
    EXPECT_EQ(root.Q<Button>("TabA", "selected"), nullptr);
    EXPECT_EQ(root.Q("Missing"), nullptr);
    EXPECT_EQ(Names(root.Query({}, "tab")), (std::vector<std::string>{"TabA", "TabB"}));
    EXPECT_EQ(Names(root.Query("ContentContainer")),
              (std::vector<std::string>{"ContentContainer", "ContentContainer"}));
    // The two buttons and the label all count as text elements, as a query for a base type also
    // finds derived ones.
    EXPECT_EQ(root.Query<TextElement>().size(), 3u);
    EXPECT_EQ(tabs.Q<Label>(), nullptr);
}

TEST(VisualElement, ClassListHasEachClassOnce) {
    VisualElement element;
    element.AddToClassList("a");
    element.AddToClassList("a");
    element.AddToClassList("b");
    // The second "a" was ignored, and the classes keep the order in which they were added.
    EXPECT_EQ(element.GetClasses(), (std::vector<std::string>{"a", "b"}));
    element.ToggleInClassList("a");
    EXPECT_FALSE(element.ClassListContains("a"));
    element.ToggleInClassList("a");
    element.EnableInClassList("b", false);
    EXPECT_EQ(element.GetClasses(), std::vector<std::string>{"a"});
    element.ClearClassList();
    EXPECT_TRUE(element.GetClasses().empty());
}

TEST(VisualElement, HierarchyInsertRemoveAndContentContainer) {
    VisualElement root;
    auto& b = root.Add<VisualElement>("B");
    root.Insert(0, std::make_unique<VisualElement>("A"));
    EXPECT_EQ(root.ElementAt(0).name(), "A");
    EXPECT_EQ(root.IndexOf(b), 1);
    EXPECT_EQ(b.parent(), &root);

    // Removal hands ownership to the caller, so b stays valid only while the returned pointer
    // lives.
    std::unique_ptr<VisualElement> taken = b.RemoveFromHierarchy();
    EXPECT_EQ(taken.get(), &b);
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_EQ(root.childCount(), 1);

    // A foldout keeps its header; what is added goes into its content.
    auto& foldout = root.Add<Foldout>("Options");
    auto& inside = foldout.Add<Label>("x");
    EXPECT_EQ(inside.parent(), &foldout.contentContainer());
    // The count covers the foldout's own children, not the label that went into the content, so it
    // is the same before and after Clear.
    EXPECT_EQ(foldout.childCount(), 2);
    foldout.Clear();
    EXPECT_EQ(foldout.contentContainer().childCount(), 0);
    EXPECT_EQ(foldout.childCount(), 2);

    // The root holds two children here, "A" and the foldout, so index 5 is past the end.
    EXPECT_THROW(root.Insert(5, std::make_unique<VisualElement>()), ArgumentOutOfRangeException);
    EXPECT_THROW(root.Add(std::unique_ptr<VisualElement>()), ArgumentNullException);
}

} // namespace
} // namespace engine
