#include "korvane/MVVM/ComponentReferenceLink.h"

#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/TypeRegistry.h"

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

ENGINE_REGISTER_TYPE(korvane::MVVM::ComponentReferenceLink, engine::Component, "ComponentReferenceLink",
                     "korvane.Core.Runtime.ComponentReferenceLink", "korvane.Core.Runtime");
ENGINE_REGISTER_METHOD(korvane::MVVM::ComponentReferenceLink, SetReference);
