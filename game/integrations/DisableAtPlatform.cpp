/*
 * Sets the object's active state to the opposite of _andorid; the other two flags are only
 * reflected, so their saved values still load.
 */
#include "game/integrations/DisableAtPlatform.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "game/GameRegistration.h"

namespace game {

void DisableAtPlatform::Apply() { gameObject().SetActive(!_andorid); }

void DisableAtPlatform::Reflect(engine::Reflector& r) {
    r.Field("_ignoreInEdtior", _ignoreInEdtior);
    r.Field("_andorid", _andorid);
    r.Field("_ios", _ios);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::DisableAtPlatform);
