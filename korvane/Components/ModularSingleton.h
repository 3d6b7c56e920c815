#pragma once
// Keeps one live instance per data-model property: the first ModularSingleton to wake registers
// itself in `_identifier` (a component property), is kept across scene loads when `_persistent`,
// and invokes `_onInitialize`; a later one for the same property destroys its own object without
// invoking anything. Reloading the scene of a persistent one therefore leaves the first in place.
// A destroyed instance clears the property, so the next one to wake takes over.
#include "engine/core/Ref.h"
#include "engine/reflect/EventList.h"
#include "engine/scene/Component.h"
#include "korvane/MVVM/Property.h"

namespace korvane::Components {

class ModularSingleton : public engine::Component {
public:
    static constexpr const char* PERSISTENT_TOOLTIP =
        "Presists over scenes. If Root scene loaded again will not be re-initialized";

    using Identifier = MVVM::Property<engine::Ref<engine::Component>>;
    const Identifier& GetIdentifier() const { return _identifier; }

    void Reflect(engine::Reflector& r) override;

protected:
    // Throws InvalidOperationException when `_identifier` names no property (scene files are
    // checked for that when content loads).
    void Awake() override;
    void OnDestroy() override;

private:
    bool _persistent = false;
    Identifier _identifier;
    engine::EventList<> _onInitialize;
};

} // namespace korvane::Components
