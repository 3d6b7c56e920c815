#pragma once
// Carries the hole along the level's smoothed track. The travelled distance advances every frame
// by speed × frame time × multiplier; every physics step the carrier's rigid body closes most of
// the gap to the track point at that distance along a curve tangent to the track, and turns
// towards the track's direction. Nothing moves before StartMove (an editor binding calls it when
// play starts). Past the end of the track the carrier holds at the track's last point.
#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "game/track/PathCatmullRomConverter.h"
#include "korvane/MVVM/ComponentReference.h"
#include "korvane/Tweening/TweenHandle.h"

#include <optional>
#include <vector>

namespace engine {
class Rigidbody;
}

namespace game {

class ForwardMovement final : public engine::Component {
public:
    // Seconds of a smooth change of the multiplier when none is given.
    static constexpr float DEFAULT_SMOOTH_MOVEMENT_MULTIPLY = 0.3f;
    // The drop-back: backward speed at its start (units per second), how fast that speed falls
    // (units per second, per second) and how long it lasts (scaled seconds). Together they throw
    // the carrier back about 5 × 1.6 − 1.6² = 5.44 units.
    static constexpr float DROP_BACK_START_SPEED = 5.0f;
    static constexpr float DROP_BACK_DECELERATION = 2.0f;
    static constexpr float DROP_BACK_DURATION = 1.6f;

    engine::Ref<engine::Rigidbody> _rigidbody;
    korvane::MVVM::ComponentReference<PathCatmullRomConverter> _path;
    // Samples per segment of the four-point curve each physics step follows.
    int _proceduralSmoothPath = 5;
    float _movementSpeed = 0;
    float _rotationSpeed = 0;
    // The backward speed while dropping back; every drop-back starts it again.
    float _dropBackSpeed = 0;
    float _distanceTravelled = 0;
    bool _isMoving = false;
    bool _isMovingBack = false;

    // Starts forward motion; the multiplier goes to 1 at once, or eased over 0.3 s when smooth.
    void StartMove(bool isSmooth);
    // Starts forward motion with the multiplier eased to 1 over `duration` seconds.
    void SmoothStartMove(float duration);
    // Stops forward motion; the multiplier is 0 at once (a running smooth start is stopped).
    void StopMove();
    void SetMovementMultiply(bool isSmooth, float value, float duration);
    // Eases the multiplier from its current value to `value` over `duration` seconds
    // (sinusoidal in-out, per-frame engine); stops the previous multiplier tween first.
    void SetSmoothMovementMultiply(float value, float duration);
    // Throws the carrier back along the track for 1.6 s, then resumes forward motion smoothly.
    void DropBack();

    // Places the body at the track point at `distance` and turns it to the track at once.
    void SetTransformByPathDistance(float distance);
    // One physics step of following the track: the body moves most of the way towards the point
    // at `distance` and turns towards its direction by _rotationSpeed × rotationDeltaTime.
    void SetSmoothTransformByPathDistance(float distance, float rotationDeltaTime);

    float MovementMultiply() const { return _movementMultiply; }

    void Reflect(engine::Reflector& r) override;

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    struct TrackPoint {
        engine::Vector3 position;
        engine::Vector3 direction;
    };
    // The track's point and unit direction at `distance`, the last point past the end; nothing
    // when the track has no segment to follow.
    std::optional<TrackPoint> TrackPointAt(float distance);
    // The point at the middle of the four-point curve from the body to the track point.
    engine::Vector3 CatchUpPosition(const TrackPoint& point);
    engine::Routine DropBackRoutine();

    float _movementMultiply = 0;
    korvane::Tweening::TweenHandle _movementMultiplyTween;
    // The four control points and their curve, reused every physics step.
    std::vector<engine::Vector3> _controlPoints;
    std::vector<engine::Vector3> _smoothPoints;
};

} // namespace game
