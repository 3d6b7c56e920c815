/*
 * Turns the battery count into the local scale of the hole. Both updates take the size from
 * SizeFor and the shared count; one writes the scale directly, the other leaves it to a tween
 * advanced each frame. Enabling the component loads the run's start count and then sizes the hole
 * to it.
 */
#include "game/batteries/HoleSizeChanger.h"

#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Transform.h"
#include "game/GameRegistration.h"
#include "game/batteries/BatteryCountManager.h"
#include "korvane/Tweening/Easing.h"
#include "korvane/Tweening/ScaleModule.h"
#include "korvane/Tweening/Tween.h"

namespace game {

using korvane::Tweening::Easing;
using korvane::Tweening::Tween;

float HoleSizeChanger::SizeFor(std::int32_t count) const {
    return MinSize.Value() + ChangeCoefficient * float(count);
}

void HoleSizeChanger::UpdateSizeShort() {
    const float size = SizeFor(BatteryCountManager::BatteriesCount);
    const float low = MinSize.Value();
    const float high = MaxSize.Value();
    // Not std::clamp: a maximum set below the minimum is content to show, not undefined.
    const float clamped = size < low ? low : (size > high ? high : size);
    _hole->SetLocalScale(engine::Vector3(clamped));
}

void HoleSizeChanger::UpdateSizeLong() {
    const float size = SizeFor(BatteryCountManager::BatteriesCount);
    const float high = MaxSize.Value();
    // With MinSize 1, ChangeCoefficient 0.1 and MaxSize 3, a count of 30 asks for 4 and gets 3,
    // while a count of -5 gives 0.5.
    const float to = high > size ? size : high;
    _tweenHandle = Tween::Create(_tweenChangeSizeTime);
    _tweenHandle.SetEase(&Easing::Sinusoidal::In)
        .AddModule(korvane::Tweening::ScaleModule::Get(engine::Vector3(to), *_hole));
    _tweenHandle.Push(korvane::Tweening::UpdateType::Frame);
}

void HoleSizeChanger::OnEnable() {
    // Written straight to the static, which raises no change event, so the size is updated by
    // hand, and only after the count is set.
    BatteryCountManager::BatteriesCount = _startBatteryCount.Value();
    UpdateSizeShort();
}

void HoleSizeChanger::OnDisable() { _tweenHandle.StopIfAlive(false); }

void HoleSizeChanger::Reflect(engine::Reflector& r) {
    r.Field("_hole", _hole);
    r.Field("MinSize", MinSize);
    r.Field("MaxSize", MaxSize);
    r.Field("ChangeCoefficient", ChangeCoefficient);
    r.Field("_tweenChangeSizeTime", _tweenChangeSizeTime);
    r.Field("_startBatteryCount", _startBatteryCount);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::HoleSizeChanger);
ENGINE_REGISTER_METHOD(game::HoleSizeChanger, UpdateSizeShort);
ENGINE_REGISTER_METHOD(game::HoleSizeChanger, UpdateSizeLong);
