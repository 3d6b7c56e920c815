#pragma once
// The fight screen's attack button: each press swings the saber and locks the button for
// ATTACK_LOCK_TIME, so presses faster than a swing cannot stack hits.
#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Component.h"
#include "korvane/MVVM/Event.h"

namespace engine::ui {
class Button;
}

namespace game {

class FightMenu final : public engine::Component {
public:
    static constexpr float ATTACK_LOCK_TIME = 0.75f;

    korvane::MVVM::Event<> _saberAttack; // bound to the finish's SaberAttack
    engine::Ref<engine::ui::Button> _attackButton;

    void InflictAttack();
    void EndActivate();

    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override;

private:
    engine::Routine AttackRoutine();
};

} // namespace game
