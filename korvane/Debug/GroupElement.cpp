/*
 * Builds the group's element tree once, in the constructor; the other methods open, close or find
 * groups. The container is created first and then handed either to a foldout or straight to the
 * group. The two raw pointers kept in the group refer to elements the tree owns, and a null
 * _expander marks a group that doesn't expand.
 */
#include "korvane/Debug/GroupElement.h"

#include "engine/ui/Label.h"
#include "korvane/Debug/StyleClasses.h"

namespace korvane::Debug {

GroupElement::GroupElement(GroupOptions options, std::optional<std::string> label)
    : VisualElement("Group") {
    AddToClassList(StyleClasses::group);
    auto content = std::make_unique<engine::VisualElement>("ContentContainer");
    // Taken before the move below: ownership passes on, but the element keeps its address.
    _contentContainer = content.get();
    if (HasOption(options, GroupOptions::Expandable)) {
        auto expander = std::make_unique<engine::Foldout>(label.value_or(""), true);
        expander->SetName("Expander");
        expander->AddToClassList(StyleClasses::expander);
        expander->Add(std::move(content));
        _expander = expander.get();
        HierarchyInsert(childCount(), std::move(expander));
    } else {
        HierarchyInsert(childCount(), std::move(content));
        if (label) {
            auto text = std::make_unique<engine::Label>(*label);
            text->SetName("Label");
            // Index 0 puts the text ahead of the container, which is already in.
            HierarchyInsert(0, std::move(text));
        }
    }
    if (HasOption(options, GroupOptions::Vertical))
        _contentContainer->AddToClassList(StyleClasses::verticalGroup);
    if (HasOption(options, GroupOptions::Horizontal))
        _contentContainer->AddToClassList(StyleClasses::horizontalGroup);
    if (HasOption(options, GroupOptions::Borderless)) AddToClassList(StyleClasses::borderless);
    if (label) SetName("Group" + *label);
}

bool GroupElement::Expanded() const { return _expander && _expander->value(); }

void GroupElement::SetExpanded(bool expanded) {
    if (_expander) _expander->SetValue(expanded);
}

GroupElement* GroupElement::GetFromTab(const TabElement& tab, engine::VisualElement& root) {
    for (GroupElement* group : root.Query<GroupElement>())
        if (group->Tab == &tab) return group;
    return nullptr;
}

} // namespace korvane::Debug
