#pragma once
// A pooled particle effect that goes back to its pool by itself when its particle system (on the
// same object) stops; one given back by hand before that is not given back again.
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "korvane/Pooling/SelfReturningElement.h"

namespace korvane::Pooling {

class PoolableParticle final : public SelfReturningElement,
                               public engine::ParticleSystemStoppedReceiver {
public:
    engine::ParticleSystem* ParticleSystem() const { return _particleSystem.Get(); }

    void OnParticleSystemStopped() override { Finished(); }

    void Awake() override;
    void Reflect(engine::Reflector& r) override {}

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
};

} // namespace korvane::Pooling
