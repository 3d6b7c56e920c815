/*
 * Lets the first instance to wake claim a shared property, and frees the property when that
 * instance is destroyed. The property's value is the record of who holds the claim, so Awake and
 * OnDestroy both consult it. A scene check at load and a test in Awake both reject a singleton
 * without a property.
 */
#include "korvane/Components/ModularSingleton.h"

#include "engine/assets/ContentChecks.h"
#include "engine/core/Exception.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "korvane/KorvaneRegistration.h"

namespace korvane::Components {

namespace {

constexpr const char* kMissingIdentifier =
    "names no component property of a data model (none given, or a member of another kind, "
    "which the load dropped); the singleton registers its instance there";

// A singleton without a property could never tell a second instance from the first.
void CheckObject(const std::string& file, engine::GameObject& object) {
    for (auto* singleton : object.GetComponents<ModularSingleton>())
        if (!singleton->GetIdentifier().Asset())
            throw engine::AssetException(file, engine::HierarchyPath(object),
                                         "ModularSingleton._identifier", kMissingIdentifier);
}

[[maybe_unused]] const bool registered = [] {
    engine::ContentChecks::AddSceneObjectCheck(CheckObject);
    return true;
}();

} // namespace

void ModularSingleton::Awake() {
    if (!_identifier.Asset())
        throw engine::InvalidOperationException(engine::HierarchyPath(gameObject()) +
                                                ": ModularSingleton._identifier " +
                                                kMissingIdentifier + ".");
    // The return keeps a later instance from overwriting the claim, being kept across scenes or
    // invoking the event.
    if (_identifier.Value()) {
        engine::Destroy(gameObject());
        return;
    }
    // Registered before the event runs, so its listeners can already find the instance through the
    // property.
    _identifier.SetValue(engine::Ref<engine::Component>(*this));
    if (_persistent) engine::DontDestroyOnLoad(gameObject());
    _onInitialize.Invoke();
}

void ModularSingleton::OnDestroy() {
    // The comparison keeps a duplicate that destroyed itself from clearing the first instance's
    // claim. The property is tested first because Awake may have thrown for lack of one.
    if (_identifier.Asset() && _identifier.Value() == this) _identifier.SetValue({});
}

void ModularSingleton::Reflect(engine::Reflector& r) {
    r.Field("_persistent", _persistent);
    r.Field("_identifier", _identifier);
    r.Field("_onInitialize", _onInitialize);
}

} // namespace korvane::Components

KORVANE_REGISTER_TYPE(korvane::Components::ModularSingleton, engine::Component, Components);
