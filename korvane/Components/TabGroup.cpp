/*
 * Brings a tab bar into its starting state and registers the group together with its
 * GroupBase<Tab> base.
 */
#include "korvane/Components/TabGroup.h"

#include "engine/reflect/TypeRegistry.h"
#include "korvane/KorvaneRegistration.h"

namespace korvane::Components {

void TabGroup::Start() {
    // Must come before the Open below: tabs start with _opened true, and opening an already open
    // tab returns early, without its event or its menu.
    CloseAllItems();
    if (_openAtStart) _openAtStart->Open();
}

void TabGroup::Reflect(engine::Reflector& r) {
    GroupBase::Reflect(r);
    r.Field("_openAtStart", _openAtStart);
}

} // namespace korvane::Components

ENGINE_REGISTER_TYPE(korvane::Components::GroupBase<korvane::Components::Tab>, engine::Component,
                     "GroupBase<Tab>",
                     "korvane.Components.Runtime.GroupBase`1[[korvane.Components.Runtime.Tab, "
                     "korvane.Components.Runtime]]",
                     "korvane.Components.Runtime");
KORVANE_REGISTER_TYPE(korvane::Components::TabGroup,
                      korvane::Components::GroupBase<korvane::Components::Tab>, Components);
