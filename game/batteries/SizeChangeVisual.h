#pragma once
// The hole's collector: every battery, negative object, gate, trap and size-change object that
// enters its trigger adds to ChangeValue, and `_delay` seconds after the last contact the sum is
// applied to the battery count in one step, shown in a pop-up and flashed on the hole's rim.
// Sits on a child of the scaled hole object; the count manager and the size changer are taken
// from its own object or, failing that, the nearest parent that has them.
#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Component.h"
#include "korvane/MVVM/Property.h"
#include "korvane/Tweening/TweenHandle.h"

namespace engine {
class Transform;
}

namespace game {

class BatteryCountManager;
class HoleFeedback;
class HoleSizeChanger;
class ResultPopUp;

class SizeChangeVisual final : public engine::Component {
public:
    // How long an applied sum stays in ChangeValue (contacts in that time are lost with it).
    static constexpr float CLEAR_DELAY = 0.025f;

    float _delay = 0; // quiet seconds after the last contact before the sum is applied
    engine::Ref<HoleFeedback> _holeFeedback;
    engine::Ref<ResultPopUp> _resultPopUp; // the template
    float ChangeValue = 0;                 // the pending sum
    engine::Ref<engine::Transform> _spawnPopUpTransform;
    korvane::MVVM::Property<float> _minSize;
    korvane::MVVM::Property<float> _maxSize;
    korvane::Tweening::TweenHandle _feedbackTimer;
    engine::Ref<BatteryCountManager> _batteryCountManager;
    engine::Ref<HoleSizeChanger> _holeSizeChanger;

    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override;
    // Pending changes are dropped: the timer stops without applying them.
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // The size the count calls for, unclamped, on the size changer's line.
    float SizeForCount() const;
    void Add(float change);
    void RestartTimer();
    engine::Routine ResultRoutine();
};

} // namespace game
