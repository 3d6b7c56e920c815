#pragma once
// Marks a static operation as a button of the debug panel: the panel it belongs to, the tab and
// the path of group labels that ends in the button's label. The operation carries it through
// KORVANE_DEBUG_BUTTON (DebugButtonRegistration.h).
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::Debug {

struct DebugPanelButtonAttribute {
    // Empty: the button goes to every panel that has no buttons of its own.
    std::string debugPanelName;
    std::string tab;
    // Group labels followed by the button label; empty labels the button with the method's name.
    std::vector<std::string> path;
    bool AllowToCreateGroups = true;
    bool PreferHorizontalGroups = false;

    // Path texts are split at every "/", and empty pieces are dropped ("a//b" is two elements).
    DebugPanelButtonAttribute() = default;
    explicit DebugPanelButtonAttribute(std::string_view pathText);
    DebugPanelButtonAttribute(std::string_view tab, std::string_view pathText);
    DebugPanelButtonAttribute(std::string_view debugPanelName, std::string_view tab,
                              std::string_view pathText);
    // The groups and the button name are joined with "/" and split as a path text. The groups
    // are an initializer list so that a braced list of labels never reads as one path text.
    DebugPanelButtonAttribute(std::initializer_list<std::string_view> groups,
                              std::string_view buttonName);
    DebugPanelButtonAttribute(std::string_view tabName,
                              std::initializer_list<std::string_view> groups,
                              std::string_view buttonName);
    DebugPanelButtonAttribute(std::string_view debugPanelName, std::string_view tabName,
                              std::initializer_list<std::string_view> groups,
                              std::string_view buttonName);

    // The path joined with "/", as the error lines and the tool write it.
    std::string PathText() const;
};

} // namespace korvane::Debug
