#pragma once
// What the debug panel offers testers of this game: money and the battery count in the COMMANDS
// tab (beside the static buttons), the level (previous, reload, complete, next), the time scale,
// the level overlay and the frame time in the LEVEL tab, and a reset of the save behind a
// confirmation in the SAVE tab. Every action logs a
// line, so the console tells what was done; the lines also go to the debug log file in the data
// directory.
//   { "type": "GameDebugContent",
//     "_money": { "_property": "models/PlayerProgress.asset.json#money" },
//     "_saveSystem": "saving/SaveSystem.asset.json" }
#include "engine/core/Ref.h"
#include "korvane/Debug/ContentProvider.h"
#include "korvane/MVVM/Property.h"
#include "korvane/Saving/SaveSystem.h"

#include <vector>

namespace engine {
class Label;
}

namespace korvane::Debug {
class DebugPanel;
}

namespace game {

class GameDebugContent final : public korvane::Debug::ContentProvider {
public:
    static constexpr float kTimeScales[] = {0.25f, 1.0f, 4.0f};
    static constexpr int kFramesPerFrameTimeText = 15;

    korvane::MVVM::Property<int> _money;
    int _moneyStep = 1000;
    // The counts the battery buttons set.
    std::vector<int> _batteryCounts{1, 10, 50, 100};
    engine::Ref<korvane::Saving::SaveSystem> _saveSystem;

    void PopulateContent(korvane::Debug::DebugPanel& panel) override;

    // What the buttons do; each logs what it did (or why it could not).
    void AddMoney();
    static void SetBatteryCount(int count);
    static void SetTimeScale(float scale);
    static void SetLevelOverlay(bool shown);
    void ResetSave();

    void Reflect(engine::Reflector& r) override;

protected:
    void Update() override;

private:
    void AddLevelTab(korvane::Debug::DebugPanel& panel);
    void AddSaveGroup(korvane::Debug::DebugPanel& panel);

    engine::Ref<korvane::Debug::DebugPanel> _panel;
    engine::Label* _frameTime = nullptr; // in the panel's tree while the panel is built
    int _framesUntilFrameTimeText = 0;
};

} // namespace game
