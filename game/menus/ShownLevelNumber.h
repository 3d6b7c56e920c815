#pragma once
// The level number a player sees and the analytics reports: the level manager counts levels from
// 0 (the completed levels when the level loaded); the screens say "Level 1" for the first one.
// While enabled it keeps _shownLevelNumber at _levelNumber + 1.
//   { "type": "ShownLevelNumber",
//     "_levelNumber": { "_property": "levels/LevelProgress.asset.json#levelNumber" },
//     "_shownLevelNumber": { "_property": "levels/LevelProgress.asset.json#shownLevelNumber" } }
#include "engine/scene/Component.h"
#include "korvane/MVVM/Property.h"

namespace game {

class ShownLevelNumber final : public engine::Component {
public:
    korvane::MVVM::Property<int> _levelNumber;
    korvane::MVVM::Property<int> _shownLevelNumber;

    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();

    engine::Ref<korvane::MVVM::DataModelProperty<>> _subscribed;
};

} // namespace game
