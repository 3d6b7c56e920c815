#pragma once
// The optional parts of a particle system that shape each particle after it is made: where it
// is born and which way it flies (shape), and how its colour and size change as it ages (over
// lifetime). Each is off until its `enabled` is set, so a system without them behaves as before.
//   "shape": { "enabled": true, "angle": 35, "radius": 0.2 },
//   "colorOverLifetime": { "enabled": true, "color": { "colorKeys": [...], "alphaKeys": [...] } },
//   "sizeOverLifetime": { "enabled": true, "size": { "keys": [{ "time": 0, "value": 1 }, ...] } }
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"

namespace engine {

class Reflector;
struct Particle;

// A cone around the system's forward: particles start within `radius` of the centre, in the
// plane across the forward, and fly within `angle` degrees of it (180: every direction).
struct ParticleShapeModule {
    bool enabled = false;
    float angle = 25;
    float radius = 0;
    void Reflect(Reflector& r);
};

// The particle's colour is its start colour times the gradient at its age (0 born, 1 gone).
struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;
    void Reflect(Reflector& r);
};

// The particle's size is its start size times the curve at its age (0 born, 1 gone).
struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    AnimationCurve size = AnimationCurve::Linear(0, 1, 1, 1);
    void Reflect(Reflector& r);
};

// How far through its life a particle is: 0 when born, 1 when its lifetime is up (also for a
// particle made with no lifetime).
float NormalizedAge(const Particle& particle);

} // namespace engine
