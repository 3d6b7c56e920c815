/*
 * Gathers a station's battery slots when it wakes, and later drives its indicators, counter and
 * device. The slot list and the counter's starting value both come from the children of
 * _batteriesTransform, so adding a slot in the scene changes both together.
 */
#include "game/stations/Accumulator.h"

#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"
#include "game/stations/Iinteractable.h"

namespace game {

void Accumulator::Awake() {
    // BatterySlots is a reflected field and may already hold entries; without the clear those
    // slots would be counted twice.
    BatterySlots.clear();
    if (_batteriesTransform)
        for (int i = 0; i < _batteriesTransform->childCount(); ++i)
            BatterySlots.emplace_back(&_batteriesTransform->GetChild(i));
    if (_hpCounter && _hpCounter.value)
        _hpCounter.value->TrySetHp(std::int32_t(BatterySlots.size()));
}

void Accumulator::EndInteraction() {
    if (!InteractionObject) return;
    if (auto* device = InteractionObject->GetComponent<Iinteractable>()) device->FinalInteraction();
}

void Accumulator::ActivateIndicators() {
    if (_indicators) {
        // No index is kept: the first inactive child is the next to light. With three indicators
        // and the first one on, this call lights the second. Once all are on, only the counter
        // still changes.
        for (int i = 0; i < _indicators->childCount(); ++i) {
            engine::GameObject& indicator = _indicators->GetChild(i).gameObject();
            if (indicator.activeSelf()) continue;
            indicator.SetActive(true);
            break;
        }
    }
    if (_hpCounter && _hpCounter.value) _hpCounter.value->Damage();
}

void Accumulator::Reflect(engine::Reflector& r) {
    r.Field("BatterySlots", BatterySlots);
    r.Field("_hpCounter", _hpCounter);
    r.Field("_batteriesTransform", _batteriesTransform);
    r.Field("Direction", Direction);
    r.Field("InteractionObject", InteractionObject);
    r.Field("HasIndicator", HasIndicator);
    r.Field("_indicators", _indicators);
    r.Field("GloveUpPos", GloveUpPos);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::Accumulator);
