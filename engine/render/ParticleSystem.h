#pragma once
// A particle emitter: plays for `duration` seconds (again and again when looping), emits
// `rateOverTime` particles a second along its object's forward, moves them, and ages them out.
// Particles live in the simulation space (local to the system, the world, or a custom
// transform); GetParticles/SetParticles read and write them there. When a system has stopped
// emitting and its last particle is gone it is stopped, and its stop action runs; Callback tells
// the components on its object that implement ParticleSystemStoppedReceiver, and `stopped`
// is raised for every stop action. The modules (ParticleModules.h) spread the particles out at
// birth and change their colour and size over their lives; the renderer draws what
// GetCurrentColor and GetCurrentSize say.
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleModules.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Content stores these numbers (enumerations are written as numbers): never renumber.
enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };
enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

struct Particle {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    Color startColor = Color::White();
    float startSize = 1;
    float startLifetime = 1;
    float remainingLifetime = 1;
};

// Implemented by components that want to hear that a particle system on their object stopped.
class ParticleSystemStoppedReceiver {
public:
    virtual ~ParticleSystemStoppedReceiver() = default;
    virtual void OnParticleSystemStopped() = 0;
};

class ParticleSystem final : public Component {
public:
    // Editor-set values, read when particles are made.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::White();
    float gravityModifier = 0;
    float rateOverTime = 10;
    int maxParticles = 1000;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    Ref<Transform> customSimulationSpace;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    ParticleShapeModule shape;
    ParticleColorOverLifetimeModule colorOverLifetime;
    ParticleSizeOverLifetimeModule sizeOverLifetime;
    // Seeds the shape's random directions on Awake, so a run with a fixed step repeats exactly.
    std::uint32_t randomSeed = 1;

    Event<void()> stopped;

    void Play();
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause();
    void Clear() { _particles.clear(); }
    // Makes count particles now (up to maxParticles), playing or not.
    void Emit(int count);
    // Advances the simulation by seconds without waiting for frames.
    void Simulate(float seconds);

    bool isPlaying() const { return _state == State::Playing; }
    bool isPaused() const { return _state == State::Paused; }
    bool isStopped() const { return _state == State::Stopped; }
    bool isEmitting() const { return _state == State::Playing && _emitting; }
    int particleCount() const { return int(_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return _time; }
    // What a particle looks like now: its start colour and size through the over-lifetime
    // modules that are enabled.
    Color GetCurrentColor(const Particle& particle) const;
    float GetCurrentSize(const Particle& particle) const;

    // Copies the live particles into out (resized) and returns how many there are.
    int GetParticles(std::vector<Particle>& out) const;
    // Copies the first live particles into out, as many as fit, and returns how many it copied:
    // for callers that read into a buffer of their own size every frame.
    int GetParticles(std::span<Particle> out) const;
    // Calls visit(const Particle&) for every live particle, without copying them.
    template <class Visit> void VisitParticles(Visit&& visit) const {
        for (const Particle& particle : _particles) visit(particle);
    }
    // Replaces the live particles (at most maxParticles are kept).
    void SetParticles(std::span<const Particle> particles);
    // Overwrites the first live particles with these, as many as both have, and leaves the others
    // as they are: for callers that read the first particles into a buffer and write them back.
    void OverwriteParticles(std::span<const Particle> particles);
    // The transform particle positions are relative to (this system's for local space, the custom
    // one for custom space); nullptr for world space and for a custom space without a transform.
    const Transform* simulationSpaceTransform() const;

    void Awake() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    enum class State { Stopped, Playing, Paused };
    void Step(float seconds);
    void Spawn();
    void Stopped();
    float NextRandom(); // 0 to 1

    State _state = State::Stopped;
    bool _emitting = false;
    float _time = 0;
    float _emitCarry = 0;
    std::uint32_t _random = 1;
    std::vector<Particle> _particles;
};

} // namespace engine
