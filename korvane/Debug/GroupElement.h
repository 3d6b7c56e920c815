#pragma once
// A group of the debug panel: an element named "Group" (class "debug-panel-group"; "Group" +
// label when it has one) whose children go into its "ContentContainer". An Expandable group puts
// that container into a foldout named "Expander" and shows the label as the foldout's title;
// another shows the label as a "Label" text above the container. Vertical and Horizontal lay
// the container's children out in a column or a row; Borderless drops the frame.
#include "engine/ui/Foldout.h"
#include "korvane/Debug/GroupOptions.h"

#include <optional>
#include <string>

namespace korvane::Debug {

class TabElement;

class GroupElement : public engine::VisualElement {
public:
    explicit GroupElement(GroupOptions options = GroupOptions::None,
                          std::optional<std::string> label = std::nullopt);

    // Open or closed; false, and setting it does nothing, for a group that doesn't expand.
    bool Expanded() const;
    void SetExpanded(bool expanded);

    // The tab whose content this group is, if any.
    TabElement* Tab = nullptr;

    // The first group below root (root included) whose Tab is tab, or nullptr.
    static GroupElement* GetFromTab(const TabElement& tab, engine::VisualElement& root);

    engine::VisualElement& contentContainer() override { return *_contentContainer; }
    engine::Foldout* expander() const { return _expander; }

private:
    engine::VisualElement* _contentContainer;
    engine::Foldout* _expander = nullptr;
};

} // namespace korvane::Debug
