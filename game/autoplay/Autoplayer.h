#pragma once
// Plays the game by itself through a player's input: on the run it drags the touchpad towards
// the sideways position that LaneChooser finds best from what the level holds ahead (batteries
// and good gates in, negative objects, bad gates, traps and walls out), in the fight it taps the
// attack button whenever it can be pressed, and on the win and lose screens it taps their button
// (NEXT, RETRY) after a moment. On the start screen it first buys the upgrades its money covers,
// size before income, as a player would before the first drag closes the screen. Taps go through
// the pointer at the buttons' screen rectangles, so what is not reachable or not interactable for a
// player is not for the autoplayer either. Everything it decides comes from the game's state and
// scaled time, so a deterministic run
// (--fixed-dt) plays the same way every time. It lives on an object kept across scene loads.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/autoplay/LaneChooser.h"
#include "game/autoplay/LevelResult.h"
#include "game/autoplay/PointerHand.h"
#include "game/autoplay/TrackSight.h"

#include <chrono>
#include <ctime>
#include <functional>
#include <set>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
}
} // namespace engine

namespace game {
class Accumulator;
class FightMenu;
class FinishLine;
class ForwardMovement;
class Hole;
class LooseButton;
class PostGameManager;
class StartMenu;
class Touchpad;
class WinButton;
} // namespace game

namespace game::autoplay {

// A moment of a level at which the autoplayer can quit the game, to see what a player who closes
// it there finds at the next start.
enum class QuitMoment {
    Never,
    Run,     // the run is under way: the carrier has gone kRunQuitDistance since the first drag
    Station, // the first station of the level has taken all its batteries
    Fight,   // the fight screen has opened
};

class Autoplayer final : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "autoplayer";

    // Units per second the hole is steered sideways at most.
    float lateralSpeed = 9;
    // Seconds (scaled) the end screens stay before their button is tapped.
    float endScreenPause = 1;
    // Level attempts after which the game quits (at the end screen, without tapping it); 0 plays
    // on for ever.
    int levelsToPlay = 0;
    // Quits the game (the quit saves) when the first level attempt reaches this moment.
    QuitMoment quitAt = QuitMoment::Never;
    static constexpr float kRunQuitDistance = 20;
    LaneChoiceSettings choice;
    SightWorths worths;

    // Every ended level attempt, when it ends.
    std::function<void(const LevelResult&)> onLevelEnded;

    // Makes the object (kept across loads) with the component.
    static Autoplayer& Create();

    int LevelsEnded() const { return _levelsEnded; }
    // The money the start screen's counter shows; 0 without a start screen.
    int Money() const;
    // The level being played (its number, scene and what it has done so far), or nullptr when no
    // level is under way (none loaded, or the last one ended).
    const LevelResult* LevelUnderWay() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Level {
        engine::Ref<Hole> hole;
        engine::Ref<ForwardMovement> carrier; // the hole's; none: the hole is not carried
        engine::Ref<Touchpad> touchpad;
        engine::Ref<PostGameManager> postGame;
        engine::Ref<FinishLine> finish;
        engine::Ref<FightMenu> fight;
        engine::Ref<WinButton> win;
        engine::Ref<LooseButton> lose;
        std::vector<engine::Ref<Accumulator>> stations;
        std::set<const Accumulator*> firedStations;
        LevelResult result;
        bool fightSeen = false;
        bool ended = false;
        double endedAt = 0;
        bool buttonTapped = false;
    };

    // True once a level's hole is there (found again after every load).
    bool FindLevel();
    void Watch();
    void EndLevel(bool won);
    // Adds the wall-clock time since the last update to the level under way.
    void TimeFrame();
    void UseEndScreen(engine::GameObject& screen);
    void Fight();
    // True while it taps an upgrade on the open start screen.
    bool BuyUpgrades();
    void Steer();
    // A tap takes two frames: pressed in one, lifted in the next.
    void Tap(engine::ui::Button& button);
    bool QuitMomentReached() const;

    Level _level;
    TrackSight _sight;
    std::vector<Sighting> _sightings;
    PointerHand _hand;
    bool _tapping = false;
    bool _dragStarted = false;
    float _lastDragPixels = 0;
    int _levelsEnded = 0;
    bool _quitting = false;
    engine::Ref<StartMenu> _startMenu;
    std::chrono::steady_clock::time_point _startedAt = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point _lastUpdateAt = _startedAt;
    std::clock_t _lastUpdateCpu = 0;
};

} // namespace game::autoplay
