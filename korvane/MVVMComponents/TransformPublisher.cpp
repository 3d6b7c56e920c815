/*
 * Writes the object's own transform into a referenced property on enable and empties it on
 * disable. Publishers can share one property, where the last enabled wins.
 */
#include "korvane/MVVMComponents/TransformPublisher.h"

#include "engine/assets/ComponentChecks.h"
#include "engine/reflect/Reflector.h"
#include "korvane/KorvaneRegistration.h"

namespace korvane::MVVM {

void TransformPublisher::OnEnable() {
    if (_property.HasReference()) _property.SetValue(engine::Ref<engine::Component>(&transform()));
}

void TransformPublisher::OnDisable() {
    // If A is enabled, then B, disabling A finds B's transform here and leaves it in place.
    if (_property.HasReference() && _property.Value().Get() == &transform())
        _property.SetValue(engine::Ref<engine::Component>());
}

void TransformPublisher::Reflect(engine::Reflector& r) { r.Field("_property", _property); }

namespace {

// Initializing this constant is what registers the check; its value is not read.
[[maybe_unused]] const bool publisherChecked = engine::AddComponentCheck<TransformPublisher>(
    [](const TransformPublisher& publisher) -> std::optional<engine::FieldProblem> {
        if (!publisher._property.HasReference())
            return engine::FieldProblem{"_property",
                                        "the publisher needs the component property it fills"};
        return std::nullopt;
    });

} // namespace

} // namespace korvane::MVVM

KORVANE_REGISTER_TYPE(korvane::MVVM::TransformPublisher, engine::Component, MVVM);
