#include "game/feedback/FollowPosition.h"

#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"

namespace game {

// A followed object destroyed during the run leaves this one where it last was; a missing one
// is caught when the scene loads.
void FollowPosition::LateUpdate() {
    if (_followPosition) transform().SetPosition(_followPosition->position());
}

void FollowPosition::Reflect(engine::Reflector& r) { r.Field("_followPosition", _followPosition); }

} // namespace game

GAME_REGISTER_COMPONENT(game::FollowPosition);
