/*
 * Fills a debug panel with controls that act on the running game and keeps one frame-time label
 * current. PopulateContent builds the groups and remembers the panel; the callbacks it hands over
 * later run the action methods. Those look up the battery manager and the level overlay when
 * pressed, so they work on whatever is loaded then. Update depends on the label pointer that
 * AddLevelTab stores, so it does nothing until the panel has been populated.
 */
#include "game/debug/GameDebugContent.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/loop/Time.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Label.h"
#include "game/GameRegistration.h"
#include "game/batteries/BatteryCountManager.h"
#include "game/menus/SaturatingAdd.h"
#include "korvane/Debug/DebugPanel.h"
#include "korvane/Debug/GroupElement.h"
#include "korvane/Debug/StyleClasses.h"
#include "korvane/SceneManagement/WorldGraphManager.h"
#include "korvane/SceneManagement/WorldGraphManagerGUI.h"

#include <fmt/format.h>

GAME_REGISTER_COMPONENT(game::GameDebugContent);

namespace game {

using korvane::Debug::DebugPanel;
using korvane::Debug::GroupOptions;
using Group = korvane::Debug::ContentProvider::Group;
using korvane::SceneManagement::WorldGraphManager;

void GameDebugContent::PopulateContent(DebugPanel& panel) {
    _panel = panel;
    {
        // Buttons are added to the panel without naming a group, so the lifetimes of the Group
        // objects, set by the braces, decide where each button belongs.
        Group money(panel, GroupOptions::Horizontal, "MONEY");
        panel.AddButton("ADD MONEY", [this] { AddMoney(); });
    }
    {
        Group batteries(panel, GroupOptions::Horizontal, "BATTERIES");
        // The count is captured by value because the loop variable is gone by the time a button is
        // pressed. An empty list leaves the group without buttons.
        for (int count : _batteryCounts)
            panel.AddButton(std::to_string(count), [count] { SetBatteryCount(count); });
    }
    AddLevelTab(panel);
    AddSaveGroup(panel);
}

void GameDebugContent::AddLevelTab(DebugPanel& panel) {
    korvane::Debug::ContentProvider::TabGroup tab(panel, "LEVEL");
    {
        Group level(panel, GroupOptions::Horizontal, "LEVEL");
        panel.AddButton("PREV", [] { WorldGraphManager::TryLoadPreviousLevel(); });
        panel.AddButton("RELOAD", [] { WorldGraphManager::TryReloadLevel(); });
        panel.AddButton("WIN", [] { WorldGraphManager::TryCompleteLevel(); });
        panel.AddButton("NEXT", [] { WorldGraphManager::TryLoadNextLevel(); });
    }
    {
        Group time(panel, GroupOptions::Horizontal, "TIME SCALE");
        for (float scale : kTimeScales)
            panel.AddButton("x" + engine::FormatGeneral(scale, 7),
                            [scale] { SetTimeScale(scale); });
    }
    {
        Group view(panel, GroupOptions::Vertical, "VIEW");
        auto* overlay =
            engine::FindFirstObjectByType<korvane::SceneManagement::WorldGraphManagerGUI>(true);
        // The toggle starts from the overlay's present state. Without an overlay it starts off,
        // and using it only logs a warning unless one has been loaded since.
        panel.AddToggle("LEVEL OVERLAY", overlay && overlay->enabled(), &SetLevelOverlay);
        _frameTime = &panel.AddLabel("FRAME --");
        // Zero makes the next Update that passes its guards write the text at once, replacing the
        // placeholder.
        _framesUntilFrameTimeText = 0;
    }
}

void GameDebugContent::AddSaveGroup(DebugPanel& panel) {
    korvane::Debug::ContentProvider::TabGroup tab(panel, "SAVE");
    Group save(panel, GroupOptions::Vertical, "SAVE");
    // Erasing progress takes two presses: the first only shows the question.
    engine::Button& reset = panel.AddButton("RESET SAVE", {});
    Group confirm(panel, GroupOptions::Horizontal | GroupOptions::Borderless);
    korvane::Debug::GroupElement& question = confirm.element();
    korvane::Debug::StyleClasses::SetHidden(question, true);
    panel.AddLabel("ERASE ALL PROGRESS?");
    // The question is hidden before the reset runs, so it closes even when ResetSave returns early
    // for want of a save system.
    panel.AddButton("YES, RESET", [this, &question] {
        korvane::Debug::StyleClasses::SetHidden(question, true);
        ResetSave();
    });
    panel.AddButton("NO", [&question] { korvane::Debug::StyleClasses::SetHidden(question, true); });
    // Attached last because the question element does not exist yet when the reset button is made.
    reset.clicked.Add([&question] { korvane::Debug::StyleClasses::SetHidden(question, false); });
}

void GameDebugContent::AddMoney() {
    if (!_money.HasReference()) {
        engine::Log::Error("Debug panel: GameDebugContent._money names no property", this);
        return;
    }
    const int before = _money.Value();
    _money.SetValue(SaturatingAdd(before, _moneyStep));
    // The property is read again, so the log shows what it really holds after the write.
    engine::Log::Info(fmt::format("Debug panel: money {} -> {}", before, _money.Value()));
}

void GameDebugContent::SetBatteryCount(int count) {
    auto* manager = engine::FindFirstObjectByType<BatteryCountManager>();
    if (!manager) {
        engine::Log::Warning("Debug panel: no battery count in the loaded level to set");
        return;
    }
    // AddCount takes a change, not a target: with 30 batteries the button for 10 passes -20. The
    // old count is also kept for the log line.
    const int before = BatteryCountManager::BatteriesCount;
    // Through the manager, so the hole, the counters and the size follow the change.
    manager->AddCount(count - before);
    engine::Log::Info(fmt::format("Debug panel: batteries {} -> {}", before,
                                  BatteryCountManager::BatteriesCount));
}

void GameDebugContent::SetTimeScale(float scale) {
    engine::Time::SetTimeScale(scale);
    engine::Log::Info("Debug panel: time scale " + engine::FormatGeneral(scale, 7));
}

void GameDebugContent::SetLevelOverlay(bool shown) {
    auto* overlay =
        engine::FindFirstObjectByType<korvane::SceneManagement::WorldGraphManagerGUI>(true);
    if (!overlay) {
        engine::Log::Warning("Debug panel: no level overlay (WorldGraphManagerGUI) is loaded");
        return;
    }
    overlay->SetEnabled(shown);
    engine::Log::Info(std::string("Debug panel: level overlay ") + (shown ? "on" : "off"));
}

// The order matters: the files go first so that LoadAll finds nothing to restore, and the level is
// reloaded only after the models and the battery count have been reset.
void GameDebugContent::ResetSave() {
    if (!_saveSystem) {
        engine::Log::Error("Debug panel: GameDebugContent._saveSystem is not set", this);
        return;
    }
    _saveSystem->DeleteCurrentSave();
    // Loading from the emptied folder puts every saved model back to its defaults.
    _saveSystem->LoadAll();
    BatteryCountManager::ResetCount();
    engine::Log::Info("Debug panel: the save was reset");
    WorldGraphManager::TryReloadLevel();
}

void GameDebugContent::Update() {
    DebugPanel* panel = _panel.Get();
    // The label is a raw pointer into the panel's tree, so the panel and its main tab group are
    // checked before it is used. Frames with the panel hidden do not count towards the next
    // refresh.
    if (!panel || !panel->mainTabGroup() || !_frameTime || !panel->IsShown()) return;
    // After a write the counter holds 15, so the next 14 calls return here and the 15th writes
    // again, which keeps the figures readable.
    if (--_framesUntilFrameTimeText > 0) return;
    _framesUntilFrameTimeText = kFramesPerFrameTimeText;
    // Unscaled time keeps the reading true while the time scale buttons slow down or speed up the
    // game.
    const float seconds = engine::Time::unscaledDeltaTime();
    // A frame of 0.02 seconds reads "FRAME 20.0 ms (50 fps)"; a zero delta shows 0 fps instead of
    // dividing by zero.
    _frameTime->SetText(fmt::format("FRAME {:.1f} ms ({:.0f} fps)", seconds * 1000.0f,
                                    seconds > 0 ? 1.0f / seconds : 0.0f));
}

void GameDebugContent::Reflect(engine::Reflector& r) {
    r.Field("_money", _money);
    r.Field("_moneyStep", _moneyStep);
    r.Field("_batteryCounts", _batteryCounts);
    r.Field("_saveSystem", _saveSystem);
}

} // namespace game
