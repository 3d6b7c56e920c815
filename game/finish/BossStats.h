#pragma once
// The boss's health bar: full at the health SetBossHP last saw, emptied as the health falls.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "korvane/MVVM/Property.h"

namespace engine::ui {
class Image;
}

namespace game {

class BossStats final : public engine::Component {
public:
    engine::Ref<engine::ui::Image> fill;
    float _bossHP = 0; // the health of a full bar
    korvane::MVVM::Property<float> _bossCurrentHP;

    // Takes the current health as the full bar.
    void SetBossHP();
    void ShowHPBar();

    void Reflect(engine::Reflector& r) override;
};

} // namespace game
