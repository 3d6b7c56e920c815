/*
 * Sums up what the hole touches and applies the sum once contacts pause. OnTriggerEnter turns a
 * contact into a signed value, Add puts it into ChangeValue and restarts the timer, and when the
 * timer completes, ResultRoutine changes the count, shows the pop-up and flashes the rim. The
 * count manager and size changer found in OnEnable must be there before a gate is met or a sum
 * applied.
 */
#include "game/batteries/SizeChangeVisual.h"

#include "engine/assets/Instantiate.h"
#include "engine/loop/Waits.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameRegistration.h"
#include "game/batteries/BatteryCountManager.h"
#include "game/batteries/HoleSizeChanger.h"
#include "game/batteries/ResultPopUp.h"
#include "game/feedback/HoleFeedback.h"
#include "game/gates/Gates.h"
#include "game/obstacles/Battery.h"
#include "game/obstacles/HoleSizeChangeObject.h"
#include "game/obstacles/NegativeObject.h"
#include "game/obstacles/Trap.h"
#include "korvane/Tweening/Tween.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Halves round to even: 2.5 is 2, 3.5 is 4. Sums beyond an int (absurd gate values) stop at the
// largest float below 2^31 instead of overflowing the conversion.
int RoundedAmount(float change) {
    constexpr float kLargest = 2147483520.0f;
    // Rounding comes before the cap, so a sum of 3e9 ends as 2147483520, which an int can hold.
    return int(std::min(engine::Mathf::Round(std::fabs(change)), kLargest));
}

} // namespace

void SizeChangeVisual::OnEnable() {
    _batteryCountManager = GetComponentInParent<BatteryCountManager>();
    _holeSizeChanger = GetComponentInParent<HoleSizeChanger>();
}

void SizeChangeVisual::OnDisable() { _feedbackTimer.StopIfAlive(false); }

float SizeChangeVisual::SizeForCount() const {
    return _minSize.Value() +
           _holeSizeChanger->ChangeCoefficient * float(BatteryCountManager::BatteriesCount);
}

void SizeChangeVisual::Add(float change) {
    ChangeValue += change;
    RestartTimer();
}

// The checks are independent: one collider can be a gate and a battery at once.
void SizeChangeVisual::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& touched = other.gameObject();
    if (auto* sizeChange = touched.GetComponent<HoleSizeChangeObject>()) {
        StopAllCoroutines(); // a result being applied keeps this contact's value
        Add(sizeChange->ChangeValue);
    }
    if (auto* gate = touched.GetComponentInParent<Gates>()) {
        const float parameter = float(gate->SizeChangeParameter);
        const float size = SizeForCount();
        // A raising gate still counts when the size equals the maximum, a lowering one only above
        // the minimum. A gate of 0 adds nothing and does not restart the timer.
        if (parameter > 0 && _maxSize.Value() >= size)
            Add(parameter);
        else if (parameter < 0 && size > _minSize.Value())
            Add(parameter);
    }
    if (auto* trap = touched.GetComponentInParent<Trap>()) {
        engine::Transform* hole = transform().parent();
        // Traps are judged by the scale the hole has at this moment, gates by the size its count
        // calls for; the two can differ while a size tween runs.
        if (hole && hole->localScale().x > _minSize.Value()) Add(-float(trap->MinusBatteryValue));
    }
    if (touched.GetComponent<Battery>()) Add(1);
    if (touched.GetComponent<NegativeObject>()) Add(-1);
}

void SizeChangeVisual::RestartTimer() {
    // Stopping the old timer is what makes the window quiet time: with a delay of 0.5, contacts at
    // 0 and 0.3 s are applied together at about 0.8 s.
    _feedbackTimer.StopIfAlive(false);
    engine::Ref<SizeChangeVisual> self(this);
    _feedbackTimer = korvane::Tweening::Tween::Create(_delay);
    // The callback may run after this component is destroyed, so it holds a Ref and tests it
    // instead of capturing this.
    _feedbackTimer.AddOnComplete([self] {
        if (self) self->StartCoroutine(self->ResultRoutine());
    });
    _feedbackTimer.Push(korvane::Tweening::UpdateType::Frame);
}

engine::Routine SizeChangeVisual::ResultRoutine() {
    const engine::Transform& spawn = *_spawnPopUpTransform;
    const engine::GameObject& original = _resultPopUp->gameObject();
    engine::GameObject& copy =
        engine::Instantiate(original, spawn.position(), original.transform().rotation());
    // The copy becomes a sibling of the spawn point, so the local position set next means the same
    // place for both.
    copy.transform().SetParent(spawn.parent());
    copy.transform().SetLocalPosition(spawn.localPosition());
    copy.transform().SetEulerAngles(spawn.eulerAngles());
    ResultPopUp& popUp = *copy.GetComponent<ResultPopUp>();

    const int amount = RoundedAmount(ChangeValue); // -2.5 takes 2
    // The sign comes from the unrounded sum. A battery and a negative object cancel to 0 and show
    // a positive 0; a sum of -0.4 also rounds to 0 but takes the negative branch.
    const bool positive = ChangeValue >= 0;
    if (positive)
        _batteryCountManager->AddCountLong(amount);
    else
        _batteryCountManager->MinusCountLong(amount);
    popUp.Show(positive, amount);
    if (positive)
        _holeFeedback->GoodFeedback();
    else
        _holeFeedback->BadFeedback();

    // The sum is cleared only after this wait, so code that reads ChangeValue during it still
    // finds the applied value.
    co_await engine::Seconds{CLEAR_DELAY};
    ChangeValue = 0;
}

void SizeChangeVisual::Reflect(engine::Reflector& r) {
    r.Field("_delay", _delay);
    r.Field("_holeFeedback", _holeFeedback);
    r.Field("_resultPopUp", _resultPopUp);
    r.Field("ChangeValue", ChangeValue);
    r.Field("_spawnPopUpTransform", _spawnPopUpTransform);
    r.Field("_minSize", _minSize);
    r.Field("_maxSize", _maxSize);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::SizeChangeVisual);
