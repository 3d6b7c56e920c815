#pragma once
// Registers an item type's Open() and Close() for event lists (a button's click opening a menu).
// They are overloaded (the group's forms take the other items), so they are bound by hand.
#include "engine/reflect/MethodRegistry.h"

namespace korvane::Components {

template <class T> int RegisterOpenAndClose() {
    using engine::detail::MakeMethodFromCallable;
    engine::detail::RegisterMethod(
        MakeMethodFromCallable<T>("Open", engine::ArgumentKind::Void,
                                  [](T& item, const engine::CallArgument&) { item.Open(); }));
    engine::detail::RegisterMethod(
        MakeMethodFromCallable<T>("Close", engine::ArgumentKind::Void,
                                  [](T& item, const engine::CallArgument&) { item.Close(); }));
    return 0;
}

} // namespace korvane::Components
