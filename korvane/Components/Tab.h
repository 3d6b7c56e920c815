#pragma once
// A button of a tab bar: a pointer click opens it. Opening a tab closes the other tabs of its
// group and opens its _menu (through the menu's own group); closing it closes the menu. With
// SpriteSwap the image _graphics shows _activeSprite while the tab is open and _inactiveSprite
// while it is closed. A tab starts open (_opened), so its group's CloseAllItems at start closes
// every tab for real.
//   { "type": "Tab", "_menu": "#screens/Shop", "_activationType": 1, "_graphics": "#shopTab",
//     "_activeSprite": "sprites/TabOn.asset.json", "_inactiveSprite": "sprites/TabOff.asset.json" }
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/canvas/EventHandlers.h"
#include "engine/ui/canvas/Image.h"
#include "korvane/Components/GroupItemBase.h"
#include "korvane/Components/Menu.h"

namespace korvane::Components {

class Tab : public GroupItemBase<Tab>, public engine::ui::IPointerClickHandler {
public:
    // Content stores these numbers: never renumber.
    enum class ActivationType { None = 0, SpriteSwap = 1 };

    engine::Ref<Menu> _menu; // may be empty
    ActivationType _activationType = ActivationType::None;
    // SpriteSwap only.
    engine::Ref<engine::ui::Image> _graphics;
    engine::Ref<engine::Sprite> _activeSprite;
    engine::Ref<engine::Sprite> _inactiveSprite;
    // Read-only for designers: the state the tab starts in.
    bool _opened = true;

    using GroupItemBase::Close;
    using GroupItemBase::Open;

    bool IsOpen() const { return _opened; }

    bool Open(Items otherItems) override;
    bool Close(Items otherItems) override;
    bool Open_Internal() override;
    bool Close_Internal() override;

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void Reflect(engine::Reflector& r) override;

private:
    void UpdateLook();
};

} // namespace korvane::Components
