#pragma once
// A tab of the debug panel: a button named "Tab" + label (class "debug-panel-tab") that shows
// its content group. Selecting it deselects the selected tab among its siblings, marks it with
// "debug-panel-selected-tab", shows and enables its content and raises onSelect; deselecting
// hides and disables the content. A click on a tab that isn't selected selects it.
#include "engine/ui/Button.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvane::Debug {

class GroupElement;

class TabElement : public engine::Button {
public:
    // Makes this tab content's Tab. The content must stay in the same tree as the tab.
    TabElement(std::string label, GroupElement& content);

    bool IsSelected() const;
    void Select();
    void Deselect();

    GroupElement& content() const { return *_content; }
    engine::Event<void()> onSelect;

    // Every tab below root, in tree order.
    static std::vector<TabElement*> GetTabs(engine::VisualElement& root);
    // The tab named "Tab" + tabName below root, or nullptr.
    static TabElement* FirstOrDefault(engine::VisualElement& root, std::string_view tabName);

protected:
    void OnClick() override;

private:
    GroupElement* _content;
};

} // namespace korvane::Debug
