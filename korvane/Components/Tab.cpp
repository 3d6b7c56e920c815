/*
 * Keeps a tab's open state, sprite, events and menu in step. Open and Close end in Open_Internal
 * and Close_Internal, which return false when there is nothing to change and otherwise update
 * state, look, event and menu in that order. Open first closes the other items it is given, so
 * their close events come before this tab's open event.
 */
#include "korvane/Components/Tab.h"

#include "engine/reflect/TypeRegistry.h"
#include "korvane/Components/GroupItemMethods.h"
#include "korvane/KorvaneRegistration.h"

namespace korvane::Components {

bool Tab::Open(Items otherItems) {
    if (_opened) return false;
    for (const engine::Ref<Tab>& other : otherItems)
        if (other && other.Get() != this) other->Close_Internal();
    return Open_Internal();
}

bool Tab::Close(Items) { return Close_Internal(); }

bool Tab::Open_Internal() {
    if (_opened) return false;
    // Set before the event, so a listener sees IsOpen() as true and a nested Open returns false
    // instead of recursing.
    _opened = true;
    UpdateLook();
    _onOpen.Invoke();
    if (_menu) _menu->Open();
    return true;
}

bool Tab::Close_Internal() {
    if (!_opened) return false;
    _opened = false;
    UpdateLook();
    _onClose.Invoke();
    if (_menu) _menu->Close();
    return true;
}

void Tab::OnPointerClick(engine::ui::PointerEventData&) { Open(); }

void Tab::UpdateLook() {
    if (_activationType != ActivationType::SpriteSwap || !_graphics) return;
    _graphics->SetSprite(_opened ? _activeSprite.Get() : _inactiveSprite.Get());
}

void Tab::Reflect(engine::Reflector& r) {
    GroupItemBase::Reflect(r);
    r.Field("_menu", _menu);
    r.Field("_activationType", _activationType);
    r.Field("_graphics", _graphics);
    r.Field("_activeSprite", _activeSprite);
    r.Field("_inactiveSprite", _inactiveSprite);
    r.Field("_opened", _opened);
}

} // namespace korvane::Components

ENGINE_REGISTER_TYPE(korvane::Components::GroupItemBase<korvane::Components::Tab>,
                     engine::Component, "GroupItemBase<Tab>",
                     "korvane.Components.Runtime.GroupItemBase`1[[korvane.Components.Runtime.Tab, "
                     "korvane.Components.Runtime]]",
                     "korvane.Components.Runtime");
KORVANE_REGISTER_TYPE(korvane::Components::Tab,
                      korvane::Components::GroupItemBase<korvane::Components::Tab>, Components);

// The variable exists for its initialiser, which runs RegisterOpenAndClose during static
// initialisation; its value is not read.
[[maybe_unused]] static const int registeredTabMethods =
    korvane::Components::RegisterOpenAndClose<korvane::Components::Tab>();
