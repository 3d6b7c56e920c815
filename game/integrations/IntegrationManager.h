#pragma once
// Gathers the service integrations in its children at creation and initialises them in order
// with itself, so each can read the level number shown to the player.
//   { "type": "IntegrationManager",
//     "_levelNumber": { "_property": "models/PlayerProgress.asset.json#levelNumber" } }
#include "game/integrations/IntegrationInstance.h"
#include "korvane/MVVM/Property.h"

#include <string_view>
#include <vector>

namespace game {

class IntegrationManager final : public engine::Component {
public:
    korvane::MVVM::Property<int> _levelNumber;
    std::vector<engine::Ref<IntegrationInstance<>>> _instances;

    // Throws NullReferenceException when _levelNumber refers to nothing.
    int LevelNumber() const { return _levelNumber.Value(); }

    // The first gathered integration that is a T.
    template <class T> bool GetIntegration(T*& integration) const {
        for (const engine::Ref<IntegrationInstance<>>& instance : _instances)
            if ((integration = dynamic_cast<T*>(instance.Get()))) return true;
        integration = nullptr;
        return false;
    }

    // Where integrations may send their messages; they go nowhere.
    static void Log(std::string_view message) {}

    void Reflect(engine::Reflector& r) override;

protected:
    // An exception from one Init stops the rest and reaches the caller.
    void Awake() override;
};

} // namespace game
