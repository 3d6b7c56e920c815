/*
 * Lets a particle effect notice its own end: Awake finds the particle system and asks it for a
 * stop callback, which leads to Finished() and so back to the pool.
 */
#include "korvane/Pooling/PoolableParticle.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "korvane/KorvaneRegistration.h"

namespace korvane::Pooling {

void PoolableParticle::Awake() {
    _particleSystem = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    if (!_particleSystem) {
        engine::Log::Error("PoolableParticle needs a ParticleSystem on its object " +
                               engine::HierarchyPath(gameObject()) + ".",
                           this);
        // With no system there is no stop callback, so the element must be released by hand.
        return;
    }
    _particleSystem->stopAction = engine::ParticleSystemStopAction::Callback;
}

} // namespace korvane::Pooling

KORVANE_REGISTER_TYPE(korvane::Pooling::PoolableParticle, korvane::Pooling::SelfReturningElement,
                      Pooling);
