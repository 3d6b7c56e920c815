/*
 * Turns a travelled distance into the motion of a rigid body along a track. Update changes the
 * distance from the forward or backward speed and a shared multiplier, and FixedUpdate draws the
 * body towards the track point at that distance. The start, stop and drop-back methods do not
 * touch the body; they set flags and the multiplier, directly or through a single tween.
 */
#include "game/movement/ForwardMovement.h"

#include "engine/core/Exception.h"
#include "engine/loop/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/MethodRegistry.h"
#include "game/GameRegistration.h"
#include "game/track/CatmullRom.h"
#include "korvane/Tweening/Easing.h"
#include "korvane/Tweening/Tween.h"

#include <algorithm>
#include <cstddef>

namespace game {

using engine::Vector3;
using korvane::Tweening::Tween;

void ForwardMovement::StartMove(bool isSmooth) {
    _isMoving = true;
    SetMovementMultiply(isSmooth, 1, DEFAULT_SMOOTH_MOVEMENT_MULTIPLY);
}

void ForwardMovement::SmoothStartMove(float duration) {
    _isMoving = true;
    SetSmoothMovementMultiply(1, duration);
}

void ForwardMovement::StopMove() {
    _isMoving = false;
    SetMovementMultiply(false, 0, DEFAULT_SMOOTH_MOVEMENT_MULTIPLY);
}

void ForwardMovement::SetMovementMultiply(bool isSmooth, float value, float duration) {
    if (isSmooth) {
        SetSmoothMovementMultiply(value, duration);
        return;
    }
    // A tween still running would overwrite the value set here at its next update.
    _movementMultiplyTween.StopIfAlive();
    _movementMultiply = value;
}

void ForwardMovement::SetSmoothMovementMultiply(float value, float duration) {
    _movementMultiplyTween.StopIfAlive();
    // Read at the moment of the change, so the speed does not jump: easing from 0.4 to 1 gives 0.7
    // at a progress of 0.5.
    const float from = _movementMultiply;
    // A drop-back routine can start a smooth start on a disabled component, which no OnDisable
    // will stop again, so the tween checks that the component is still there.
    engine::Ref<ForwardMovement> self(this);
    _movementMultiplyTween = Tween::Create(duration);
    _movementMultiplyTween.SetEase(&korvane::Tweening::Easing::Sinusoidal::InOut)
        .AddOnUpdate([self, from, value](Tween& tween) {
            if (!self) return;
            const float progress = std::clamp(tween.Progress(), 0.0f, 1.0f);
            self->_movementMultiply = from + (value - from) * progress;
        });
    _movementMultiplyTween.Push(korvane::Tweening::UpdateType::Frame);
}

void ForwardMovement::DropBack() { StartCoroutine(DropBackRoutine()); }

engine::Routine ForwardMovement::DropBackRoutine() {
    _dropBackSpeed = DROP_BACK_START_SPEED;
    _isMoving = false;
    SetMovementMultiply(false, 0, DEFAULT_SMOOTH_MOVEMENT_MULTIPLY);
    // Update scales the backward speed by the multiplier too, so it has to be 1 here or the
    // carrier would not move back.
    SetMovementMultiply(false, 1, DEFAULT_SMOOTH_MOVEMENT_MULTIPLY);
    _isMovingBack = true;
    co_await engine::Seconds{DROP_BACK_DURATION};
    // Back to 0 so that the smooth start below eases up from a standstill; from 1 it would resume
    // at full speed at once.
    _movementMultiply = 0;
    _isMovingBack = false;
    SmoothStartMove(DEFAULT_SMOOTH_MOVEMENT_MULTIPLY);
}

// A missing track throws, while a track with no direction and fewer than two smoothed points gives
// nullopt, on which both callers leave the body where it is.
std::optional<ForwardMovement::TrackPoint> ForwardMovement::TrackPointAt(float distance) {
    PathCatmullRomConverter* track = _path.Reference();
    if (!track) throw engine::NullReferenceException("ForwardMovement has no track (_path)");
    const PathCatmullRomConverter::PointData data = track->GetDatasAtDistance(distance);
    if (data.Direction != Vector3(0.0f)) return TrackPoint{data.Position, data.Direction};
    // The converter answers zero at and past the end of the track (and for a degenerate one);
    // flying to the origin would fling the carrier across the level, so it holds at the end.
    const std::vector<Vector3>& smooth = track->SmoothPath();
    if (smooth.size() < 2) return std::nullopt;
    const Vector3 last = smooth.back();
    const Vector3 towards = last - smooth[smooth.size() - 2];
    const float length = engine::Magnitude(towards);
    // Two equal last points have no direction between them, so zero is returned instead of
    // dividing by a zero length.
    return TrackPoint{last, length > 0.0f ? towards / length : Vector3(0.0f)};
}

// The outer control points lie one direction vector behind the body and one beyond the track
// point, which bends the curve towards the track's direction. Taking the middle sample closes only
// part of the gap in one call. Changing _proceduralSmoothPath can shift that sample, and with it
// how quickly the body catches up.
Vector3 ForwardMovement::CatchUpPosition(const TrackPoint& point) {
    const Vector3 current = _rigidbody->position();
    _controlPoints.assign(
        {current - point.direction, current, point.position, point.position + point.direction});
    CatmullRom::GetCatmullRomPath(_controlPoints, _proceduralSmoothPath, _smoothPoints);
    // With 5 samples per segment this is index 7: t = 0.6 on the piece from the body to the track.
    return _smoothPoints.empty() ? current : _smoothPoints[_smoothPoints.size() / 2];
}

void ForwardMovement::SetTransformByPathDistance(float distance) {
    const std::optional<TrackPoint> point = TrackPointAt(distance);
    if (!point) return;
    // Placed outright, before the first physics step, as the rotation is.
    _rigidbody->SetPosition(CatchUpPosition(*point));
    _rigidbody->SetRotation(engine::LookRotation(point->direction));
}

void ForwardMovement::SetSmoothTransformByPathDistance(float distance, float rotationDeltaTime) {
    const std::optional<TrackPoint> point = TrackPointAt(distance);
    if (!point) return;
    _rigidbody->MovePosition(CatchUpPosition(*point));
    // The factor is a share of the remaining turn: a rotation speed of 5 with a 0.02 s step covers
    // about a tenth of it, so the turn slows as it nears the track's direction.
    _rigidbody->MoveRotation(engine::Lerp(_rigidbody->rotation(),
                                          engine::LookRotation(point->direction),
                                          _rotationSpeed * rotationDeltaTime));
}

void ForwardMovement::Start() { SetTransformByPathDistance(0); }

void ForwardMovement::Update() {
    const float frameTime = engine::Time::deltaTime();
    // A speed of 10 over a 0.02 s frame at a multiplier of 0.5 adds 0.1 to the distance.
    if (_isMoving) _distanceTravelled += _movementSpeed * frameTime * _movementMultiply;
    if (_isMovingBack) {
        _distanceTravelled -= _dropBackSpeed * frameTime * _movementMultiply;
        // From 5, the speed falls by 2 per second to about 1.8 after the 1.6 s of a drop-back. The
        // other branch brings a speed that has dipped below zero back to 0, so it cannot keep
        // pushing the carrier forward.
        if (_dropBackSpeed >= 0)
            _dropBackSpeed -= DROP_BACK_DECELERATION * frameTime;
        else
            _dropBackSpeed = 0;
    }
}

void ForwardMovement::FixedUpdate() {
    // With both flags off the body gets no more moves, so after a stop it can rest short of the
    // point at the travelled distance.
    if (_isMoving || _isMovingBack)
        SetSmoothTransformByPathDistance(_distanceTravelled, engine::Time::fixedDeltaTime());
}

// The flags and the distance are kept, so a carrier that was moving goes on when it is enabled
// again.
void ForwardMovement::OnDisable() { _movementMultiplyTween.StopIfAlive(); }

// The multiplier is not listed: a component loaded with _isMoving set still begins at 0 and gains
// no distance until a start method raises it.
void ForwardMovement::Reflect(engine::Reflector& r) {
    r.Field("_rigidbody", _rigidbody);
    r.Field("_path", _path);
    r.Field("_proceduralSmoothPath", _proceduralSmoothPath);
    r.Field("_movementSpeed", _movementSpeed);
    r.Field("_rotationSpeed", _rotationSpeed);
    r.Field("_dropBackSpeed", _dropBackSpeed);
    r.Field("_distanceTravelled", _distanceTravelled);
    r.Field("_isMoving", _isMoving);
    r.Field("_isMovingBack", _isMovingBack);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::ForwardMovement);
ENGINE_REGISTER_METHOD(game::ForwardMovement, StartMove);
ENGINE_REGISTER_METHOD(game::ForwardMovement, SmoothStartMove);
ENGINE_REGISTER_METHOD(game::ForwardMovement, StopMove);
ENGINE_REGISTER_METHOD(game::ForwardMovement, DropBack);
