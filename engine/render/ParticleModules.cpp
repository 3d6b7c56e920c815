/*
 * Names the modules' fields for the reflector and turns a particle's remaining lifetime into the
 * age at which colour and size are evaluated.
 */
#include "engine/render/ParticleModules.h"

#include "engine/reflect/MathReflection.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace engine {

void ParticleShapeModule::Reflect(Reflector& r) {
    r.Field("enabled", enabled);
    r.Field("angle", angle);
    r.Field("radius", radius);
}

void ParticleColorOverLifetimeModule::Reflect(Reflector& r) {
    r.Field("enabled", enabled);
    r.Field("color", color);
}

void ParticleSizeOverLifetimeModule::Reflect(Reflector& r) {
    r.Field("enabled", enabled);
    r.Field("size", size);
}

float NormalizedAge(const Particle& particle) {
    // Negated so that a NaN lifetime also counts as gone.
    if (!(particle.startLifetime > 0)) return 1;
    // With 4 of 5 seconds left: 1 - 4/5 = 0.2.
    return std::clamp(1 - particle.remainingLifetime / particle.startLifetime, 0.0f, 1.0f);
}

} // namespace engine
