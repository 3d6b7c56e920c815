#pragma once
// The class names the debug panel gives its elements, so that one style sheet lays the whole
// panel out (assets/ui/debug/DebugPanel.uss sets every one of them). Content sheets match these
// names: never rename one.
#include <string_view>

namespace engine {
class VisualElement;
}

namespace korvane::Debug {

struct StyleClasses {
    static constexpr std::string_view horizontalGroup = "debug-panel-horizontal";
    static constexpr std::string_view verticalGroup = "debug-panel-vertical";
    static constexpr std::string_view button = "debug-panel-button";
    static constexpr std::string_view toggle = "debug-panel-toggle";
    static constexpr std::string_view dropdown = "debug-panel-dropdown";
    static constexpr std::string_view group = "debug-panel-group";
    static constexpr std::string_view expander = "debug-panel-group-expander";
    static constexpr std::string_view tab = "debug-panel-tab";
    static constexpr std::string_view selectedTab = "debug-panel-selected-tab";
    static constexpr std::string_view hidden = "hidden";
    static constexpr std::string_view console = "debug-panel-console";
    static constexpr std::string_view borderless = "borderless";

    // Adds or removes "hidden"; a sheet (the panel's built-in one at least) gives it display: none.
    static void SetHidden(engine::VisualElement& element, bool isHidden);
    static void ToggleHidden(engine::VisualElement& element);
};

} // namespace korvane::Debug
