#pragma once
// The game's pause. Escape (the phone's back button) pauses when no screen that Escape closes is
// open (an open overlay menu with _closeOnEscape closes instead): the game's time stops, the
// fingers and the mouse held on the game are let go, and _panel shows. Escape again or Resume
// (the panel's RESUME button) continues at the time scale there was before.
//   { "type": "PauseScreen", "_panel": "#pause/Panel" }
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class PauseScreen final : public engine::Component {
public:
    engine::Ref<engine::GameObject> _panel; // shown while paused; hidden when the screen wakes

    bool IsPaused() const { return _paused; }
    void Pause();
    void Resume();

    void Reflect(engine::Reflector& r) override;

protected:
    // Before the menus, which close themselves on the same Escape: the screen must see them open.
    int ExecutionOrder() const override { return -100; }
    void Awake() override;
    void Update() override;
    // Time must not stay stopped when the interface goes away.
    void OnDisable() override;

private:
    static bool EscapeClosesAScreen();

    bool _paused = false;
    float _timeScaleBefore = 1;
};

} // namespace game
