#pragma once
// A list of data-model events that one editor-bound call raises together, in list order (a
// button that ends the run and tells the interface at once).
#include "engine/scene/Component.h"
#include "korvane/MVVM/Event.h"

#include <vector>

namespace game {

class EventsContainer final : public engine::Component {
public:
    std::vector<korvane::MVVM::Event<>> _events;

    void InvokeEvents();

    void Reflect(engine::Reflector& r) override;
};

} // namespace game
