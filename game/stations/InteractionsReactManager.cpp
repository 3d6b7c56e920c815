/*
 * Runs the hole's side of a station: it stops the hole, flies batteries into the slots one after
 * another, fires the device and pays the income. OnTriggerEnter starts one FillRoutine per
 * station, and the station's filling flag keeps a second from starting. FillRoutine awaits
 * FlyIntoSlot for each slot, removes the slot, and calls PayIncome once none are left. A station
 * can be destroyed during any wait, so the routine holds it as a Ref and tests it again after each
 * one.
 */
#include "game/stations/InteractionsReactManager.h"

#include "engine/assets/Instantiate.h"
#include "engine/loop/Waits.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "game/GameRegistration.h"
#include "game/batteries/BatteryCountManager.h"
#include "game/hole/Hole.h"
#include "game/menus/IncomeText.h"
#include "game/movement/ForwardMovement.h"
#include "game/stations/Accumulator.h"
#include "game/stations/FlyOut.h"
#include "game/stations/FlyingBattery.h"
#include "game/stations/Glove.h"
#include "game/stations/Interaction.h"
#include "game/stations/Restricition.h"
#include "game/stations/Rocket.h"
#include "korvane/Tweening/PositionModule.h"
#include "korvane/Tweening/RotationModule.h"
#include "korvane/Tweening/Tween.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

using namespace korvane::Tweening;

namespace {
// The income text starts above the station, where the player looks when it fires.
constexpr engine::Vector3 kIncomeTextLift{0, 3, 0};
} // namespace

void InteractionsReactManager::OnTriggerEnter(engine::Collider& other) {
    // A station whose slots are all filled is skipped here, so touching it again neither stops the
    // hole nor pays a second time; the collider can still count as a lane marker below.
    if (auto* station = other.GetComponentInParent<Accumulator>();
        station && !station->BatterySlots.empty()) {
        auto* interaction = other.GetComponentInParent<Interaction>();
        // A station without a wall, or one already filling, returns here, so the hole keeps its
        // limits and its movement is not stopped a second time.
        if (!interaction || !interaction->HasWall || station->IsFilling()) return;
        if (_hole) {
            if (station->Direction == Accumulator::kPinRight)
                _hole->RestrictRight();
            else if (station->Direction == Accumulator::kPinLeft)
                _hole->RestrictLeft();
        }
        if (_forwardMovement) _forwardMovement->StopMove();
        // Set before the routine starts, so another collider of the same station finds it already
        // filling.
        station->SetFilling(true);
        StartCoroutine(FillRoutine(engine::Ref<Accumulator>(station)));
        return;
    }
    if (auto* marker = other.GetComponent<Restricition>(); marker && _hole) {
        if (marker->IsLeft)
            _hole->RestrictLeft();
        else
            _hole->RestrictRight();
    }
}

// One routine for all the station's cycles: each cycle starts where the last one's wait ended,
// as a routine started anew per slot would.
engine::Routine InteractionsReactManager::FillRoutine(engine::Ref<Accumulator> station) {
    while (station && !station->BatterySlots.empty()) {
        // With no batteries left the slot stays in the list, and the same slot is tried again
        // after the wait.
        if (BatteryCountManager::BatteriesCount <= 0) {
            stations::RaiseIfBound(_onLooseReached);
        } else {
            co_await FlyIntoSlot(*station);
            if (!station) co_return;
            // Removed only after FlyIntoSlot returns, since that routine takes its target from the
            // front of the list.
            station->BatterySlots.erase(station->BatterySlots.begin());
            if (_batteryCountManager)
                _batteryCountManager->MinusCount(1);
            else
                BatteryCountManager::BatteriesCount -= 1;
        }
        co_await engine::Seconds{_tweenDuration / kCycleDivisor};
        if (!station) co_return;
        if (station->HasIndicator) station->ActivateIndicators();
    }
    if (!station) co_return;
    // Reached only when the list is empty. The flag is cleared before the device fires, so the
    // station no longer counts as filling while the device reacts.
    station->SetFilling(false);
    station->EndInteraction();
    PayIncome(*station);
}

// Everything needed from the station is read before the first wait: it arrives as a plain
// reference, and the caller can test its Ref only after this routine ends.
engine::Routine InteractionsReactManager::FlyIntoSlot(Accumulator& station) {
    const float duration = _tweenDuration;
    const engine::Vector3 spawn =
        _batterySpawnTransform ? _batterySpawnTransform->position() : transform().position();
    FlyingBattery& battery =
        *engine::Instantiate(Battery->gameObject(), spawn, transform().rotation())
             .GetComponent<FlyingBattery>();
    engine::Transform& flying = battery.transform();
    // The seating timer starts together with the flight and runs for the full duration, so the
    // battery moves under the station no earlier than its flight is due to end.
    battery.OnFinalPositionReached(duration, station.transform());
    engine::Ref<engine::Transform> slot = station.BatterySlots.front();
    const engine::Vector3 slotPosition = slot ? slot->position() : station.transform().position();

    if (station.GetComponent<Glove>()) {
        const engine::Vector3 up =
            station.GloveUpPos ? station.GloveUpPos->position() : slotPosition;
        // The battery may be destroyed while this routine waits, so it is tested through a Ref
        // before it is used again.
        engine::Ref<FlyingBattery> alive(&battery);
        _tweenHandle01 = Tween::Create(duration * 0.5f);
        _tweenHandle01.SetEase(&Easing::Sinusoidal::Out)
            .AddModule(PositionModule::Get(flying, up, SpaceMode::Local));
        _tweenHandle01.Push(UpdateType::Frame);
        // The second move starts before the first is due to end. With a duration of 0.6 the rise
        // runs from 0 to 0.3 s and the move into the slot from 0.2 to 0.5 s, when the light comes
        // on.
        co_await engine::Seconds{duration / 3};
        if (!alive) co_return;
        _tweenHandle02 = Tween::Create(duration * 0.5f);
        _tweenHandle02.SetEase(&Easing::Sinusoidal::Out)
            .AddModule(PositionModule::Get(flying, slotPosition, SpaceMode::World));
        _tweenHandle02.Push(UpdateType::Frame);
        co_await engine::Seconds{duration * 0.5f};
        if (alive && alive->LightVFXTransform)
            alive->LightVFXTransform->gameObject().SetActive(true);
    } else if (station.GetComponentInParent<Rocket>()) {
        // GetChild(0) needs a child; a battery without one flies without turning. The turn takes a
        // quarter of the flight, 0.15 s of 0.6 s.
        if (flying.childCount() > 0) {
            engine::Vector3 halfTurn = flying.localEulerAngles();
            halfTurn.y -= 180;
            _tweenHandle01 = Tween::Create(duration * 0.25f);
            _tweenHandle01.SetEase(&Easing::Sinusoidal::In)
                .AddModule(RotationModule::Get(flying.GetChild(0), halfTurn, SpaceMode::Local,
                                               /*useSlerp=*/true));
            _tweenHandle01.Push(UpdateType::Frame);
        }
        // Nothing is awaited in this branch, so the slot is removed while the battery is still in
        // the air, and the wait in FillRoutine alone sets the pace.
        _tweenHandle02 = Tween::Create(duration);
        _tweenHandle02.SetEase(&Easing::Sinusoidal::Out)
            .AddModule(PositionModule::Get(flying, slotPosition, SpaceMode::World));
        _tweenHandle02.Push(UpdateType::Frame);
    }
}

void InteractionsReactManager::PayIncome(const Accumulator& station) {
    const int income = InteractionsIncome.HasReference() ? InteractionsIncome.Value() : 0;
    // The income goes either to the text or straight into Money, never both; adding it here after
    // a text was sent would hand it out twice.
    if (SendIncomeText(station, income)) return;
    if (Money.HasReference()) {
        // Added in 64 bits and then clamped, so a large balance cannot wrap: 2147483600 plus 100
        // becomes 2147483647. A sum below zero becomes 0.
        const std::int64_t sum = std::clamp<std::int64_t>(std::int64_t(Money.Value()) + income, 0,
                                                          std::numeric_limits<int>::max());
        Money.SetValue(int(sum));
    }
    stations::RaiseIfBound(OnMoneySumChanged);
}

// Returns false when there is no pool, the reference is invalid or the pool gives nothing, which
// tells PayIncome to add the money itself.
bool InteractionsReactManager::SendIncomeText(const Accumulator& station, int income) {
    if (!_incomeText._pool || _incomeText.IsInvalid()) return false;
    IncomeText* text = _incomeText.Get();
    if (!text) return false;
    text->transform().SetPosition(station.transform().position() + kIncomeTextLift);
    // The place and the amount are set before the movement starts, so the text never sets off with
    // values from an earlier use.
    text->AddMoney = income;
    text->StartMovement();
    return true;
}

// The two handles hold the latest tweens started by FlyIntoSlot; both are stopped without running
// their callbacks.
void InteractionsReactManager::OnDisable() {
    _tweenHandle01.StopIfAlive(false);
    _tweenHandle02.StopIfAlive(false);
}

void InteractionsReactManager::Reflect(engine::Reflector& r) {
    r.Field("_batteryCountManager", _batteryCountManager);
    r.Field("_forwardMovement", _forwardMovement);
    r.Field("Battery", Battery);
    r.Field("_tweenDuration", _tweenDuration);
    r.Field("_batterySpawnTransform", _batterySpawnTransform);
    r.Field("_hole", _hole);
    r.Field("_onLooseReached", _onLooseReached);
    r.Field("Money", Money);
    r.Field("InteractionsIncome", InteractionsIncome);
    r.Field("OnMoneySumChanged", OnMoneySumChanged);
    r.Field("_incomeText", _incomeText);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::InteractionsReactManager);
