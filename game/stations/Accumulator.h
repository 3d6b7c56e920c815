#pragma once
// An accumulator station: a row of battery slots the hole must fill from its count to fire the
// station's device. The slots are the children of _batteriesTransform, taken in order when the
// station is made; InteractionsReactManager seats one battery per slot and removes it from
// BatterySlots. Direction pins the hole while it fills: 0 the left lane, 1 the right lane, any
// other value leaves its limits alone.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/stations/SimpleMinHpCounter.h"
#include "korvane/Core/Optional.h"

#include <cstdint>
#include <vector>

namespace game {

class Accumulator final : public engine::Component {
public:
    static constexpr std::int32_t kPinLeft = 0;
    static constexpr std::int32_t kPinRight = 1;

    std::vector<engine::Ref<engine::Transform>> BatterySlots; // the unfilled slots, in order
    korvane::Core::Optional<engine::Ref<SimpleMinHpCounter>> _hpCounter;
    engine::Ref<engine::Transform> _batteriesTransform; // parent of the slots
    std::int32_t Direction = 0;
    engine::Ref<engine::GameObject> InteractionObject; // carries the device (an Iinteractable)
    bool HasIndicator = false;
    engine::Ref<engine::Transform> _indicators; // parent of the indicators, all inactive at first
    engine::Ref<engine::Transform> GloveUpPos;  // where a battery rises to before a glove's slot

    // Fires the device on InteractionObject.
    void EndInteraction();
    // Lights the next indicator and lowers the counter by one.
    void ActivateIndicators();

    // A fill is under way: the hole touching the station again starts no second one.
    bool IsFilling() const { return _isFilling; }
    void SetFilling(bool filling) { _isFilling = filling; }

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;

private:
    bool _isFilling = false;
};

} // namespace game
