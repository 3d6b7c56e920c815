#include "game/autoplay/Autoplayer.h"

#include "engine/loop/Time.h"
#include "engine/platform/Application.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "game/GameRegistration.h"
#include "game/autoplay/ResidentMemory.h"
#include "game/batteries/BatteryCountManager.h"
#include "game/finish/FightMenu.h"
#include "game/finish/FinishLine.h"
#include "game/finish/LooseButton.h"
#include "game/finish/PostGameManager.h"
#include "game/finish/WinButton.h"
#include "game/hole/Hole.h"
#include "game/hole/Touchpad.h"
#include "game/menus/ShownLevelNumber.h"
#include "game/menus/StartMenu.h"
#include "game/movement/ForwardMovement.h"
#include "game/stations/Accumulator.h"
#include "game/track/PathCatmullRomConverter.h"
#include "korvane/SceneManagement/SceneHandle.h"
#include "korvane/SceneManagement/WorldGraphManager.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace game::autoplay {

namespace {
using korvane::SceneManagement::WorldGraphManager;

// How far to the side the hole template reaches at scale 1: its collector, a little wider than
// its opening (1.5), is what meets batteries, gates and traps.
constexpr float kReach = 1.6f;
// Share of the way to the target steered in one frame: a drag shows in the hole's position a
// frame or two after it is made, so steering the whole way at once would overshoot.
constexpr float kSteerGain = 0.4f;
// Past the event system's 10 px, so the first move after a press starts a drag. It goes up the
// screen: the game steers with sideways movement only, so starting a drag moves nothing.
constexpr float kDragStart = 12;
// The finger is lifted and put back in the middle before it leaves this share of the touchpad.
constexpr float kTouchpadMargin = 0.1f;
// Sideways moves smaller than this (pixels) are not made.
constexpr float kSmallestMove = 0.05f;
// An end screen whose button was tapped but is still open is tapped again after this long.
constexpr double kRetapAfter = 2;

bool IsShown(const engine::Component* component) {
    return component && component->gameObject().activeInHierarchy();
}

template <class T> engine::Ref<T> FindIncludingHidden() {
    std::vector<T*> found = engine::FindObjectsByType<T>(true);
    return found.empty() ? engine::Ref<T>() : engine::Ref<T>(found.front());
}
} // namespace

Autoplayer& Autoplayer::Create() {
    engine::GameObject& object = engine::GameObject::Create(OBJECT_NAME);
    engine::DontDestroyOnLoad(object);
    return object.AddComponent<Autoplayer>();
}

void Autoplayer::OnDisable() {
    _hand.Cancel();
    _tapping = false;
}

void Autoplayer::Update() {
    TimeFrame();
    if (_hand.TouchLost()) {
        _hand.Forget();
        _tapping = false;
    }
    if (_tapping) {
        _hand.Lift();
        _tapping = false;
        return;
    }
    if (!FindLevel()) {
        _hand.Cancel();
        return;
    }
    Watch();
    if (!_quitting && QuitMomentReached()) {
        _quitting = true;
        _hand.Cancel();
        engine::Application::Quit();
        return;
    }
    if (_level.ended) {
        engine::Component* screen = _level.result.won
                                        ? static_cast<engine::Component*>(_level.win.Get())
                                        : _level.lose.Get();
        if (IsShown(screen)) UseEndScreen(screen->gameObject());
        return;
    }
    if (IsShown(_level.fight.Get())) {
        Fight();
        return;
    }
    // Past the finish the run steers no more: the cameras fly and the batteries fill the bar.
    if (_level.postGame && _level.postGame->_finishLine) {
        _hand.Cancel();
        return;
    }
    if (BuyUpgrades()) return;
    Steer();
}

bool Autoplayer::FindLevel() {
    if (_level.hole) return true;
    Hole* hole = engine::FindFirstObjectByType<Hole>();
    if (!hole) return false;
    _level = Level{};
    _level.hole = hole;
    _level.touchpad = engine::FindFirstObjectByType<Touchpad>();
    _level.postGame = hole->GetComponent<PostGameManager>();
    _level.finish = FindIncludingHidden<FinishLine>();
    _level.fight = FindIncludingHidden<FightMenu>();
    _level.win = FindIncludingHidden<WinButton>();
    _level.lose = FindIncludingHidden<LooseButton>();
    for (Accumulator* station : engine::FindObjectsByType<Accumulator>())
        if (!station->BatterySlots.empty()) _level.stations.emplace_back(station);
    if (!_startMenu) _startMenu = FindIncludingHidden<StartMenu>();
    std::span<const engine::Vector3> track;
    if (engine::Transform* parent = hole->transform().parent())
        if (ForwardMovement* carrier = parent->GetComponent<ForwardMovement>()) {
            _level.carrier = carrier;
            if (PathCatmullRomConverter* path = carrier->_path.Reference()) {
                path->GetSmoothPathDistance(); // the polyline is built on its first use
                track = path->SmoothPath();
            }
        }
    _sight.Gather(track, worths);
    _dragStarted = false;
    _hand.Cancel();

    _level.result.stations = int(_level.stations.size());
    // The number the screens show; without the component that keeps it, the manager's count.
    ShownLevelNumber* shown = engine::FindFirstObjectByType<ShownLevelNumber>();
    if (shown && shown->_shownLevelNumber.HasReference())
        _level.result.level = shown->_shownLevelNumber.Value();
    else if (WorldGraphManager* manager = WorldGraphManager::CurrentManager())
        _level.result.level = manager->Data().CurrentLevelNumber.Value() + 1;
    if (auto* handle = WorldGraphManager::Level().Handle()) _level.result.scene = handle->Path();
    return true;
}

void Autoplayer::Watch() {
    if (_level.result.batteriesAtFinish < 0 && _level.postGame && _level.postGame->_finishLine)
        _level.result.batteriesAtFinish = BatteryCountManager::BatteriesCount;
    for (const engine::Ref<Accumulator>& station : _level.stations)
        if (station && station->BatterySlots.empty()) _level.firedStations.insert(station.Get());
    if (IsShown(_level.fight.Get())) _level.fightSeen = true;
    if (_level.ended) return;
    if (IsShown(_level.win.Get()))
        EndLevel(true);
    else if (IsShown(_level.lose.Get()))
        EndLevel(false);
}

void Autoplayer::EndLevel(bool won) {
    _level.ended = true;
    _level.endedAt = engine::Time::timeAsDouble();
    _hand.Cancel();
    LevelResult& result = _level.result;
    result.won = won;
    result.stationsFired = int(_level.firedStations.size());
    FinishLine* finish = _level.finish.Get();
    result.bossDefeated = _level.fightSeen && finish && finish->BossHPProperty.HasReference() &&
                          finish->BossHPProperty.Value() <= 0;
    result.money = Money();
    result.frames = std::uint64_t(engine::Time::frameCount());
    result.gameSeconds = engine::Time::timeAsDouble();
    result.realSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - _startedAt).count();
    result.resident = ResidentNow();
    ++_levelsEnded;
    if (onLevelEnded) onLevelEnded(result);
    if (levelsToPlay > 0 && _levelsEnded >= levelsToPlay) engine::Application::Quit();
}

void Autoplayer::UseEndScreen(engine::GameObject& screen) {
    const double now = engine::Time::timeAsDouble();
    if (now - _level.endedAt < endScreenPause) return;
    for (engine::ui::Button* button : screen.GetComponentsInChildren<engine::ui::Button>()) {
        if (!button->IsInteractable()) continue;
        Tap(*button);
        // Still open a while later (the tap missed, a load was refused): tap again then.
        _level.endedAt = now + kRetapAfter - endScreenPause;
        return;
    }
}

void Autoplayer::TimeFrame() {
    const auto now = std::chrono::steady_clock::now();
    const std::clock_t cpu = std::clock();
    // The frame that finds a level's hole is not timed: it holds the level's load.
    if (_level.hole && !_level.ended) {
        const double seconds = std::chrono::duration<double>(now - _lastUpdateAt).count();
        LevelResult& result = _level.result;
        ++result.measuredFrames;
        result.frameSecondsSum += seconds;
        result.frameSecondsMost = std::max(result.frameSecondsMost, seconds);
        result.cpuSecondsSum += double(cpu - _lastUpdateCpu) / CLOCKS_PER_SEC;
    }
    _lastUpdateAt = now;
    _lastUpdateCpu = cpu;
}

bool Autoplayer::QuitMomentReached() const {
    if (_levelsEnded > 0 || _level.ended) return false;
    switch (quitAt) {
    case QuitMoment::Never:
        return false;
    case QuitMoment::Run:
        return _dragStarted && _level.carrier &&
               _level.carrier->_distanceTravelled >= kRunQuitDistance;
    case QuitMoment::Station:
        return !_level.firedStations.empty();
    case QuitMoment::Fight:
        return IsShown(_level.fight.Get());
    }
    return false;
}

const LevelResult* Autoplayer::LevelUnderWay() const {
    return _level.hole && !_level.ended ? &_level.result : nullptr;
}

bool Autoplayer::BuyUpgrades() {
    StartMenu* menu = _startMenu.Get();
    if (!IsShown(menu) || !menu->_currentMoney.HasReference()) return false;
    const int money = menu->_currentMoney.Value();
    struct Offer {
        engine::ui::Button* button;
        const korvane::MVVM::Property<int>& price;
    };
    for (const Offer& offer : {Offer{menu->_sizeButton.Get(), menu->_sizePrice},
                               Offer{menu->_incomeButton.Get(), menu->_incomePrice}}) {
        // The money is checked too: a button left interactable by mistake would be tapped for
        // ever.
        if (!IsShown(offer.button) || !offer.button->IsInteractable() ||
            !offer.price.HasReference() || money < offer.price.Value())
            continue;
        Tap(*offer.button);
        return true;
    }
    return false;
}

void Autoplayer::Fight() {
    engine::ui::Button* attack = _level.fight->_attackButton.Get();
    if (IsShown(attack) && attack->IsInteractable()) Tap(*attack);
}

void Autoplayer::Tap(engine::ui::Button& button) {
    // A finger still down from steering is taken away first; the tap comes a frame later.
    if (_hand.IsDown()) {
        _hand.Cancel();
        return;
    }
    _hand.Press(engine::ui::RectTransform::Of(button.gameObject()).worldRect().center());
    _tapping = true;
}

void Autoplayer::Steer() {
    Touchpad* touchpad = _level.touchpad.Get();
    if (!touchpad || !IsShown(touchpad)) return;
    const engine::Rect pad = engine::ui::RectTransform::Of(touchpad->gameObject()).worldRect();
    if (!_hand.IsDown()) {
        _hand.Press(pad.center());
        _dragStarted = false;
        return;
    }
    if (!_dragStarted) {
        _hand.MoveTo(_hand.Position() + engine::Vector2(0, kDragStart));
        _dragStarted = true;
        return;
    }

    const Hole& hole = *_level.hole;
    const engine::Transform& holeTransform = hole.transform();
    const float lateral = holeTransform.localPosition().x;
    const float radius = kReach * std::abs(holeTransform.localScale().x);
    // Beyond where ChooseLane looks, with room for the hole's reach and a long thing's depth.
    const float along = _level.carrier ? _level.carrier->_distanceTravelled : 0;
    _sight.Look(hole, along, choice.lookAhead + radius + 2 * TrackSight::kBehind, _sightings);
    const float target =
        ChooseLane(_sightings, lateral, radius,
                   {hole.center.x - hole.extent.x, hole.center.x + hole.extent.x}, choice);
    const float most = lateralSpeed * engine::Time::deltaTime();
    const float move = std::clamp(kSteerGain * (target - lateral), -most, most);
    const float perPixel = Touchpad::kPixelScale * touchpad->sensitivity;
    if (perPixel <= 0) return;
    float pixels = move / perPixel;
    if (std::abs(pixels) < kSmallestMove) return;
    // The touchpad reads two drags of exactly the same movement in a row as one (a finger never
    // makes them): a steady steer would lose every other frame.
    if (pixels == _lastDragPixels) pixels *= 1.001f;
    const engine::Vector2 next = _hand.Position() + engine::Vector2(pixels, 0);
    const float margin = pad.width * kTouchpadMargin;
    if (next.x < pad.xMin() + margin || next.x > pad.xMax() - margin) {
        _hand.Lift(); // put down again in the middle next frame
        return;
    }
    _hand.MoveTo(next);
    _lastDragPixels = pixels;
}

int Autoplayer::Money() const {
    if (!_startMenu || !_startMenu->_currentMoney.HasReference()) return 0;
    return _startMenu->_currentMoney.Value();
}

} // namespace game::autoplay

GAME_REGISTER_COMPONENT(game::autoplay::Autoplayer);
