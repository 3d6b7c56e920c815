#pragma once
// What happens on the hole once it crosses the finish: the cameras fly to the
// bar, the run's batteries fly into it one after another, ever faster, and then
// either the level ends (the bar stays short: a win without the chest) or the
// cameras move on to the boss fight. After the boss's defeat StartWinSequence
// shows the chest and opens it.
#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "game/finish/TimeByIndexValue.h"
#include "korvane/MVVM/Event.h"
#include "korvane/Pooling/PoolObjectReference.h"

#include <functional>

namespace engine {
class Transform;
}

namespace game {

class BatteryCountManager;
class FinishLine;
class FlyingBattery;

class PostGameManager final : public engine::Component {
public:
    using TimeByIndexValue = game::TimeByIndexValue;

    // The chest's view after the fight, local to the cameras' parent.
    static constexpr engine::Vector3 WIN_POSITION{0, 7, 0.61f};
    static constexpr engine::Vector3 WIN_ROTATION{23.782f, 0, 0};
    // The chest view's flight takes this many camera flights.
    static constexpr float WIN_FLY_TIME_FACTOR = 3;
    // Batteries land this far above the bar's target, along world up.
    static constexpr float LANDING_RAISE = 0.01f;

    korvane::MVVM::Event<> OnFinishReached;
    korvane::MVVM::Event<> OnFinalProgressBarFilled; // the fight view is reached
    korvane::MVVM::Event<> _winScreenWithoutChest;   // the bar was not filled

    engine::Ref<engine::Transform> _mainCamera;
    engine::Ref<engine::Transform> _mainTextCamera; // moves in step with the main camera
    engine::Vector3 EndPosition{0, 0, 0};           // the bar's view
    engine::Vector3 EndRotation{0, 0, 0};
    engine::Vector3 _fightPosition{-0.27f, 12.68f, 1.39f};
    float _cameraFlyTime = 0;
    float _cameraFlyTimeFight = 0;

    engine::Ref<BatteryCountManager> _batteryCountManager;
    engine::Ref<engine::Transform> _batterySpawnTransform;
    korvane::Pooling::PoolObjectReference<FlyingBattery> _batteryPool;
    TimeByIndexValue _batteryFlyDelay;
    engine::Ref<FinishLine> _finishLine; // set when the finish is crossed

    void StartWinSequence();

    void Reflect(engine::Reflector& r) override;

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine PostGameRoutine();
    engine::Routine WinSequenceRoutine();
    void FillBar();
    void Launch(bool last, bool lose);
    void Landed(FlyingBattery& battery, bool last, bool lose);
    void EndWithoutChest();
    void MoveToFightView();
    // Both cameras, position and rotation, over `seconds`; onDone once both have
    // arrived.
    void MoveCameras(engine::Vector3 position, engine::Vector3 eulerAngles, float seconds,
                     std::function<void()> onDone = {});

    bool _finishCrossed = false;
};

} // namespace game
