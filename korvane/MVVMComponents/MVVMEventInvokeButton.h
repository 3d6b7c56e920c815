#pragma once
// Raises data-model events from a button: every click of the button on its object raises each
// event of _events, in order. The button is required: one is added when the object has none.
//   { "type": "MVVMEventInvokeButton", "_events": [ { "_event": "models/Game.asset.json#start" } ]
//   }
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/Button.h"
#include "korvane/MVVM/AcceptAllEventsAttribute.h"
#include "korvane/MVVM/Event.h"

#include <vector>

namespace korvane::MVVM {

class MVVMEventInvokeButton final : public engine::Component {
public:
    static inline const AcceptAllEventsAttribute EVENTS_ATTRIBUTE{};

    std::vector<Event<>>& Events() { return _events; }

    // Raises each referenced event in order. An empty reference is logged and skipped, so one
    // unassigned slot does not silence the others.
    void Invoke();

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    std::vector<Event<>> _events;
    engine::Ref<engine::ui::Button> _button;
};

} // namespace korvane::MVVM
