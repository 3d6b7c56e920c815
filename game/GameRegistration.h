#pragma once
// How game types register: the short name is the class name, the full name
// "Game.Scripts.Runtime.<name>" and the library "Game", the names saved type references store.
//   GAME_REGISTER_COMPONENT(game::PathMaker);               // a component
//   GAME_REGISTER_TYPE(game::LevelTheme, engine::DataAsset); // any other registered type
// Editor attributes follow as plain values, as with ENGINE_REGISTER_TYPE. Every game/<area>
// library may include this: it belongs to no library and uses only engine_reflect and
// engine_scene headers, which a library of components links anyway.
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"

#define GAME_REGISTER_TYPE(Type, Base, ...)                                                        \
    ENGINE_REGISTER_TYPE_IN(Type, Base, "Game.Scripts.Runtime", "Game", __VA_ARGS__)

#define GAME_REGISTER_COMPONENT(Type, ...)                                                         \
    GAME_REGISTER_TYPE(Type, ::engine::Component, __VA_ARGS__)
