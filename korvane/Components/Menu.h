#pragma once
// A screen of the interface: open exactly while its object is active. Opened through its group
// (a MenuGroup), a Main menu first closes the group's other open Main menus; an opened menu is
// moved to the top (drawn over its siblings), and then the open overlays kept on top are moved
// above it. Shared content (rectangles shown while the menu is open) that closing hides comes
// back when another open menu of the group lists it too. An open Overlay with _closeOnEscape
// closes when escape (the phone's back button) is pressed.
//   { "type": "Menu", "_type": 1, "_sharedContent": ["#topBar"],
//     "_onOpen": { "calls": [ { "target": "#music", "method": "Play" } ] } }
#include "engine/core/Ref.h"
#include "engine/ui/canvas/RectTransform.h"
#include "korvane/Components/GroupItemBase.h"
#include "korvane/Components/MenuType.h"

#include <vector>

namespace korvane::Components {

class Menu : public GroupItemBase<Menu> {
public:
    MenuType _type = MenuType::Overlay;
    // Overlays only: moved above every menu the group opens later.
    bool _keepOnTop = false;
    // Overlays only.
    bool _closeOnEscape = true;
    std::vector<engine::Ref<engine::ui::RectTransform>> _sharedContent;

    using GroupItemBase::Close;
    using GroupItemBase::Open;

    bool IsOpen() const;
    // An overlay that escape (the back button) closes.
    bool ClosesOnEscape() const { return _type == MenuType::Overlay && _closeOnEscape; }

    bool Open(Items otherItems) override;
    bool Close(Items otherItems) override;
    bool Open_Internal() override;
    bool Close_Internal() override;

    void Reflect(engine::Reflector& r) override;

protected:
    // Hooks for menus with behaviour of their own, called after the object is (de)activated and
    // before the event lists run.
    virtual void OnOpen() {}
    virtual void OnClose() {}

    void Update() override;

private:
    void SetSharedContentActive(bool active) const;
    void MoveToTop();
};

} // namespace korvane::Components
