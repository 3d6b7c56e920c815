/*
 * Collects the integrations in its hierarchy in one pass and initialises them in a second, so an
 * Init can already find its siblings through GetIntegration.
 */
#include "game/integrations/IntegrationManager.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "game/GameRegistration.h"

namespace game {

void IntegrationManager::Awake() {
    // Emptied first so that a repeated Awake would not list an integration twice.
    _instances.clear();
    for (IntegrationInstance<>* instance : GetComponentsInChildren<IntegrationInstance<>>())
        _instances.emplace_back(instance);
    for (const engine::Ref<IntegrationInstance<>>& instance : _instances) instance->Init(*this);
}

// _instances is gathered at creation, never read from a file.
void IntegrationManager::Reflect(engine::Reflector& r) { r.Field("_levelNumber", _levelNumber); }

} // namespace game

GAME_REGISTER_COMPONENT(game::IntegrationManager);
