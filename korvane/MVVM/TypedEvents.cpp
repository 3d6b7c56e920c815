/*
 * Registers the concrete event kinds with DataModelEvent<> as their common base, rather than the
 * typed DataModelEvent<T> that carries the argument.
 */
#include "korvane/MVVM/TypedEvents.h"

#include "korvane/KorvaneRegistration.h"

KORVANE_REGISTER_TYPE(korvane::MVVM::VoidEvent, korvane::MVVM::DataModelEvent<>, MVVM);
KORVANE_REGISTER_TYPE(korvane::MVVM::BoolEvent, korvane::MVVM::DataModelEvent<>, MVVM);
KORVANE_REGISTER_TYPE(korvane::MVVM::IntEvent, korvane::MVVM::DataModelEvent<>, MVVM);
KORVANE_REGISTER_TYPE(korvane::MVVM::FloatEvent, korvane::MVVM::DataModelEvent<>, MVVM);
KORVANE_REGISTER_TYPE(korvane::MVVM::StringEvent, korvane::MVVM::DataModelEvent<>, MVVM);
