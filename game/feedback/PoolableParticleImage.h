#pragma once
// A pooled interface burst (coins flying to a counter) that goes back to its pool by itself when
// its particle image on the same object has no particles left; one given back by hand before that
// is not given back again.
#include "engine/core/Ref.h"
#include "engine/ui/canvas/UIParticleImage.h"
#include "korvane/Pooling/SelfReturningElement.h"

namespace game {

class PoolableParticleImage final : public korvane::Pooling::SelfReturningElement {
public:
    engine::ui::UIParticleImage* Particle() const { return _particle.Get(); }

    void Reflect(engine::Reflector& r) override {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ParticlesStopped() { Finished(); }

    engine::Ref<engine::ui::UIParticleImage> _particle;
};

} // namespace game
