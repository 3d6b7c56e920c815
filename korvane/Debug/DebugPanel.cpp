/*
 * Builds a tabbed debug panel inside a UIDocument when the component is enabled and removes it
 * again when it is disabled. Build finds the two layout containers, adds the main tab, lets the
 * content provider fill in its own, then adds the console tab and the static buttons, and selects
 * a tab last. The Begin and End calls move a cursor made of _currentGroup and _groupsStack, and
 * the Add calls place their controls wherever it points. Top-level elements and style sheets are
 * recorded as they are added, and TearDown works from those records. Update handles the delayed
 * console scroll and the show and hide input.
 */
#include "korvane/Debug/DebugPanel.h"

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/StyleSheet.h"
#include "korvane/Debug/ConsoleElement.h"
#include "korvane/Debug/ContentProvider.h"
#include "korvane/Debug/GroupElement.h"
#include "korvane/Debug/Logger.h"
#include "korvane/Debug/StyleClasses.h"
#include "korvane/Debug/TabElement.h"
#include "korvane/KorvaneRegistration.h"

KORVANE_REGISTER_TYPE(korvane::Debug::DebugPanel, engine::Component, Debug);

namespace korvane::Debug {

namespace {

constexpr std::string_view kContentContainer = "ContentContainer";
constexpr std::string_view kTabsContainer = "TabsContainer";
constexpr std::string_view kConsoleName = "CONSOLE";

// What the panel needs to work at all when its own sheet is missing or broken: hidden parts
// disappear and rows are rows.
std::shared_ptr<const engine::StyleSheet> BuiltInSheet() {
    // Parsed on the first call and shared by every panel after that, which is why the sheet is
    // const.
    static const auto sheet = std::make_shared<const engine::StyleSheet>(engine::StyleSheet::Parse(
        ".hidden { display: none; }\n"
        "#TabsContainer, .debug-panel-horizontal { flex-direction: row; }\n",
        "<debug panel built-in style>"));
    return sheet;
}

void LogMissingElement(std::string_view name, const engine::Object* context) {
    engine::Log::Error("Query element with name " + std::string(name) + " not found", context);
}

} // namespace

void DebugPanel::BaseSettings::Reflect(engine::Reflector& r) {
    r.Field("hideButton", hideButton);
    r.Field("activateWithMultitouch", activateWithMultitouch);
    r.Field("selectTabWithNameAtStart", selectTabWithNameAtStart);
    r.Field("mainTabName", mainTabName);
    r.Field("useConsoleTab", useConsoleTab);
    r.Field("hideAtStart", hideAtStart);
}

void DebugPanel::BindingSettings::Reflect(engine::Reflector& r) {
    r.Field("_bindingName", _bindingName);
    r.Field("_allowToCreateNewGroups", _allowToCreateNewGroups);
}

// The strings are the keys used in the component's data, like "_currentStyleSheet" in the header's
// example, so renaming one changes the data format.
void DebugPanel::Reflect(engine::Reflector& r) {
    r.Field("_baseSettings", _baseSettings);
    r.Field("_useStaticBinding", _useStaticBinding);
    r.Field("_bindingSettings", _bindingSettings);
    r.Field("_currentStyleSheet", _currentStyleSheet);
    r.Field("_treeAsset", _treeAsset);
}

Logger* DebugPanel::logger() const { return _logger.Get(); }

void DebugPanel::OnEnable() { Build(); }

void DebugPanel::OnDisable() { TearDown(); }

// Answers false when the document or one of the two containers is missing. Whatever was added by
// then is already in _built or _addedSheets, so TearDown can clear a half-built panel as well.
bool DebugPanel::Build() {
    _uiDocument = GetComponent<engine::UIDocument>();
    _logger = GetComponent<Logger>();
    _contentProvider = GetComponent<ContentProvider>();
    _groupsStack.clear();
    if (!_uiDocument) {
        engine::Log::Error("DebugPanel needs a UIDocument on its object", this);
        return false;
    }
    engine::VisualElement& root = *_uiDocument->rootVisualElement();
    auto mainGroup = std::make_unique<GroupElement>(GroupOptions::Vertical);
    ApplyStyleSheets(root);

    _contentRoot = root.Q(kContentContainer);
    if (!_contentRoot) {
        LogMissingElement(kContentContainer, this);
        return false;
    }
    _mainTabGroup = &_contentRoot->Add(std::move(mainGroup));
    _built.push_back(_mainTabGroup);
    _currentGroup = _mainTabGroup;

    _tabsRoot = root.Q(kTabsContainer);
    if (!_tabsRoot) {
        LogMissingElement(kTabsContainer, this);
        return false;
    }
    // Added before the provider runs, so the main tab comes ahead of the tabs that the provider
    // and the console add.
    AddTab(_baseSettings.mainTabName, *_mainTabGroup);

    if (_contentProvider) {
        try {
            _contentProvider->PopulateContent(*this);
        } catch (const std::exception& fault) {
            // The rest of the panel (console, static buttons) is still worth having.
            engine::Log::Exception(fault, _contentProvider.Get());
        }
    }

    // A Logger already on the object is switched on or off with the setting. One is created
    // further down only when the console tab is wanted and none exists.
    if (_logger) _logger->SetEnabled(_baseSettings.useConsoleTab);
    if (_baseSettings.useConsoleTab) {
        _consoleGroup =
            &_contentRoot->Add<GroupElement>(GroupOptions::Vertical, std::string(kConsoleName));
        _built.push_back(_consoleGroup);
        TabElement& consoleTab = AddTab(std::string(kConsoleName), *_consoleGroup);
        if (!_logger) _logger = gameObject().AddComponent<Logger>();
        _console = &_consoleGroup->Add<ConsoleElement>(*_logger);
        // Selecting the tab only notes the frame number; Update does the scrolling on a later
        // frame.
        consoleTab.onSelect.Add([this] { _scrollConsoleAfterFrame = engine::Time::frameCount(); });
    }

    // Both checks only report. Groups left open stay on the stack, and a provider that threw
    // halfway through can trigger these errors too.
    if (!_groupsStack.empty())
        engine::Log::Error("EndGroup called less times than BeginGroup", this);
    if (_currentGroup != _mainTabGroup)
        engine::Log::Error("Tab group were not closed with EndTabGroup", this);

    // Runs after the provider and the console so that static buttons can go into the tabs and
    // groups those have added. It finds its groups by name and does not use the Begin/End cursor,
    // so a group left open above does not redirect them.
    if (_useStaticBinding) AddStaticButtons();
    SelectStartTab();
    // The panel is visible at this point because TearDown clears the hidden class, so one toggle
    // hides it.
    if (_baseSettings.hideAtStart) ToggleDrawing();
    return true;
}

void DebugPanel::ApplyStyleSheets(engine::VisualElement& root) {
    // The sheets go on the root's parent if it has one. TearDown works out the host in the same
    // way, and the two must stay in step or the sheets would not be removed from where they were
    // added.
    engine::VisualElement* host = root.parent() ? root.parent() : &root;
    _addedSheets.push_back(BuiltInSheet());
    if (_currentStyleSheet) {
        try {
            _addedSheets.push_back(_currentStyleSheet->Sheet());
        } catch (const engine::Exception& fault) {
            engine::Log::Error(
                std::string("The debug panel keeps its built-in look: ") + fault.what(), this);
        }
    }
    // The built-in sheet goes first and the configured one after it, so the configured look is
    // layered on top.
    for (const auto& sheet : _addedSheets) host->AddStyleSheet(sheet);
}

TabElement& DebugPanel::AddTab(const std::string& label, GroupElement& content) {
    TabElement& tab = _tabsRoot->Add<TabElement>(label, content);
    _built.push_back(&tab);
    return tab;
}

// Clears every tab, then selects the first one before trying the configured name. A name that
// matches no tab therefore still leaves the first tab selected.
void DebugPanel::SelectStartTab() {
    std::vector<TabElement*> tabs = TabElement::GetTabs(*_tabsRoot);
    for (TabElement* tab : tabs) tab->Deselect();
    if (!tabs.empty()) tabs.front()->Select();
    if (_baseSettings.selectTabWithNameAtStart)
        if (TabElement* tab = TabElement::FirstOrDefault(
                *_tabsRoot, _baseSettings.selectTabWithNameAtStart.value))
            tab->Select();
}

void DebugPanel::TearDown() {
    // Goes backwards because each tab is recorded after the group it shows, so the tab is removed
    // before its content. Child groups and controls are not in the list; they leave with their
    // parent.
    for (auto it = _built.rbegin(); it != _built.rend(); ++it) (*it)->RemoveFromHierarchy();
    _built.clear();
    // The document may already be gone when the panel is disabled, in which case there is no root
    // to clean up.
    if (engine::UIDocument* document = _uiDocument.Get()) {
        engine::VisualElement& root = *document->rootVisualElement();
        engine::VisualElement* host = root.parent() ? root.parent() : &root;
        for (const auto& sheet : _addedSheets) host->RemoveStyleSheet(*sheet);
        // Without this, a panel disabled while hidden would still be hidden at the next Build, and
        // the toggle for hideAtStart would show it.
        StyleClasses::SetHidden(root, false);
    }
    _addedSheets.clear();
    _groupsStack.clear();
    // These point at elements just taken down. Clearing them makes ContentTarget and BeginTabGroup
    // throw until the next Build.
    _mainTabGroup = _consoleGroup = _currentGroup = nullptr;
    _console = nullptr;
    _tabsRoot = _contentRoot = nullptr;
    _scrollConsoleAfterFrame = -1;
}

// Tab groups do not nest: a second call without EndTabGroup simply makes the newer tab current,
// and EndTabGroup goes back to the main tab, not to the previous one.
GroupElement* DebugPanel::BeginTabGroup(std::string tabName) {
    if (!_groupsStack.empty()) {
        engine::Log::Error("BeginTabGroup can only be called inside of root group (When all child "
                           "groups are closed)",
                           this);
        return nullptr;
    }
    if (!_contentRoot || !_tabsRoot)
        throw engine::InvalidOperationException(
            "DebugPanel.BeginTabGroup: the panel has not started, so it has no tabs yet");
    GroupElement& group = _contentRoot->Add<GroupElement>(GroupOptions::Vertical);
    _built.push_back(&group);
    _currentGroup = &group;
    AddTab(tabName, group);
    return &group;
}

GroupElement* DebugPanel::EndTabGroup() {
    GroupElement* was = _currentGroup;
    _currentGroup = _mainTabGroup;
    return was;
}

GroupElement& DebugPanel::BeginGroup(GroupOptions options, std::string groupName, bool expanded) {
    return OpenGroup(options, std::move(groupName), expanded);
}

GroupElement& DebugPanel::BeginGroup(GroupOptions options, bool expanded) {
    return OpenGroup(options, std::nullopt, expanded);
}

// The parent is looked up before the new group is pushed, which is what nests them: BeginGroup A
// then BeginGroup B puts B inside A, and one EndGroup makes A the target again.
GroupElement& DebugPanel::OpenGroup(GroupOptions options, std::optional<std::string> label,
                                    bool expanded) {
    GroupElement& parentGroup = ContentTarget("BeginGroup");
    GroupElement& group = parentGroup.Add<GroupElement>(options, std::move(label));
    group.SetExpanded(expanded);
    _groupsStack.push_back(&group);
    return group;
}

GroupElement* DebugPanel::EndGroup() {
    if (_groupsStack.empty()) {
        engine::Log::Error("EndGroup called more times than BeginGroup", this);
        return nullptr;
    }
    GroupElement* group = _groupsStack.back();
    _groupsStack.pop_back();
    return group;
}

// An open group takes precedence over the tab's group, so _currentGroup counts only while the
// stack is empty.
GroupElement* DebugPanel::GetCurrentGroup() const {
    return _groupsStack.empty() ? _currentGroup : _groupsStack.back();
}

// The operation name goes into the exception text, for example "DebugPanel.AddLabel: the panel has
// not started...".
GroupElement& DebugPanel::ContentTarget(const char* operation) const {
    GroupElement* group = GetCurrentGroup();
    if (!group)
        throw engine::InvalidOperationException(
            std::string("DebugPanel.") + operation +
            ": the panel has not started, so there is no group to add to");
    return *group;
}

engine::Button& DebugPanel::AddButton(std::string text, std::function<void()> pressCallback) {
    auto& button =
        ContentTarget("AddButton").Add<engine::Button>(std::move(text), std::move(pressCallback));
    button.AddToClassList(StyleClasses::button);
    return button;
}

engine::RepeatButton& DebugPanel::AddRepeatButton(std::string text,
                                                  std::function<void()> pressCallback, float delay,
                                                  float interval) {
    // Seconds become whole milliseconds with any fraction dropped: a delay of 0.5 is passed as
    // 500.
    auto& button =
        ContentTarget("AddRepeatButton")
            .Add<engine::RepeatButton>(std::move(pressCallback), static_cast<long>(delay * 1000.0f),
                                       static_cast<long>(interval * 1000.0f));
    button.SetText(std::move(text));
    button.AddToClassList(StyleClasses::button);
    return button;
}

engine::Toggle& DebugPanel::AddToggle(std::string text, bool defaultValue,
                                      std::function<void(bool)> onValueChanged) {
    auto& toggle = ContentTarget("AddToggle").Add<engine::Toggle>(std::move(text), defaultValue);
    toggle.AddToClassList(StyleClasses::toggle);
    // Attached after the toggle has its default value, so the callback hears of later changes and
    // not of the starting one.
    if (onValueChanged) toggle.valueChanged.Add(std::move(onValueChanged));
    return toggle;
}

engine::Label& DebugPanel::AddLabel(std::string text) {
    return ContentTarget("AddLabel").Add<engine::Label>(std::move(text));
}

engine::DropdownField&
DebugPanel::AddDropdown(std::string label, std::function<std::vector<std::string>()> choicesGetter,
                        std::function<void(int)> onValueChanged, int defaultIndex) {
    GroupElement& group = ContentTarget("AddDropdown");
    std::vector<std::string> choices = choicesGetter ? choicesGetter() : std::vector<std::string>{};
    // Starts at -1, nothing selected, so an index rejected below leaves the drop-down in that
    // state. The label is copied because the error text still needs it.
    auto& dropdown = group.Add<engine::DropdownField>(label, std::move(choices), -1);
    dropdown.AddToClassList(StyleClasses::dropdown);
    try {
        dropdown.SetIndexWithoutNotify(defaultIndex);
    } catch (const engine::ArgumentOutOfRangeException&) {
        engine::Log::Error("Drop-down \"" + label + "\" has no choice " +
                               std::to_string(defaultIndex) + "; it starts with none selected",
                           this);
    }
    if (choicesGetter)
        dropdown.pointerDown.Add([&dropdown, choicesGetter](engine::PointerEvent&) {
            dropdown.SetChoices(choicesGetter());
        });
    if (onValueChanged) dropdown.indexChanged.Add(std::move(onValueChanged));
    return dropdown;
}

void DebugPanel::ToggleDrawing() {
    if (engine::UIDocument* document = _uiDocument.Get())
        StyleClasses::ToggleHidden(*document->rootVisualElement());
}

bool DebugPanel::IsShown() const {
    engine::UIDocument* document = _uiDocument.Get();
    return document && !document->rootVisualElement()->ClassListContains(StyleClasses::hidden);
}

void DebugPanel::Update() {
    // Waits for a frame number above the recorded one: a tab selected in frame 100 scrolls in
    // frame 101 at the earliest. Setting -1 afterwards makes it happen once per selection.
    if (_console && _scrollConsoleAfterFrame >= 0 &&
        engine::Time::frameCount() > _scrollConsoleAfterFrame) {
        _console->ScrollToBottom();
        _scrollConsoleAfterFrame = -1;
    }
    const auto& multitouch = _baseSettings.activateWithMultitouch;
    if (multitouch) {
        // Fingers kept on the screen toggle again once the wait runs out: after a toggle, the next
        // 20 updates count down to 0 and the 21st may toggle.
        if (_afterMultitouchFrames <= 0 && engine::Input::touchCount() >= multitouch.value) {
            ToggleDrawing();
            _afterMultitouchFrames = kFramesBetweenTouchToggles;
            // Skips the hide key for this frame, since a key press in the same frame would undo
            // the toggle just made.
            return;
        }
        if (_afterMultitouchFrames > 0) --_afterMultitouchFrames;
    }
    if (_baseSettings.hideButton && engine::Input::GetKeyDown(_baseSettings.hideButton.value))
        ToggleDrawing();
}

} // namespace korvane::Debug
