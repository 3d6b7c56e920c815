#pragma once
// The hole's reaction to traps: a failure pulse and a drop-back of the forward movement, at most
// once per 1.6 s; traps touched meanwhile still cost their batteries (through the collector), but
// do not throw the hole back again.
#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class BatteryCountManager;
class ForwardMovement;

class TrapReactManager final : public engine::Component {
public:
    // How long after a drop-back a trap cannot start another, scaled seconds.
    static constexpr float REACT_COOLDOWN = 1.6f;

    engine::Ref<ForwardMovement> _forwardMovement;
    // A drop-back is under way; further traps are ignored until it clears.
    bool _onlyOnce = false;
    // Taken from this object before the first frame.
    engine::Ref<BatteryCountManager> _batteryCountManager;

    void Reflect(engine::Reflector& r) override;

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine DropBackRoutine();
};

} // namespace game
