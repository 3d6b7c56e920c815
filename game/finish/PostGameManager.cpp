/*
 * Leads from the finish trigger to either a plain level end or the boss fight. The trigger flies
 * the cameras, FillBar then schedules battery launches, each landing adds one to the finish's
 * fill, and the landing of the last battery picks the branch. Once the fight is won,
 * StartWinSequence has to be called from outside to bring on the chest. Steps follow one another
 * through coroutines, delayed calls and tween callbacks, so one that never completes stops the
 * sequence. The trigger stores the finish in _finishLine, which later steps use without testing
 * it.
 */
#include "game/finish/PostGameManager.h"

#include "engine/loop/Waits.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameRegistration.h"
#include "game/batteries/BatteryCountManager.h"
#include "game/finish/FinishLine.h"
#include "game/finish/LocalPoseTween.h"
#include "game/finish/SaberSwing.h"
#include "game/stations/FlyingBattery.h"
#include "korvane/Core/DelayedCall.h"
#include "korvane/SceneManagement/WorldGraphManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace game {

namespace {

void Raise(korvane::MVVM::Event<>& event) {
    if (event.HasReference()) event.Invoke();
}

// Runs `done` on the last of `count` calls of the returned function.
std::function<void()> AfterAll(int count, std::function<void()> done) {
    // The counter is shared because copying a std::function copies what it captured: with a plain
    // int, two tweens would each count down their own copy from 2 and done would never run.
    // Shared, the calls leave 1 and then 0, and the second one runs done.
    auto left = std::make_shared<int>(count);
    return [left, done = std::move(done)] {
        if (--*left == 0 && done) done();
    };
}

} // namespace

void PostGameManager::OnTriggerEnter(engine::Collider& other) {
    FinishLine* finish = other.GetComponentInParent<FinishLine>();
    // The finish's other colliders (the bar, the boss) enter too: the sequence
    // runs once.
    if (!finish || _finishCrossed) return;
    // The flag and _finishLine are set before the event is raised, so whatever it sets off already
    // finds the finish recorded and a repeated entry turned away.
    _finishCrossed = true;
    _finishLine = *finish;
    Raise(OnFinishReached);
    StartCoroutine(PostGameRoutine());
}

engine::Routine PostGameManager::PostGameRoutine() {
    MoveCameras(EndPosition, EndRotation, _cameraFlyTime);
    co_await engine::Seconds{_cameraFlyTime};
    FillBar();
}

void PostGameManager::FillBar() {
    const float gap = _finishLine->BatteriesPrice - _finishLine->CurrentBatteriesCount.Value();
    const float count = float(BatteryCountManager::BatteriesCount);
    // A count that exactly covers the gap wins: a gap of 5 with 5 batteries launches 5 and goes on
    // to the fight, while a gap of 8 with 5 batteries launches 5 and loses.
    const bool lose = gap > count;
    const float launches = std::floor(std::min(gap, count));
    // With nothing to launch there would be no last landing to carry the sequence on, so the level
    // ends here.
    if (!(launches >= 1)) {
        EndWithoutChest();
        return;
    }
    const int n = int(launches);
    // The launches are all scheduled now, at running sums of the spacing: if GetDuration gives 0.3
    // and then 0.2, the first three go at 0, 0.3 and 0.5 seconds. The outcome is captured with
    // them, because the launches spend the very count it was worked out from.
    float at = 0;
    for (int i = 0; i < n; ++i) {
        const bool last = i == n - 1;
        korvane::Core::DelayedCall::WaitForSeconds(*this, at,
                                                   [this, last, lose] { Launch(last, lose); });
        at += _batteryFlyDelay.GetDuration(i);
    }
}

void PostGameManager::Launch(bool last, bool lose) {
    // The count is spent at launch and the fill rises on landing, so a battery in the air is in
    // neither number.
    _batteryCountManager->MinusCountLongEnd(1);
    FlyingBattery* battery = _batteryPool.Get();
    const engine::Quaternion rotation = transform().rotation();
    battery->transform().SetPositionAndRotation(_batterySpawnTransform->position(), rotation);
    const engine::Vector3 target =
        _finishLine->FlyObject->position() + engine::Vector3(0, LANDING_RAISE, 0);
    engine::Ref<FlyingBattery> flying(*battery);
    // A battery still in the air when the level unloads lands on nothing.
    engine::Ref<PostGameManager> self(*this);
    battery->JumpTo(target, rotation, [self, flying, last, lose] {
        FlyingBattery* landed = flying.Get();
        if (PostGameManager* manager = self.Get(); manager && landed)
            manager->Landed(*landed, last, lose);
    });
}

// The branch is taken when the battery launched last comes down, so batteries have to land in the
// order of their launch for the bar to be complete by then.
void PostGameManager::Landed(FlyingBattery& battery, bool last, bool lose) {
    _batteryPool.Release(battery);
    _finishLine->AddFillCount();
    if (!last) return;
    if (lose)
        EndWithoutChest();
    else
        MoveToFightView();
}

void PostGameManager::EndWithoutChest() {
    korvane::SceneManagement::WorldGraphManager::TryCompleteLevel();
    Raise(_winScreenWithoutChest);
}

void PostGameManager::MoveToFightView() {
    engine::Transform& saber = *_finishLine->Saber;
    // The object shown is the saber's first child, so the order of its children matters; a saber
    // without children is only moved.
    if (saber.childCount() > 0) saber.GetChild(0).gameObject().SetActive(true);
    engine::Ref<PostGameManager> self(*this);
    // The two calls are one from MoveCameras, made when both cameras have arrived, and one from
    // the saber's tween. The event therefore waits for the later of them.
    std::function<void()> arrived = AfterAll(2, [self] {
        if (PostGameManager* manager = self.Get()) Raise(manager->OnFinalProgressBarFilled);
    });
    MoveCameras(_fightPosition, engine::Vector3(0, 0, 0), _cameraFlyTimeFight, arrived);
    TweenLocalPosition(saber, SaberSwing::RestPosition(), _cameraFlyTimeFight, arrived);
}

void PostGameManager::StartWinSequence() { StartCoroutine(WinSequenceRoutine()); }

engine::Routine PostGameManager::WinSequenceRoutine() {
    // The chest is activated before the flight and opened after it, so it is already standing
    // there while the cameras approach.
    _finishLine->ActivateChest();
    const float seconds = WIN_FLY_TIME_FACTOR * _cameraFlyTime;
    MoveCameras(WIN_POSITION, WIN_ROTATION, seconds);
    co_await engine::Seconds{seconds};
    _finishLine->OpenChest();
}

void PostGameManager::MoveCameras(engine::Vector3 position, engine::Vector3 eulerAngles,
                                  float seconds, std::function<void()> onDone) {
    // Only the position tweens are counted, one for each camera; the rotations last the same time
    // and carry no callback. A third camera in the list would need a count of 3, or onDone would
    // run before the last arrival.
    std::function<void()> arrived = AfterAll(2, std::move(onDone));
    for (engine::Transform* camera : {_mainCamera.Get(), _mainTextCamera.Get()}) {
        TweenLocalPosition(*camera, position, seconds, arrived);
        TweenLocalRotation(*camera, eulerAngles, seconds);
    }
}

void PostGameManager::Reflect(engine::Reflector& r) {
    r.Field("OnFinishReached", OnFinishReached);
    r.Field("OnFinalProgressBarFilled", OnFinalProgressBarFilled);
    r.Field("_winScreenWithoutChest", _winScreenWithoutChest);
    r.Field("_mainCamera", _mainCamera);
    r.Field("_mainTextCamera", _mainTextCamera);
    r.Field("EndPosition", EndPosition);
    r.Field("EndRotation", EndRotation);
    r.Field("_fightPosition", _fightPosition);
    r.Field("_cameraFlyTime", _cameraFlyTime);
    r.Field("_cameraFlyTimeFight", _cameraFlyTimeFight);
    r.Field("_batteryCountManager", _batteryCountManager);
    r.Field("_batterySpawnTransform", _batterySpawnTransform);
    r.Field("_batteryPool", _batteryPool);
    r.Field("_batteryFlyDelay", _batteryFlyDelay);
    r.Field("_finishLine", _finishLine);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::PostGameManager);
ENGINE_REGISTER_METHOD(game::PostGameManager, StartWinSequence);
