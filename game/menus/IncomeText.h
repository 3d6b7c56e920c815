#pragma once
// The income a completed station pays, written in the world: a pooled 3D text that flies to the
// money corner, then adds its amount to the money and goes back to its pool. The amount is written
// on the TextMesh of its object or a child (a template without one fails to load).
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "korvane/MVVM/Event.h"
#include "korvane/MVVM/Property.h"
#include "korvane/Pooling/PoolElementBehaviour.h"
#include "korvane/Tweening/TweenHandle.h"

#include <cstdint>

namespace game {

class IncomeText final : public korvane::Pooling::PoolElementBehaviour {
public:
    static constexpr float FLIGHT_DURATION = 1.5f;
    // Where the text flies (x and y in the world; it keeps its own z).
    static constexpr float TARGET_X = 56;
    static constexpr float TARGET_Y = 9;

    korvane::MVVM::Property<int> Money;
    std::int32_t AddMoney = 0;
    korvane::MVVM::Event<> OnMoneySumChanged;

    // Writes AddMoney on the text and starts the flight.
    void StartMovement();

    void OnReleaseInPool() override;
    void Reflect(engine::Reflector& r) override;

protected:
    void OnDisable() override { _tweenHandle.StopIfAlive(false); }

private:
    void Arrived();

    korvane::Tweening::TweenHandle _tweenHandle;
};

} // namespace game
