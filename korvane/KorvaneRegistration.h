#pragma once
// How framework types register: the short name is the class name, the full name
// "korvane.<Area>.Runtime.<name>" and the library "korvane.<Area>.Runtime", the names saved type
// references store. Area is the framework area the type belongs to, written bare:
//   KORVANE_REGISTER_TYPE(korvane::Saving::SaveSystem, korvane::Core::SubSystem, Saving);
// Editor attributes follow as plain values, as with ENGINE_REGISTER_TYPE. Types whose stored names
// do not follow this (nested types, templates, the data-model members under "...Runtime.Members")
// keep ENGINE_REGISTER_TYPE. Every korvane library may include this: it belongs to no library
// and uses only an engine_reflect header.
#include "engine/reflect/TypeRegistry.h"

#define KORVANE_REGISTER_TYPE(Type, Base, Area, ...)                                               \
    ENGINE_REGISTER_TYPE_IN(Type, Base, "korvane." #Area ".Runtime", "korvane." #Area ".Runtime",  \
                            __VA_ARGS__)
