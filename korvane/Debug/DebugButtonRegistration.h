#pragma once
// How a static operation puts itself on the debug panel: next to its definition,
//   KORVANE_DEBUG_BUTTON(SaveButtons, LogSaveFolder, "Game", "Game.Scripts.Runtime.SaveButtons",
//                        korvane::Debug::DebugPanelButtonAttribute("Save/Log save folder"));
// records the library, the type's full name and the method's name in the engine's method
// registry together with the attribute. The "DebugPanel" settings name it by those three names.
#include "engine/core/Preprocessor.h"
#include "engine/reflect/MethodRegistry.h"
#include "korvane/Debug/DebugPanelButtonAttribute.h"

namespace korvane::Debug::detail {

inline int RegisterDebugButton(const char* libraryName, const char* typeFullName,
                               const char* methodName, void (*function)(),
                               DebugPanelButtonAttribute attribute) {
    engine::MethodRegistry::AddStatic(
        {typeFullName, libraryName, methodName, function, {std::move(attribute)}});
    return 0;
}

} // namespace korvane::Debug::detail

// Type::Method is a static member function without arguments; its result, if any, is dropped.
#define KORVANE_DEBUG_BUTTON(Type, Method, libraryName, typeFullName, ...)                         \
    [[maybe_unused]] static const int ENGINE_UNIQUE_NAME(korvane_debug_button_) =                  \
        ::korvane::Debug::detail::RegisterDebugButton(                                             \
            libraryName, typeFullName, #Method, [] { static_cast<void>(Type::Method()); },         \
            __VA_ARGS__)
