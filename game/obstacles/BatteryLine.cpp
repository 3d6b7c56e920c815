#include "game/obstacles/BatteryLine.h"

#include "game/GameRegistration.h"

// The closed generic base under the name saved type references give it.
ENGINE_REGISTER_TYPE(game::ObstacleLine<game::Battery>, engine::Component, "ObstacleLine<Battery>",
                     "Game.Scripts.Runtime.ObstacleLine`1[[Game.Scripts.Runtime.Battery, Game]]",
                     "Game");
GAME_REGISTER_TYPE(game::BatteryLine, game::ObstacleLine<game::Battery>);
