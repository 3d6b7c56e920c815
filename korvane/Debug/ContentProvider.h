#pragma once
// What a debug panel shows in its tabs: the panel calls PopulateContent once per start, between
// building its tabs and checking that every group opened was closed. The scope objects open a
// group or a tab group for as long as they live, so a provider cannot forget to close one:
//   void PopulateContent(DebugPanel& panel) override {
//       ContentProvider::TabGroup level(panel, "LEVEL");
//       ContentProvider::Group row(panel, GroupOptions::Horizontal, "Time scale");
//       panel.AddButton("x4", [] { engine::Time::SetTimeScale(4); });
//   }
#include "engine/scene/Component.h"
#include "korvane/Debug/GroupOptions.h"

#include <string>

namespace korvane::Debug {

class DebugPanel;
class GroupElement;

class ContentProvider : public engine::Component {
public:
    virtual void PopulateContent(DebugPanel& panel) = 0;

    // BeginGroup on construction, EndGroup on destruction.
    class Group {
    public:
        Group(DebugPanel& panel, GroupOptions options, std::string groupName, bool expanded = true);
        Group(DebugPanel& panel, GroupOptions options, bool expanded = true);
        // A literal label must not pick the overload above (a pointer converts to bool).
        Group(DebugPanel& panel, GroupOptions options, const char* groupName, bool expanded = true)
            : Group(panel, options, std::string(groupName), expanded) {}
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

        GroupElement& element() const { return *_element; }

    private:
        DebugPanel& _panel;
        GroupElement* _element;
    };

    // BeginTabGroup on construction, EndTabGroup on destruction; one the panel refused (a group
    // was open) is not closed, so the tab group that was current stays current.
    class TabGroup {
    public:
        TabGroup(DebugPanel& panel, std::string tabName);
        ~TabGroup();
        TabGroup(const TabGroup&) = delete;
        TabGroup& operator=(const TabGroup&) = delete;

        // nullptr when the panel refused to open it.
        GroupElement* element() const { return _element; }

    private:
        DebugPanel& _panel;
        GroupElement* _element;
    };
};

} // namespace korvane::Debug
