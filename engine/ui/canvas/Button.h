#pragma once
// A selectable that runs its click list when clicked while interactable: the persistent calls set
// in data first, then the listeners added at run time.
//   { "type": "Button", "onClick": { "calls": [ { "target": "#menu", "method": "UpgradeSize" } ] }
//   }
#include "engine/reflect/EventList.h"
#include "engine/ui/canvas/Selectable.h"

namespace engine::ui {

class Button final : public Selectable, public IPointerClickHandler {
public:
    EventList<>& onClick() { return _onClick; }

    // What a click does; a non-interactable button ignores it.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void Reflect(Reflector& r) override;

private:
    EventList<> _onClick;
};

} // namespace engine::ui
