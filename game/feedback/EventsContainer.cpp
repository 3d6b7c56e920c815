#include "game/feedback/EventsContainer.h"

#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"

namespace game {

// Walks a copy: a listener may change the list (or destroy this object) while it runs.
void EventsContainer::InvokeEvents() {
    std::vector<korvane::MVVM::Event<>> events = _events;
    for (auto& event : events) event.Invoke();
}

void EventsContainer::Reflect(engine::Reflector& r) { r.Field("_events", _events); }

} // namespace game

GAME_REGISTER_COMPONENT(game::EventsContainer);
ENGINE_REGISTER_METHOD(game::EventsContainer, InvokeEvents);
