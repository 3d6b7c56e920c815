#pragma once
// Pulls the particles of its object's particle system towards a target: a particle moves freely
// for the first part of its life (followFromLifetime), then travels from where it was to the
// target along positionOverLifetime. Coins flying into a counter on the interface use it with
// the target seen through another camera (CameraToCamera: where the counter appears in camera
// A's picture, found in camera B's), or with a position computed by code (Scripted). Runs after
// all per-frame updates, so the target's position of this frame counts. A linked particle system
// copies the positions and lifetimes of the followed particles (a trail or a glow).
//   { "type": "ParticlesTargetFollow", "_target": { "_directReference": "#Hud/Coins" },
//     "_positionOverrideType": 2, "_cameraA": { "_directReference": "#InterfaceCamera" },
//     "_cameraB": { "_directReference": "#Main Camera" }, "_maxParticlesCount": 30 }
#include "engine/assets/FieldProblem.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "korvane/MVVM/ComponentReference.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace korvane::Components {

class ParticlesTargetFollow final : public engine::Component {
public:
    // Content stores these numbers: never renumber.
    enum class OverrideType : std::int32_t {
        None = 0,             // the target's own position
        Scripted = 1,         // what the override function makes of the target
        CameraToCamera = 2,   // the target as camera A sees it, placed in camera B's view
        CameraProjection = 3, // the target seen by camera B, at this object's distance
    };
    // The world position to fly to, from the target transform (nullptr when none is set).
    using TargetPositionOverride = std::function<engine::Vector3(engine::Transform* target)>;

    static constexpr int MAX_PARTICLES_COUNT = 512;

    engine::Transform* Target() const { return _target.Reference(); }
    // Stores a direct reference.
    void SetTarget(engine::Transform* target) { _target.SetDirectReference(target); }
    // How many particles are followed (the buffers' size), 0 to MAX_PARTICLES_COUNT: the first
    // ones of the system; any beyond them move freely.
    int MaxParticlesCount() const { return _maxParticlesCount; }
    // Clamps into 0..MAX_PARTICLES_COUNT and re-creates the buffers when the count changes.
    void SetMaxParticlesCount(int count);
    // The part of a particle's life (0..1) before it starts following.
    float FollowFromLifetime() const { return _followFromLifetime; }
    // Clamps into 0..1.
    void SetFollowFromLifetime(float lifetime);
    // The way from the start (0) to the target (1) over the following part of the life (0..1);
    // values are held within -2..2.
    const engine::AnimationCurve& PositionOverLifetime() const { return _positionOverLifetime; }
    void SetPositionOverLifetime(engine::AnimationCurve curve) {
        _positionOverLifetime = std::move(curve);
    }
    // The object's own particle system, taken when enabled.
    engine::ParticleSystem* TargetedParticleSystem() const { return _targetedParticleSystem.Get(); }
    const TargetPositionOverride& PositionOverride() const { return _positionOverride; }
    // Also sets the override type: Scripted with a function, None without.
    void SetPositionOverride(TargetPositionOverride positionOverride);
    OverrideType PositionOverrideType() const { return _positionOverrideType; }
    void SetPositionOverrideType(OverrideType type) { _positionOverrideType = type; }
    engine::Camera* CameraA() const { return _cameraA.Reference(); }
    void SetCameraA(engine::Camera* camera) { _cameraA.SetDirectReference(camera); }
    engine::Camera* CameraB() const { return _cameraB.Reference(); }
    void SetCameraB(engine::Camera* camera) { _cameraB.SetDirectReference(camera); }
    // CameraToCamera: whether the target is placed at this object's distance in front of camera
    // B (through the projecting conversion) instead of at the depth camera A sees it at.
    bool KeepProjectionDistance() const { return _keepProjectionDistance; }
    void SetKeepProjectionDistance(bool keep) { _keepProjectionDistance = keep; }
    engine::ParticleSystem* LinkedParticleSystem() const { return _linkedParticleSystem.Get(); }
    void SetLinkedParticleSystem(engine::ParticleSystem* system) {
        _linkedParticleSystem = engine::Ref<engine::ParticleSystem>(system);
    }

    // Plays the particle system.
    void Play();
    // Emits count particles now.
    void Play(int count);

    // Where worldPosition, as `from` sees it, lies in `to`'s view: `to`'s viewport-to-world point
    // of `from`'s world-to-viewport point, keeping the depth along the view.
    static engine::Vector3 ConvertWorldPositionBetweenCameras(const engine::Camera& from,
                                                              const engine::Camera& to,
                                                              engine::Vector3 worldPosition);
    // The same, placed at the distance of projectionDistanceSource instead: `to`'s ray through
    // the viewport point of worldPosition in `from`, met with the plane through the source that
    // faces `to` (where the ray's line meets it, even behind the camera). A ray parallel to that
    // plane gives its origin on `to`'s near plane.
    static engine::Vector3
    ConvertWorldPositionBetweenCameras(const engine::Camera& from, const engine::Camera& to,
                                       engine::Vector3 worldPosition,
                                       engine::Vector3 projectionDistanceSource);

    std::optional<engine::FieldProblem> FindProblem() const;
    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::ParticleSystem& OwnParticleSystem();
    bool HasValidSource() const;
    // The target's world position, converted by the override type.
    engine::Vector3 FinalTargetPosition() const;
    void RecreateBuffers();
    void Follow(std::span<engine::Particle> particles, engine::Vector3 target);

    MVVM::ComponentReference<engine::Transform> _target;
    OverrideType _positionOverrideType = OverrideType::None;
    MVVM::ComponentReference<engine::Camera> _cameraA;
    MVVM::ComponentReference<engine::Camera> _cameraB;
    bool _keepProjectionDistance = false;
    int _maxParticlesCount = 50;
    float _followFromLifetime = 0.2f;
    engine::AnimationCurve _positionOverLifetime = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Ref<engine::ParticleSystem> _linkedParticleSystem;
    engine::Ref<engine::ParticleSystem> _targetedParticleSystem;
    std::vector<engine::Particle> _particles;
    std::vector<engine::Particle> _linkedParticles;
    std::vector<engine::Vector3> _startPositions;
    TargetPositionOverride _positionOverride;
};

} // namespace korvane::Components
