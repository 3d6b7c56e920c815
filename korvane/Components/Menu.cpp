/*
 * Opens and closes a menu by switching its object, and keeps shared content, sibling order and
 * event lists in step with that switch. Open() and Close() without arguments go to the group if
 * there is one, which calls the overloads taking the item list. Those deal with the other menus
 * and leave the change itself to the _Internal pair. Their result tells the group whether to
 * update its list of opened items.
 */
#include "korvane/Components/Menu.h"

#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "korvane/Components/GroupItemMethods.h"
#include "korvane/KorvaneRegistration.h"

namespace korvane::Components {

// The active flag is the whole state, so switching the object directly changes the answer without
// running the hooks or events.
bool Menu::IsOpen() const { return gameObject().activeSelf(); }

// The object is active before the hook and the listeners run, so they see the menu open, and a
// listener that opens it again gets false instead of looping.
bool Menu::Open_Internal() {
    if (IsOpen()) return false;
    gameObject().SetActive(true);
    SetSharedContentActive(true);
    OnOpen();
    _onOpen.Invoke();
    return true;
}

// Hides all the shared content, even what another open menu lists; Close(otherItems) shows that
// again afterwards, once the close listeners have run.
bool Menu::Close_Internal() {
    if (!IsOpen()) return false;
    gameObject().SetActive(false);
    SetSharedContentActive(false);
    OnClose();
    _onClose.Invoke();
    return true;
}

bool Menu::Open(Items otherItems) {
    if (IsOpen()) return false;
    // The other Main menus close before this one opens because closing hides shared content. If
    // Home and Shop both list a top bar, Home hides it and Shop then shows it; the reverse order
    // would leave it hidden.
    if (_type == MenuType::Main)
        for (const engine::Ref<Menu>& other : otherItems)
            if (other && other.Get() != this && other->_type == MenuType::Main && other->IsOpen())
                other->Close_Internal();
    MoveToTop();
    Open_Internal();
    // Runs after this menu's own move, and in list order. With A and B kept on top and C opening,
    // the siblings end as C, A, B.
    for (const engine::Ref<Menu>& other : otherItems)
        if (other && other.Get() != this && other->_type == MenuType::Overlay &&
            other->_keepOnTop && other->IsOpen())
            other->MoveToTop();
    return true;
}

bool Menu::Close(Items otherItems) {
    if (!Close_Internal()) return false;
    for (const engine::Ref<Menu>& other : otherItems)
        if (other && other.Get() != this && other->IsOpen()) other->SetSharedContentActive(true);
    return true;
}

// Close() without arguments takes the route through the group, so the overlay also leaves the
// opened items.
void Menu::Update() {
    if (ClosesOnEscape() && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Close();
}

void Menu::SetSharedContentActive(bool active) const {
    for (const engine::Ref<engine::ui::RectTransform>& content : _sharedContent)
        if (content) content->gameObject().SetActive(active);
}

void Menu::MoveToTop() { transform().SetAsLastSibling(); }

void Menu::Reflect(engine::Reflector& r) {
    GroupItemBase::Reflect(r);
    r.Field("_type", _type);
    r.Field("_keepOnTop", _keepOnTop);
    r.Field("_closeOnEscape", _closeOnEscape);
    r.Field("_sharedContent", _sharedContent);
}

} // namespace korvane::Components

// Menu's registration below names this template instance as its base, so the instance is
// registered as a type too.
ENGINE_REGISTER_TYPE(korvane::Components::GroupItemBase<korvane::Components::Menu>,
                     engine::Component, "GroupItemBase<Menu>",
                     "korvane.Components.Runtime.GroupItemBase`1[[korvane.Components.Runtime.Menu, "
                     "korvane.Components.Runtime]]",
                     "korvane.Components.Runtime");
KORVANE_REGISTER_TYPE(korvane::Components::Menu,
                      korvane::Components::GroupItemBase<korvane::Components::Menu>, Components);

[[maybe_unused]] static const int registeredMenuMethods =
    korvane::Components::RegisterOpenAndClose<korvane::Components::Menu>();
