#pragma once
// Points the interface particle image on its object at a target (the counter coins fly to),
// looked up again every time it is enabled, so a pooled burst finds the target of its scene.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/UIParticleImage.h"
#include "korvane/MVVM/ComponentReference.h"

namespace game {

class ParticleImageAttractorLinker final : public engine::Component {
public:
    // The particle image of this object (taken from it when left empty).
    engine::Ref<engine::ui::UIParticleImage> _particle;
    korvane::MVVM::ComponentReference<engine::Transform> _target;

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnEnable() override;
};

} // namespace game
