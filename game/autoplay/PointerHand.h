#pragma once
// The autoplayer's finger: presses, moves and lifts one pointer through the input system, as a
// player's touch arrives, so the game's event system, touchpad and buttons see ordinary input.
// Each call is applied at the start of the next frame; a press and its release must therefore be
// made in different frames for the press to be seen.
#include "engine/math/Types.h"

namespace game::autoplay {

class PointerHand {
public:
    // A finger of its own (not the mouse's pointer 0), so a mouse moved over the window while
    // the game plays itself does not drag the autoplayer's touch around.
    static constexpr int kFinger = 1;

    bool IsDown() const { return _down; }
    // Where the finger is (screen pixels, origin bottom-left); meaningful while down.
    engine::Vector2 Position() const { return _position; }

    // Nothing while the finger is down. A press in the frame of a lift would reach the input
    // system with the lift and be taken as a move of the lifted touch, so press a frame later.
    void Press(engine::Vector2 at);
    // Moves a finger that is down; nothing otherwise.
    void MoveTo(engine::Vector2 at);
    void Lift();
    // Takes the finger away without a release (a drag ends, nothing is clicked).
    void Cancel();
    // Whether the game took the touch away (a pause lets every finger go): down for the hand, but
    // not among the input system's touches since the press arrived. Forget() then starts over.
    bool TouchLost() const;
    void Forget() { _down = false; }

private:
    bool _down = false;
    int _pressFrame = 0;
    engine::Vector2 _position{0, 0};
};

} // namespace game::autoplay
