#include "game/feedback/PoolableParticleImage.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/GameRegistration.h"

namespace game {

void PoolableParticleImage::Awake() {
    _particle =
        engine::Ref<engine::ui::UIParticleImage>(GetComponent<engine::ui::UIParticleImage>());
    if (!_particle) {
        engine::Log::Error("PoolableParticleImage needs a UIParticleImage on its object " +
                               engine::HierarchyPath(gameObject()) + ".",
                           this);
        return;
    }
    _particle->stopped.Add(engine::Bind(this, &PoolableParticleImage::ParticlesStopped));
}

// The image may have gone first when the whole object is destroyed; then so has its event.
void PoolableParticleImage::OnDestroy() {
    if (_particle)
        _particle->stopped.Remove(engine::Bind(this, &PoolableParticleImage::ParticlesStopped));
}

} // namespace game

GAME_REGISTER_TYPE(game::PoolableParticleImage, korvane::Pooling::SelfReturningElement);
