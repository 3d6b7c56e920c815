#pragma once
// Publishes a component of its object into a data-model property, so that others reach it through
// the model (ComponentReference in MVVMComponentReference mode).
#include "engine/scene/Component.h"
#include "korvane/MVVM/Property.h"

namespace korvane::MVVM {

class ComponentReferenceLink : public engine::Component {
public:
    // Writes the target into the property (with its notifications).
    void SetReference();

    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::Component> _target;
    Property<engine::Ref<engine::Component>> _source;
    bool _autoReference = true;
};

} // namespace korvane::MVVM
