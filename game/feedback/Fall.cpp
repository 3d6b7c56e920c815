/*
 * Brings an object to a fixed height and heading with two tweens, one for position and one for
 * rotation, that start together and last equally long. FallDragon reads the current pose, stops
 * what is still running and pushes new tweens; OnDisable stops both.
 */
#include "game/feedback/Fall.h"

#include "engine/reflect/MethodRegistry.h"
#include "engine/scene/Transform.h"
#include "game/GameRegistration.h"
#include "korvane/Tweening/PositionModule.h"
#include "korvane/Tweening/RotationModule.h"
#include "korvane/Tweening/Tween.h"

namespace game {

using namespace korvane::Tweening;

void Fall::FallDragon() {
    engine::Transform& own = transform();
    const engine::Vector3 position = own.position();
    const engine::Vector3 tilt = own.localEulerAngles();

    // Only the height changes: from (3, 9, 5) the target is (3, 2, 5), a straight drop.
    _positionTween.StopIfAlive(false);
    _positionTween = Tween::Create(FALL_DURATION);
    _positionTween.SetEase(&Easing::Sinusoidal::Out)
        .AddModule(PositionModule::Get(own, engine::Vector3(position.x, GROUND_HEIGHT, position.z),
                                       SpaceMode::World));
    _positionTween.Push(UpdateType::Frame);

    _rotationTween.StopIfAlive(false);
    _rotationTween = Tween::Create(FALL_DURATION);
    _rotationTween.SetEase(&Easing::Sinusoidal::Out)
        .AddModule(RotationModule::Get(own, engine::Vector3(tilt.x, FALLEN_HEADING, tilt.z),
                                       SpaceMode::World, /*useSlerp=*/true));
    _rotationTween.Push(UpdateType::Frame);
}

// Nothing resumes the fall on enabling; it takes another FallDragon call.
void Fall::OnDisable() {
    _positionTween.StopIfAlive(false);
    _rotationTween.StopIfAlive(false);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::Fall);
ENGINE_REGISTER_METHOD(game::Fall, FallDragon);
