/*
 * Brings a menu group to its starting state. Both steps run through the group's tracking:
 * CloseAllItems calls CloseItem, and the menu's Open() leads back to OpenItem because Awake has
 * handed the group to its items.
 */
#include "korvane/Components/MenuGroup.h"

#include "engine/reflect/TypeRegistry.h"
#include "korvane/KorvaneRegistration.h"

namespace korvane::Components {

void MenuGroup::Start() {
    // Closing has to come first, or it would close the start menu again. It also means a start
    // menu left active in the scene is closed and reopened, so its open events run.
    if (_closeAllAtStart) CloseAllItems();
    _openAtStart.IfEnabled([](const engine::Ref<Menu>& menu) {
        if (menu) menu->Open();
    });
}

void MenuGroup::Reflect(engine::Reflector& r) {
    GroupBase::Reflect(r);
    r.Field("_closeAllAtStart", _closeAllAtStart);
    r.Field("_openAtStart", _openAtStart);
}

} // namespace korvane::Components

ENGINE_REGISTER_TYPE(korvane::Components::GroupBase<korvane::Components::Menu>, engine::Component,
                     "GroupBase<Menu>",
                     "korvane.Components.Runtime.GroupBase`1[[korvane.Components.Runtime.Menu, "
                     "korvane.Components.Runtime]]",
                     "korvane.Components.Runtime");
KORVANE_REGISTER_TYPE(korvane::Components::MenuGroup,
                      korvane::Components::GroupBase<korvane::Components::Menu>, Components);
