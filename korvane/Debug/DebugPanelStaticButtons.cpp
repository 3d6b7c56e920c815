// Step nine of the panel's start: the static buttons the "DebugPanel" settings list for this
// panel's binding name, each in the tab its attribute names and below its path of groups.
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "korvane/Debug/DebugPanel.h"
#include "korvane/Debug/DebugPanelStaticBinder.h"
#include "korvane/Debug/GroupElement.h"
#include "korvane/Debug/StyleClasses.h"
#include "korvane/Debug/TabElement.h"

namespace korvane::Debug {

namespace {

// The tab whose element is "Tab" + name, ignoring case; else the first tab.
TabElement* TabFor(engine::VisualElement& tabsRoot, const std::string& name) {
    std::vector<TabElement*> tabs = TabElement::GetTabs(tabsRoot);
    const std::string wanted = "Tab" + name;
    for (TabElement* tab : tabs)
        if (engine::EqualsOrdinalIgnoreCase(tab->name(), wanted)) return tab;
    return tabs.empty() ? nullptr : tabs.front();
}

} // namespace

// For each button, finds the tab and its group, walks down the path one group at a time and adds
// the button to the last group reached.
void DebugPanel::AddStaticButtons() {
    for (const auto& button :
         DebugPanelStaticBinder::GetBindingsForPanel(_bindingSettings._bindingName)) {
        const DebugPanelButtonAttribute& attribute = button.attribute;
        const bool canCreate =
            attribute.AllowToCreateGroups && _bindingSettings._allowToCreateNewGroups;
        TabElement* tab = TabFor(*_tabsRoot, attribute.tab);
        GroupElement* group = tab ? GroupElement::GetFromTab(*tab, *_contentRoot) : nullptr;
        // Without a tab, or with a tab that has no group, the button goes into the main tab's
        // group.
        if (!group) group = _mainTabGroup;

        bool missing = false;
        // Stops before the last element, which is the button's label: "A/B/Run" walks A and B.
        // Writing i + 1 < size() also copes with an empty path, where size() - 1 would wrap
        // around.
        for (std::size_t i = 0; i + 1 < attribute.path.size(); ++i) {
            const std::string groupName = "Group" + attribute.path[i];
            // Looked up before anything is created, so a group that the provider or an earlier
            // button made under this name is reused.
            GroupElement* next = group->contentContainer().Q<GroupElement>(groupName);
            if (!next && !canCreate) {
                engine::Log::Error("Missing hierarchy for Tab" + attribute.tab + "/" +
                                       attribute.PathText() +
                                       ". You might want to enable _allowToCreateNewGroups",
                                   this);
                missing = true;
                break;
            }
            if (!next)
                next = &group->Add<GroupElement>(attribute.PreferHorizontalGroups
                                                     ? GroupOptions::Horizontal
                                                     : GroupOptions::None,
                                                 attribute.path[i]);
            group = next;
        }
        // The break above leaves only the path loop, so the flag is needed to skip the button.
        // Since canCreate is fixed for each button, a skipped one has created no groups.
        if (missing) continue;
        // The lambda holds its own copy of the button, so it does not depend on the binder's list,
        // which Init_Build can rebuild.
        group->Add<engine::Button>(button.Label(), [button] { button.Invoke(); })
            .AddToClassList(StyleClasses::button);
    }
}

} // namespace korvane::Debug
