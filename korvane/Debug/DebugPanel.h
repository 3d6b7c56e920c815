#pragma once
// The in-game debug panel: a row of tabs over a content area, drawn by the UIDocument on the same
// object from a layout with the elements "TabsContainer" and "ContentContainer". Each time it is
// enabled it builds its tabs ("COMMANDS", whatever the ContentProvider adds, "CONSOLE" over the
// Logger, the static buttons of the "DebugPanel" settings), selects the first tab and hides
// itself; the hide key or activateWithMultitouch fingers on the screen show and hide it (a touch
// toggle then waits 20 frames). Disabling it takes what it built down again.
//
// Components on the object, in this order: UIDocument, Logger (made at start if missing),
// a ContentProvider, DebugPanel. Content providers build with the Begin/End and Add operations;
// mistakes are logged as errors and the panel goes on.
//   { "type": "DebugPanel", "_currentStyleSheet": "ui/debug/DebugPanelStyle.asset.json" }
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropdownField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RepeatButton.h"
#include "engine/ui/StyleSheetAsset.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIDocument.h"
#include "korvane/Core/Optional.h"
#include "korvane/Debug/GroupOptions.h"

#include <functional>
#include <string>
#include <vector>

namespace korvane::Debug {

class ConsoleElement;
class ContentProvider;
class GroupElement;
class Logger;
class TabElement;

class DebugPanel : public engine::Component {
public:
    static constexpr int kFramesBetweenTouchToggles = 20;

    struct BaseSettings {
        Core::Optional<engine::KeyCode> hideButton{engine::KeyCode::Escape};
        Core::Optional<int> activateWithMultitouch{3};
        Core::Optional<std::string> selectTabWithNameAtStart = Disabled(std::string("CONSOLE"));
        std::string mainTabName = "COMMANDS";
        bool useConsoleTab = true;
        bool hideAtStart = true;

        void Reflect(engine::Reflector& r);

    private:
        template <class T> static Core::Optional<T> Disabled(T value) {
            Core::Optional<T> option(std::move(value));
            option.enabled = false;
            return option;
        }
    };

    // Which static buttons this panel takes (see DebugPanelStaticBinder).
    struct BindingSettings {
        std::string _bindingName = "DebugPanel";
        bool _allowToCreateNewGroups = true;

        void Reflect(engine::Reflector& r);
    };

    BaseSettings _baseSettings;
    bool _useStaticBinding = true;
    BindingSettings _bindingSettings;
    // Added over the panel's built-in look; a broken sheet is logged (file and line) and left out.
    engine::Ref<engine::StyleSheetAsset> _currentStyleSheet;
    // The layout the document loads, for the record; the document's sourceAsset is what counts.
    std::string _treeAsset;

    // Opens a tab with its own vertical group, the current group until EndTabGroup. Only with
    // every BeginGroup closed; otherwise logs an error and answers nullptr.
    GroupElement* BeginTabGroup(std::string tabName);
    // Makes the main tab's group current again and answers the group that was.
    GroupElement* EndTabGroup();
    // Opens a group inside GetCurrentGroup(); an Expandable one starts open when expanded is.
    GroupElement& BeginGroup(GroupOptions options, std::string groupName, bool expanded = true);
    GroupElement& BeginGroup(GroupOptions options, bool expanded = true);
    // A literal label must not pick the overload above (a pointer converts to bool).
    GroupElement& BeginGroup(GroupOptions options, const char* groupName, bool expanded = true) {
        return BeginGroup(options, std::string(groupName), expanded);
    }
    // Closes and answers the innermost open group; with none open logs an error, answers nullptr.
    GroupElement* EndGroup();
    // The innermost open group, else the current tab's group (nullptr before the first start).
    GroupElement* GetCurrentGroup() const;

    // Controls go into GetCurrentGroup(); before the panel has started they throw
    // InvalidOperationException.
    engine::Button& AddButton(std::string text, std::function<void()> pressCallback);
    // Calls while held: first after delay seconds, then every interval seconds.
    engine::RepeatButton& AddRepeatButton(std::string text, std::function<void()> pressCallback,
                                          float delay, float interval);
    engine::Toggle& AddToggle(std::string text, bool defaultValue,
                              std::function<void(bool)> onValueChanged);
    engine::Label& AddLabel(std::string text);
    // The choices are asked for again every time the pointer goes down on the drop-down.
    engine::DropdownField& AddDropdown(std::string label,
                                       std::function<std::vector<std::string>()> choicesGetter,
                                       std::function<void(int)> onValueChanged,
                                       int defaultIndex = 0);

    // Shows the panel when hidden and hides it when shown.
    void ToggleDrawing();
    bool IsShown() const;

    engine::UIDocument* uiDocument() const { return _uiDocument.Get(); }
    Logger* logger() const;
    GroupElement* mainTabGroup() const { return _mainTabGroup; }
    GroupElement* consoleGroup() const { return _consoleGroup; }
    ConsoleElement* console() const { return _console; }
    engine::VisualElement* tabsRoot() const { return _tabsRoot; }
    engine::VisualElement* contentRoot() const { return _contentRoot; }

    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Build();
    TabElement& AddTab(const std::string& label, GroupElement& content);
    void AddStaticButtons();
    void SelectStartTab();
    void ApplyStyleSheets(engine::VisualElement& root);
    GroupElement& OpenGroup(GroupOptions options, std::optional<std::string> label, bool expanded);
    GroupElement& ContentTarget(const char* operation) const;
    void TearDown();

    engine::Ref<engine::UIDocument> _uiDocument;
    engine::Ref<Logger> _logger;
    engine::Ref<ContentProvider> _contentProvider;
    engine::VisualElement* _tabsRoot = nullptr;
    engine::VisualElement* _contentRoot = nullptr;
    std::vector<GroupElement*> _groupsStack;
    int _afterMultitouchFrames = 0;
    GroupElement* _mainTabGroup = nullptr;
    GroupElement* _consoleGroup = nullptr;
    GroupElement* _currentGroup = nullptr;
    ConsoleElement* _console = nullptr;
    // The console scrolls to its end on the frame after its tab is selected, once it has laid out.
    int _scrollConsoleAfterFrame = -1;
    // What the start added, so disabling takes exactly that down.
    std::vector<engine::VisualElement*> _built;
    std::vector<std::shared_ptr<const engine::StyleSheet>> _addedSheets;
};

} // namespace korvane::Debug
