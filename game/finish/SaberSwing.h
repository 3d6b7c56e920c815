#pragma once
// The saber's two swings at the boss. They differ only in where the saber strikes and the angles
// it winds up to and strikes with; both end back at the saber's rest pose. Euler angles in
// degrees, local to the saber's parent.
#include "engine/math/Types.h"

namespace game {

struct SaberSwing {
    engine::Vector3 strikePosition;
    engine::Vector3 windUpAngles;
    engine::Vector3 strikeAngles;

    static constexpr float STRIKE_MOVE_TIME = 0.1f;
    static constexpr float WIND_UP_TIME = 0.1f;
    static constexpr float STRIKE_TURN_TIME = 0.15f;
    static constexpr float HIT_HOLD_TIME = 0.2f; // "TakeDamage" stays set this long
    static constexpr float BEFORE_RETURN_TIME = 0.2f;
    static constexpr float RETURN_TIME = 0.25f;

    static SaberSwing Left() {
        return {
            {0, 7.7f, 4}, {0.8468098f, 3.457399f, 30.11327f}, {51.76877f, 6.602887f, -18.20224f}};
    }
    static SaberSwing Right() {
        return {{2, 7.7f, 4}, {0.8468098f, 3.457399f, -30.11327f}, {51.76877f, 6.602887f, 30}};
    }
    // Where the saber rests between swings and where the fight view puts it.
    static engine::Vector3 RestPosition() { return {2.17f, 7.7f, -6.78f}; }
};

} // namespace game
