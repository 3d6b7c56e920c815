/*
 * Steers live particles by reading them out of the system, rewriting their positions and storing
 * them back, once per LateUpdate. HasValidSource decides whether there is anything to fly to,
 * FinalTargetPosition finds the point and Follow places each particle between its recorded start
 * and that point. Starts are kept per buffer slot while a particle is still in its free phase.
 * RecreateBuffers sizes the three buffers alike, and it must have run before particles are read,
 * which OnEnable sees to.
 */
#include "korvane/Components/ParticlesTargetFollow.h"

#include "engine/core/NumberFormat.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/MathReflection.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Plane.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "korvane/KorvaneRegistration.h"

#include <algorithm>
#include <string>

namespace korvane::Components {

void ParticlesTargetFollow::SetMaxParticlesCount(int count) {
    const int clamped = std::clamp(count, 0, MAX_PARTICLES_COUNT);
    // An unchanged count returns early, so the start positions already recorded survive.
    if (clamped == _maxParticlesCount) return;
    _maxParticlesCount = clamped;
    RecreateBuffers();
}

void ParticlesTargetFollow::SetFollowFromLifetime(float lifetime) {
    _followFromLifetime = engine::Mathf::Clamp01(lifetime);
}

void ParticlesTargetFollow::SetPositionOverride(TargetPositionOverride positionOverride) {
    // The type is set before the move, since a moved-from function can no longer tell whether it
    // held anything.
    _positionOverrideType = positionOverride ? OverrideType::Scripted : OverrideType::None;
    _positionOverride = std::move(positionOverride);
}

void ParticlesTargetFollow::Play() { OwnParticleSystem().Play(); }

void ParticlesTargetFollow::Play(int count) { OwnParticleSystem().Emit(count); }

engine::ParticleSystem& ParticlesTargetFollow::OwnParticleSystem() {
    if (!_targetedParticleSystem) {
        engine::ParticleSystem* own = GetComponent<engine::ParticleSystem>();
        _targetedParticleSystem = engine::Ref<engine::ParticleSystem>(
            own ? own : &gameObject().AddComponent<engine::ParticleSystem>());
    }
    return *_targetedParticleSystem;
}

void ParticlesTargetFollow::Awake() { OwnParticleSystem(); }

void ParticlesTargetFollow::OnEnable() {
    // This field can also be filled from content. Clearing it makes OwnParticleSystem look up the
    // object's own system again, or add one.
    _targetedParticleSystem = {};
    OwnParticleSystem();
    RecreateBuffers();
}

void ParticlesTargetFollow::RecreateBuffers() {
    // Clamped here too, because Reflect writes the count without going through the setter.
    const auto count = std::size_t(std::clamp(_maxParticlesCount, 0, MAX_PARTICLES_COUNT));
    _particles.assign(count, engine::Particle{});
    _linkedParticles.assign(count, engine::Particle{});
    _startPositions.assign(count, engine::Vector3(0, 0, 0));
}

engine::Vector3 ParticlesTargetFollow::ConvertWorldPositionBetweenCameras(
    const engine::Camera& from, const engine::Camera& to, engine::Vector3 worldPosition) {
    return to.ViewportToWorldPoint(from.WorldToViewportPoint(worldPosition));
}

engine::Vector3 ParticlesTargetFollow::ConvertWorldPositionBetweenCameras(
    const engine::Camera& from, const engine::Camera& to, engine::Vector3 worldPosition,
    engine::Vector3 projectionDistanceSource) {
    const engine::Ray ray = to.ViewportPointToRay(from.WorldToViewportPoint(worldPosition));
    // The plane fixes the depth whatever depth the position had. For a camera at the origin
    // looking along +z and a source at z = 10, a position in the middle of the view comes out at
    // (0, 0, 10), whether it was 3 or 50 away.
    const engine::Plane plane(-to.transform().forward(), projectionDistanceSource);
    float enter = 0;
    plane.Raycast(ray, enter);
    return ray.GetPoint(enter);
}

// Guards the dereferences in FinalTargetPosition, so the two switches must change together. A
// scripted override needs no target, as its function is handed the null. A number outside the
// enumeration counts as no source, and the particles then move freely.
bool ParticlesTargetFollow::HasValidSource() const {
    switch (_positionOverrideType) {
    case OverrideType::None:
        return Target() != nullptr;
    case OverrideType::Scripted:
        return bool(_positionOverride);
    case OverrideType::CameraToCamera:
        return CameraA() && CameraB() && Target();
    case OverrideType::CameraProjection:
        return CameraB() && Target();
    }
    return false;
}

// Call only after HasValidSource has returned true.
engine::Vector3 ParticlesTargetFollow::FinalTargetPosition() const {
    engine::Transform* target = Target();
    switch (_positionOverrideType) {
    case OverrideType::Scripted:
        return _positionOverride(target);
    case OverrideType::CameraToCamera:
        return _keepProjectionDistance
                   ? ConvertWorldPositionBetweenCameras(*CameraA(), *CameraB(), target->position(),
                                                        transform().position())
                   : ConvertWorldPositionBetweenCameras(*CameraA(), *CameraB(), target->position());
    case OverrideType::CameraProjection:
        // Camera B is both source and destination, so the target keeps its place in the picture
        // and only slides along the line of sight to this object's distance.
        return ConvertWorldPositionBetweenCameras(*CameraB(), *CameraB(), target->position(),
                                                  transform().position());
    case OverrideType::None:
        break;
    }
    return target->position();
}

void ParticlesTargetFollow::LateUpdate() {
    if (!_targetedParticleSystem || !HasValidSource()) return;
    engine::ParticleSystem& system = *_targetedParticleSystem;
    const int count = system.GetParticles(std::span<engine::Particle>(_particles));
    if (count == 0) return;

    // Worked out once for all particles, and only when some are alive, so a scripted function is
    // not called on empty frames.
    engine::Vector3 target = FinalTargetPosition();
    // Particle positions are relative to the simulation space when there is one. With that space
    // moved to (10, 0, 0) and otherwise plain, a world target of (12, 0, 0) becomes (2, 0, 0).
    if (const engine::Transform* space = system.simulationSpaceTransform())
        target = space->InverseTransformPoint(target);
    const std::span<engine::Particle> followed(_particles.data(), std::size_t(count));
    Follow(followed, target);
    system.OverwriteParticles(followed);

    if (engine::ParticleSystem* linked = _linkedParticleSystem.Get()) {
        // Particles are paired by index up to the shorter list; linked ones past that are left
        // alone.
        const int linkedCount =
            std::min(count, linked->GetParticles(std::span<engine::Particle>(_linkedParticles)));
        for (int i = 0; i < linkedCount; ++i) {
            // Copied after Follow, so the linked system gets this frame's places. They are not
            // converted, so the two systems line up only if they share a simulation space.
            _linkedParticles[std::size_t(i)].position = followed[std::size_t(i)].position;
            _linkedParticles[std::size_t(i)].remainingLifetime =
                followed[std::size_t(i)].remainingLifetime;
        }
        linked->OverwriteParticles(std::span(_linkedParticles.data(), std::size_t(linkedCount)));
    }
}

void ParticlesTargetFollow::Follow(std::span<engine::Particle> particles, engine::Vector3 target) {
    for (std::size_t i = 0; i < particles.size(); ++i) {
        engine::Particle& particle = particles[i];
        // A particle made without a lifetime counts as at its end.
        const float age =
            particle.startLifetime > 0
                ? engine::Mathf::Clamp01(1 - particle.remainingLifetime / particle.startLifetime)
                : 1.0f;
        // The start is rewritten each frame of the free phase, so the last one kept is where
        // following begins. With _followFromLifetime at 1 this branch takes every particle and
        // none follows.
        if (age <= _followFromLifetime) {
            _startPositions[i] = particle.position;
            continue;
        }
        // Rescales the rest of the life to 0..1. With following from 0.2, a particle of 5 s with 2
        // s left has age 0.6, and (0.6 - 0.2) / 0.8 gives 0.5. The test against 1 avoids a
        // division by zero.
        const float followed =
            _followFromLifetime < 1
                ? engine::Mathf::Clamp01((age - _followFromLifetime) / (1 - _followFromLifetime))
                : 0.0f;
        const float way = std::clamp(_positionOverLifetime.Evaluate(followed), -2.0f, 2.0f);
        // Measured from the start and not from the current position, so frames do not compound and
        // a moving target is tracked. Way 0.5 from x = 0 to 10 gives 5; a way of 2 flies past to
        // 20.
        particle.position = _startPositions[i] + (target - _startPositions[i]) * way;
    }
}

// Reports the first problem found. The setters for count and lifetime clamp, but values from
// content reach the fields directly and are judged here.
std::optional<engine::FieldProblem> ParticlesTargetFollow::FindProblem() const {
    switch (_positionOverrideType) {
    case OverrideType::None:
    case OverrideType::Scripted:
    case OverrideType::CameraToCamera:
    case OverrideType::CameraProjection:
        break;
    default:
        return engine::FieldProblem{
            "_positionOverrideType",
            "the override type is " +
                std::to_string(static_cast<std::int32_t>(_positionOverrideType)) +
                "; 0 (None), 1 (Scripted), 2 (CameraToCamera) and 3 (CameraProjection) are "
                "possible"};
    }
    if (_maxParticlesCount < 0 || _maxParticlesCount > MAX_PARTICLES_COUNT)
        return engine::FieldProblem{"_maxParticlesCount",
                                    "the count is " + std::to_string(_maxParticlesCount) +
                                        "; 0 to " + std::to_string(MAX_PARTICLES_COUNT) +
                                        " particles can be followed"};
    // Written as a negated range so that NaN, which fails both comparisons, is reported as well.
    if (!(_followFromLifetime >= 0 && _followFromLifetime <= 1))
        return engine::FieldProblem{"_followFromLifetime",
                                    "the lifetime is " +
                                        engine::FormatGeneral(_followFromLifetime, 7) +
                                        "; a part of the particle's life, 0 to 1, is possible"};
    return std::nullopt;
}

// The scripted function cannot be stored, so content that selects Scripted moves nothing until
// SetPositionOverride supplies one.
void ParticlesTargetFollow::Reflect(engine::Reflector& r) {
    r.Field("_target", _target);
    r.Field("_positionOverrideType", _positionOverrideType);
    r.Field("_cameraA", _cameraA);
    r.Field("_cameraB", _cameraB);
    r.Field("_keepProjectionDistance", _keepProjectionDistance);
    r.Field("_maxParticlesCount", _maxParticlesCount);
    r.Field("_followFromLifetime", _followFromLifetime);
    r.Field("_positionOverLifetime", _positionOverLifetime);
    r.Field("_linkedParticleSystem", _linkedParticleSystem);
    r.Field("_targetedParticleSystem", _targetedParticleSystem);
}

} // namespace korvane::Components

KORVANE_REGISTER_TYPE(korvane::Components::ParticlesTargetFollow, engine::Component, Components);
