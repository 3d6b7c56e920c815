#pragma once
// Puts its object's transform into a component property while it is enabled, so that what cannot
// refer to a scene object (a template, another scene) reaches it through the property: a
// ComponentReference<Transform> in component-property mode, such as the coin bursts aimed at the
// money counter. Disabling it empties the property unless another publisher has taken it since.
//   { "type": "TransformPublisher",
//     "_property": { "_property": "models/ScreenTargets.asset.json#moneyCounter" } }
#include "engine/scene/Component.h"
#include "korvane/MVVM/Property.h"

namespace korvane::MVVM {

class TransformPublisher final : public engine::Component {
public:
    Property<engine::Ref<engine::Component>> _property;

    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace korvane::MVVM
