/*
 * Emits, moves, ages and removes particles, and runs the stop action when a run ends. Update and
 * Simulate both lead to Step, which emits through Emit and Spawn, applies gravity and velocity,
 * drops expired particles and calls Stopped once nothing is emitting or alive. Play, Stop and
 * Pause steer this through _state and _emitting. Awake seeds the generator, so it has to run
 * before the first shaped Spawn for randomSeed to count.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/loop/Time.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ComponentCall.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ENGINE_REGISTER_TYPE(engine::ParticleSystem, engine::Component, "ParticleSystem",
                     "engine.ParticleSystem", "engine");
// Event lists start effects at a moment of their own (a chest's lid open).
ENGINE_REGISTER_METHOD(engine::ParticleSystem, Play);

namespace engine {

namespace {
constexpr float kGravity = -9.81f;
} // namespace

void ParticleSystem::Awake() {
    // Xorshift turns zero into zero forever, so a zero seed is replaced by 1.
    _random = randomSeed ? randomSeed : 1;
    // Only the early reservation is capped at 4096; the vector still grows to a larger
    // maxParticles.
    _particles.reserve(std::size_t(std::clamp(maxParticles, 0, 4096)));
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Resuming from a pause, or playing again while old particles are still alive, keeps the cycle
    // time and the carried fraction.
    if (_state == State::Stopped) {
        _time = 0;
        _emitCarry = 0;
    }
    _state = State::Playing;
    _emitting = true;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    if (_state == State::Stopped) return;
    _emitting = false;
    // A paused system has to run again, or Update would not age out its remaining particles and
    // reach Stopped.
    if (_state == State::Paused) _state = State::Playing;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        // Cleared first, so stop receivers already see a count of zero.
        _particles.clear();
        Stopped();
    }
}

void ParticleSystem::Pause() {
    if (_state == State::Playing) _state = State::Paused;
}

const Transform* ParticleSystem::simulationSpaceTransform() const {
    switch (simulationSpace) {
    case ParticleSystemSimulationSpace::Local:
        return &transform();
    case ParticleSystemSimulationSpace::World:
        return nullptr;
    case ParticleSystemSimulationSpace::Custom:
        return customSimulationSpace ? customSimulationSpace.Get() : nullptr;
    }
    // Reached only when the stored number matches no enumerator; treated as world space.
    return nullptr;
}

void ParticleSystem::Spawn() {
    if (int(_particles.size()) >= maxParticles) return;
    // Born at the system's position, moving along its forward, expressed in the simulation space.
    Vector3 position = transform().position();
    Vector3 direction = transform().forward();
    if (shape.enabled) {
        // Uniform over the cone's cap of directions and over the disc of starting points.
        constexpr float pi = std::numbers::pi_v<float>;
        // Equal steps in cosine cover equal areas of a sphere, so the cosine is drawn evenly, not
        // the angle. At 180 degrees cosLimit is -1 and cosTheta spans the whole range from 1 to
        // -1.
        const float cosLimit = std::cos(std::clamp(shape.angle, 0.0f, 180.0f) * pi / 180);
        const float cosTheta = 1 - NextRandom() * (1 - cosLimit);
        // Rounding could leave a tiny negative value here, whose root would be NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
        const float turn = NextRandom() * 2 * pi;
        const Vector3 right = transform().right(), up = transform().up();
        direction =
            direction * cosTheta + (right * std::cos(turn) + up * std::sin(turn)) * sinTheta;
        // Area grows with the square of the distance, hence the root: a draw of 0.25 lands at half
        // the radius, so a quarter of the starts fall inside that.
        const float distance = std::max(shape.radius, 0.0f) * std::sqrt(NextRandom());
        const float where = NextRandom() * 2 * pi;
        position += (right * std::cos(where) + up * std::sin(where)) * distance;
    }
    if (const Transform* space = simulationSpaceTransform()) {
        position = space->InverseTransformPoint(position);
        direction = space->InverseTransformDirection(direction);
    }
    _particles.push_back(
        {position, direction * startSpeed, startColor, startSize, startLifetime, startLifetime});
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

// Looks at neither the state nor simulationSpeed, so it also advances a paused or stopped system.
void ParticleSystem::Simulate(float seconds) { Step(seconds); }

void ParticleSystem::Update() {
    if (_state != State::Playing) return;
    Step((useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * simulationSpeed);
}

void ParticleSystem::Step(float seconds) {
    if (seconds <= 0) return;
    if (_emitting) {
        _time += seconds;
        float emitSeconds = seconds;
        // Only the part of the step before the end emits: with duration 5, _time 4.9 and a step of
        // 0.3, _time reaches 5.2 and emitSeconds drops to 0.1.
        if (!looping && _time >= duration) {
            emitSeconds -= _time - duration;
            _time = duration;
            _emitting = false;
        } else if (looping && duration > 0) {
            _time = std::fmod(_time, duration);
        }
        // The fraction is carried so that low rates still emit: 10 a second over 0.25 s makes 2.5,
        // so 2 now and 0.5 kept. Particles refused at maxParticles are not carried.
        _emitCarry += std::max(emitSeconds, 0.0f) * rateOverTime;
        const int count = int(std::floor(_emitCarry));
        _emitCarry -= float(count);
        Emit(count);
    }
    // Gravity pulls down the world's y, seen in the simulation space.
    Vector3 gravity(0, kGravity * gravityModifier, 0);
    if (const Transform* space = simulationSpaceTransform())
        gravity = space->InverseTransformDirection(gravity);
    // Particles emitted above are already in the list and move the full step too. Velocity changes
    // before position: from rest, -9.81 over 0.1 s gives a velocity of -0.981 and a move of
    // -0.0981.
    for (Particle& particle : _particles) {
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.remainingLifetime -= seconds;
    }
    std::erase_if(_particles,
                  [](const Particle& particle) { return particle.remainingLifetime <= 0; });
    // The state test keeps a stopped system that is advanced by Simulate from running its stop
    // action again.
    if (!_emitting && _particles.empty() && _state != State::Stopped) Stopped();
}

void ParticleSystem::Stopped() {
    // Set before the action runs, so a receiver sees isStopped and its call to Play begins a fresh
    // run.
    _state = State::Stopped;
    _emitting = false;
    _time = 0;
    switch (stopAction) {
    case ParticleSystemStopAction::None:
        break;
    case ParticleSystemStopAction::Disable:
        gameObject().SetActive(false);
        break;
    case ParticleSystemStopAction::Destroy:
        Destroy(gameObject());
        break;
    case ParticleSystemStopAction::Callback:
        for (std::size_t i = 0; i < gameObject().componentCount(); ++i) {
            Component& component = gameObject().GetComponentAt(i);
            auto* receiver = dynamic_cast<ParticleSystemStoppedReceiver*>(&component);
            if (!receiver || !component.isActiveAndEnabled()) continue;
            // A receiver that throws is logged, and the ones after it are still told.
            try {
                receiver->OnParticleSystemStopped();
            } catch (...) {
                detail::LogCallbackException(component);
            }
        }
        break;
    }
    if (stopAction != ParticleSystemStopAction::None) stopped.Invoke();
}

float ParticleSystem::NextRandom() {
    // xorshift32: cheap, and the same sequence on every machine.
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return float(_random >> 8) / float(1u << 24);
}

Color ParticleSystem::GetCurrentColor(const Particle& particle) const {
    if (!colorOverLifetime.enabled) return particle.startColor;
    const Color over = colorOverLifetime.color.Evaluate(NormalizedAge(particle));
    const Color start = particle.startColor;
    return {start.r * over.r, start.g * over.g, start.b * over.b, start.a * over.a};
}

float ParticleSystem::GetCurrentSize(const Particle& particle) const {
    if (!sizeOverLifetime.enabled) return particle.startSize;
    // A curve that dips below zero is held at zero instead of giving a negative size.
    return particle.startSize *
           std::max(sizeOverLifetime.size.Evaluate(NormalizedAge(particle)), 0.0f);
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.assign(_particles.begin(), _particles.end());
    return int(out.size());
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const std::size_t count = std::min(out.size(), _particles.size());
    std::copy_n(_particles.begin(), count, out.begin());
    return int(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    // A negative maxParticles becomes 0 before the cast, which would otherwise turn it into a huge
    // limit.
    const std::size_t kept = std::min(particles.size(), std::size_t(std::max(maxParticles, 0)));
    _particles.assign(particles.begin(), particles.begin() + std::ptrdiff_t(kept));
}

void ParticleSystem::OverwriteParticles(std::span<const Particle> particles) {
    // The particle count stays the same; an entry written with no remaining lifetime is removed by
    // the next Step that advances time.
    std::copy_n(particles.begin(), std::min(particles.size(), _particles.size()),
                _particles.begin());
}

void ParticleSystem::Reflect(Reflector& r) {
    r.Field("duration", duration);
    r.Field("looping", looping);
    r.Field("playOnAwake", playOnAwake);
    r.Field("startLifetime", startLifetime);
    r.Field("startSpeed", startSpeed);
    r.Field("startSize", startSize);
    r.Field("startColor", startColor);
    r.Field("gravityModifier", gravityModifier);
    r.Field("rateOverTime", rateOverTime);
    r.Field("maxParticles", maxParticles);
    r.Field("simulationSpeed", simulationSpeed);
    r.Field("useUnscaledTime", useUnscaledTime);
    r.Field("simulationSpace", simulationSpace);
    r.Field("customSimulationSpace", customSimulationSpace);
    r.Field("stopAction", stopAction);
    r.Field("shape", shape);
    r.Field("colorOverLifetime", colorOverLifetime);
    r.Field("sizeOverLifetime", sizeOverLifetime);
    r.Field("randomSeed", randomSeed);
}

} // namespace engine
