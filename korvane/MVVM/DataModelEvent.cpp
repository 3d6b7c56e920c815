/*
 * Makes reading an event's state or default state fail with a message built from ToString(), and
 * registers the argumentless event type and its Invoke with the engine's reflection.
 */
#include "korvane/MVVM/DataModelEvent.h"

#include "engine/core/Exception.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/TypeRegistry.h"

namespace korvane::MVVM {

// A caller that checks SaveState() first, which is false for each event, does not reach this
// throw.
std::any DataModelEvent<void>::State() const {
    throw engine::NotSupportedException(ToString() + " is an event and has no state.");
}

std::any DataModelEvent<void>::DefaultState() const {
    throw engine::NotSupportedException(ToString() + " is an event and has no default state.");
}

} // namespace korvane::MVVM

ENGINE_REGISTER_TYPE(korvane::MVVM::DataModelEvent<>, korvane::MVVM::DataModelMember,
                     "DataModelEvent", "korvane.MVVM.Runtime.DataModelEvent",
                     "korvane.MVVM.Runtime");
// Buttons and other event lists raise event assets directly.
ENGINE_REGISTER_METHOD(korvane::MVVM::DataModelEvent<>, Invoke);
