#pragma once
// The hole: a child of the carrier that travels the track, moved only sideways by the steering
// within limits. Its local x stays within center.x +- extent.x and its local z within
// center.y +- extent.y, clamped every frame. Its trigger reacts to return triggers (full range
// again) and walls (a push of 1.5 away from the centre line).
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

namespace game {

class Hole final : public engine::Component {
public:
    static constexpr float kWallPush = 1.5f;

    engine::Vector2 center{0, 0};
    engine::Vector2 extent{0, 0};
    engine::Ref<engine::Rigidbody> rb;

    // Local x -4 .. -1.5 (the left lane of a station with a wall).
    void RestrictLeft();
    // Local x 1.5 .. 4.
    void RestrictRight();
    // Local x -3.4 .. 3.4, the whole track.
    void ReturnRestrictions();

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SetLimits(engine::Vector2 newCenter, engine::Vector2 newExtent);
};

} // namespace game
