#include "korvane/Pooling/ElementReset.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace korvane::Pooling {

ElementReset::ElementReset(engine::GameObject& element)
    : _localPosition(element.transform().localPosition()),
      _localRotation(element.transform().localRotation()),
      _localScale(element.transform().localScale()) {
    for (engine::ParticleSystem* system :
         element.GetComponentsInChildren<engine::ParticleSystem>(true))
        _particleSystems.emplace_back(system);
}

void ElementReset::Apply(engine::GameObject& element) const {
    // Only what changed is written: every write marks the tree changed, and a rotation is
    // normalised again.
    engine::Transform& transform = element.transform();
    if (transform.localPosition() != _localPosition) transform.SetLocalPosition(_localPosition);
    if (transform.localRotation() != _localRotation) transform.SetLocalRotation(_localRotation);
    if (transform.localScale() != _localScale) transform.SetLocalScale(_localScale);
    for (const auto& reference : _particleSystems) {
        engine::ParticleSystem* system = reference.Get();
        if (!system) continue;
        // A stop action would destroy or disable a parked instance, or tell its pooled particle
        // it finished: none of that applies to an instance being put away.
        const engine::ParticleSystemStopAction action = system->stopAction;
        system->stopAction = engine::ParticleSystemStopAction::None;
        system->Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        system->Clear(); // particles emitted while stopped
        system->stopAction = action;
    }
}

void ElementReset::Restart() const {
    for (const auto& reference : _particleSystems) {
        engine::ParticleSystem* system = reference.Get();
        if (system && system->playOnAwake && system->isStopped()) system->Play();
    }
}

} // namespace korvane::Pooling
