/*
 * Keeps a tab and its content group in step. The selected state lives in the element's class list,
 * not in a field, so Select, Deselect and IsSelected work through the same class, and a click goes
 * through OnClick to Select.
 */
#include "korvane/Debug/TabElement.h"

#include "korvane/Debug/GroupElement.h"
#include "korvane/Debug/StyleClasses.h"

namespace korvane::Debug {

TabElement::TabElement(std::string label, GroupElement& content)
    : Button(label), _content(&content) {
    content.Tab = this;
    SetName("Tab" + label);
    AddToClassList(StyleClasses::tab);
}

bool TabElement::IsSelected() const { return ClassListContains(StyleClasses::selectedTab); }

void TabElement::Select() {
    // Without a parent there are no siblings to deselect, and the tab just selects itself.
    if (engine::VisualElement* siblings = parent()) {
        for (int i = 0; i < siblings->childCount(); ++i) {
            auto* other = dynamic_cast<TabElement*>(&siblings->ElementAt(i));
            if (other && other != this && other->IsSelected()) other->Deselect();
        }
    }
    AddToClassList(StyleClasses::selectedTab);
    StyleClasses::SetHidden(*_content, false);
    _content->SetEnabled(true);
    onSelect.Invoke();
}

void TabElement::Deselect() {
    RemoveFromClassList(StyleClasses::selectedTab);
    StyleClasses::SetHidden(*_content, true);
    _content->SetEnabled(false);
}

void TabElement::OnClick() {
    Button::OnClick();
    // A click on the selected tab doesn't raise onSelect again; a direct call to Select does.
    if (!IsSelected()) Select();
}

std::vector<TabElement*> TabElement::GetTabs(engine::VisualElement& root) {
    return root.Query<TabElement>();
}

TabElement* TabElement::FirstOrDefault(engine::VisualElement& root, std::string_view tabName) {
    std::string name = "Tab" + std::string(tabName);
    return root.Q<TabElement>(name);
}

} // namespace korvane::Debug
