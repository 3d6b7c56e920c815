// Load-time checks of the post-game sequence on the hole: a part missing here would only show at
// the finish, at the end of a run; found when the scene loads, it stops the game naming object
// and field.
#include "engine/assets/ComponentChecks.h"
#include "engine/core/NumberFormat.h"
#include "game/finish/PostGameManager.h"
#include "game/stations/FlyingBattery.h"

#include <cmath>
#include <string>

namespace game {

namespace {

bool Positive(float seconds) { return seconds > 0 && std::isfinite(seconds); }

std::optional<engine::FieldProblem> PostGameProblem(const PostGameManager& post) {
    if (!post._mainCamera)
        return engine::FieldProblem{"_mainCamera", "the post-game needs the game camera"};
    if (!post._mainTextCamera)
        return engine::FieldProblem{"_mainTextCamera",
                                    "the post-game needs the camera of the world texts"};
    // A tween of no time never completes, so the sequence would stop at that flight.
    if (!Positive(post._cameraFlyTime))
        return engine::FieldProblem{"_cameraFlyTime",
                                    "a camera flight must last a positive number of seconds, not " +
                                        engine::FormatGeneral(post._cameraFlyTime, 7)};
    if (!Positive(post._cameraFlyTimeFight))
        return engine::FieldProblem{"_cameraFlyTimeFight",
                                    "a camera flight must last a positive number of seconds, not " +
                                        engine::FormatGeneral(post._cameraFlyTimeFight, 7)};
    if (!post._batteryCountManager)
        return engine::FieldProblem{"_batteryCountManager",
                                    "the post-game needs the count it spends"};
    if (!post._batterySpawnTransform)
        return engine::FieldProblem{"_batterySpawnTransform",
                                    "the post-game needs the point batteries start from"};
    if (!post._batteryPool._pool)
        return engine::FieldProblem{"_batteryPool",
                                    "the post-game needs the flying batteries' pool"};
    if (post._batteryPool.IsInvalid())
        return engine::FieldProblem{"_batteryPool", "the pool '" + post._batteryPool._pool->name() +
                                                        "' does not hold FlyingBattery elements"};
    const TimeByIndexValue& delay = post._batteryFlyDelay;
    if (!(delay.startDuration >= 0) || !(delay.endDuration >= 0) ||
        !std::isfinite(delay.startDuration) || !std::isfinite(delay.endDuration))
        return engine::FieldProblem{"_batteryFlyDelay",
                                    "the launch spacing must run between times of 0 or more"};
    return std::nullopt;
}

[[maybe_unused]] const bool checked = engine::AddComponentCheck<PostGameManager>(&PostGameProblem);

} // namespace

} // namespace game
