/*
 * Pairs the panel's begin and end calls with constructors and destructors. Nested scopes close
 * innermost first, as locals are destroyed in reverse order, and the panel must outlive them.
 */
#include "korvane/Debug/ContentProvider.h"

#include "korvane/Debug/DebugPanel.h"

namespace korvane::Debug {

// BeginGroup returns a reference, so _element is never null here, unlike in TabGroup.
ContentProvider::Group::Group(DebugPanel& panel, GroupOptions options, std::string groupName,
                              bool expanded)
    : _panel(panel), _element(&panel.BeginGroup(options, std::move(groupName), expanded)) {}

ContentProvider::Group::Group(DebugPanel& panel, GroupOptions options, bool expanded)
    : _panel(panel), _element(&panel.BeginGroup(options, expanded)) {}

ContentProvider::Group::~Group() { _panel.EndGroup(); }

ContentProvider::TabGroup::TabGroup(DebugPanel& panel, std::string tabName)
    : _panel(panel), _element(panel.BeginTabGroup(std::move(tabName))) {}

ContentProvider::TabGroup::~TabGroup() {
    if (_element) _panel.EndTabGroup();
}

} // namespace korvane::Debug
