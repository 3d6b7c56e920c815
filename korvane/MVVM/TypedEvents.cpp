#include "korvane/MVVM/TypedEvents.h"

#include "engine/reflect/TypeRegistry.h"

#define KORVANE_REGISTER_EVENT(Type)                                                              \
    ENGINE_REGISTER_TYPE(korvane::MVVM::Type, korvane::MVVM::DataModelEvent<>, #Type,             \
                         "korvane.MVVM.Runtime." #Type, "korvane.MVVM.Runtime")

KORVANE_REGISTER_EVENT(VoidEvent);
KORVANE_REGISTER_EVENT(BoolEvent);
KORVANE_REGISTER_EVENT(IntEvent);
KORVANE_REGISTER_EVENT(FloatEvent);
KORVANE_REGISTER_EVENT(StringEvent);
