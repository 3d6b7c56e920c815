#pragma once
// The hole's reaction to stations and lane markers. Reaching a station with a wall and slots to
// fill stops the forward movement, pins the hole to the station's lane and fills the slots one
// battery per cycle of _tweenDuration / 4.5 s plus the flight: each battery costs one from the
// count, and a cycle with none left raises _onLooseReached instead (and keeps doing so while slots
// remain). A full station fires its device and pays InteractionsIncome into Money, raising
// OnMoneySumChanged. With _incomeText set, the income is paid through a pooled income text
// instead: it flies the amount from the station to the money counter and pays it when it arrives.
// A lane marker only pins the hole.
#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "korvane/MVVM/Event.h"
#include "korvane/MVVM/Property.h"
#include "korvane/Pooling/PoolObjectReference.h"
#include "korvane/Tweening/TweenHandle.h"

namespace game {

class Accumulator;
class BatteryCountManager;
class FlyingBattery;
class ForwardMovement;
class Hole;
class IncomeText;

class InteractionsReactManager final : public engine::Component {
public:
    // A cycle waits _tweenDuration / kCycleDivisor after paying.
    static constexpr float kCycleDivisor = 4.5f;

    engine::Ref<BatteryCountManager> _batteryCountManager;
    engine::Ref<ForwardMovement> _forwardMovement;
    engine::Ref<FlyingBattery> Battery; // the template
    float _tweenDuration = 0;           // of one battery's flight, seconds
    engine::Ref<engine::Transform> _batterySpawnTransform;
    engine::Ref<Hole> _hole;
    korvane::MVVM::Event<> _onLooseReached;
    korvane::MVVM::Property<int> Money;
    korvane::MVVM::Property<int> InteractionsIncome;
    korvane::MVVM::Event<> OnMoneySumChanged;
    korvane::Pooling::PoolObjectReference<IncomeText> _incomeText; // optional

    void Reflect(engine::Reflector& r) override;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDisable() override;

private:
    engine::Routine FillRoutine(engine::Ref<Accumulator> station);
    // One battery from the spawn point into the station's first slot, by the station's device.
    engine::Routine FlyIntoSlot(Accumulator& station);
    void PayIncome(const Accumulator& station);
    // False when no income text can be sent (none set, or the pool gave nothing).
    bool SendIncomeText(const Accumulator& station, int income);

    korvane::Tweening::TweenHandle _tweenHandle01;
    korvane::Tweening::TweenHandle _tweenHandle02;
};

} // namespace game
