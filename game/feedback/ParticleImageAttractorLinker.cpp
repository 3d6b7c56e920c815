/*
 * Hands the particle image its attractor target: Awake fills an empty _particle from the same
 * object, and OnEnable then resolves _target and passes the result on, so _particle must be set by
 * then.
 */
#include "game/feedback/ParticleImageAttractorLinker.h"

#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"

namespace game {

void ParticleImageAttractorLinker::Awake() {
    if (!_particle)
        _particle =
            engine::Ref<engine::ui::UIParticleImage>(GetComponent<engine::ui::UIParticleImage>());
}

void ParticleImageAttractorLinker::OnEnable() {
    _particle->SetAttractorTarget(_target.Reference());
}

void ParticleImageAttractorLinker::Reflect(engine::Reflector& r) {
    r.Field("_particle", _particle);
    r.Field("_target", _target);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::ParticleImageAttractorLinker);
