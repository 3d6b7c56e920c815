/*
 * Copies a component reference into a model property, either on enable or when the registered
 * SetReference method is called.
 */
#include "korvane/MVVM/ComponentReferenceLink.h"

#include "engine/reflect/MethodRegistry.h"
#include "korvane/KorvaneRegistration.h"

namespace korvane::MVVM {

void ComponentReferenceLink::SetReference() { _source.SetValue(_target); }

void ComponentReferenceLink::OnEnable() {
    if (_autoReference) SetReference();
}

void ComponentReferenceLink::Reflect(engine::Reflector& r) {
    r.Field("_target", _target);
    r.Field("_source", _source);
    r.Field("_autoReference", _autoReference);
}

} // namespace korvane::MVVM

// The area is Core despite the MVVM namespace, so the stored full name is
// "korvane.Core.Runtime.ComponentReferenceLink".
KORVANE_REGISTER_TYPE(korvane::MVVM::ComponentReferenceLink, engine::Component, Core);
ENGINE_REGISTER_METHOD(korvane::MVVM::ComponentReferenceLink, SetReference);
