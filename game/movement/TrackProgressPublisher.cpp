/*
 * Publishes a movement component's progress from its public distance and its track's length,
 * keeping no state of its own.
 */
#include "game/movement/TrackProgressPublisher.h"

#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"
#include "game/movement/ForwardMovement.h"
#include "game/track/PathCatmullRomConverter.h"

#include <algorithm>

namespace game {

void TrackProgressPublisher::LateUpdate() {
    if (!_movement) return;
    const float distance = _movement->_distanceTravelled;
    if (_distance.HasReference()) _distance.SetValue(distance);
    if (!_share.HasReference()) return;
    PathCatmullRomConverter* track = _movement->_path.Reference();
    const float length = track ? track->GetSmoothPathDistance() : 0.0f;
    // A missing or zero-length track gives 0 instead of a division by zero. A distance of 150 on a
    // track of 120 is held at 1, while _distance still receives 150.
    _share.SetValue(length > 0 ? std::clamp(distance / length, 0.0f, 1.0f) : 0.0f);
}

void TrackProgressPublisher::Reflect(engine::Reflector& r) {
    r.Field("_movement", _movement);
    r.Field("_distance", _distance);
    r.Field("_share", _share);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::TrackProgressPublisher);
