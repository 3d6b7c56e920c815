#include "game/obstacles/NegativeObjectsLine.h"

#include "game/GameRegistration.h"

// The closed generic base under the name saved type references give it.
ENGINE_REGISTER_TYPE(
    game::ObstacleLine<game::NegativeObject>, engine::Component, "ObstacleLine<NegativeObject>",
    "Game.Scripts.Runtime.ObstacleLine`1[[Game.Scripts.Runtime.NegativeObject, Game]]", "Game");
GAME_REGISTER_TYPE(game::NegativeObjectsLine, game::ObstacleLine<game::NegativeObject>);
