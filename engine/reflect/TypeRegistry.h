#pragma once
// The registry of serialisable types: every type that data names (components, data assets,
// nested polymorphic parts) registers here once, from a static initialiser, with its short name
// (what asset files write), its full name and library (what saved type references store), its base
// type, a factory when it can be created, and editor attributes kept as plain data.
#include "engine/core/Preprocessor.h"
#include "engine/core/Reflectable.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Object;

struct TypeInfo {
    std::type_index type = typeid(void);
    std::string name;        // "Gates", "SubSystemsProjectSettings"
    std::string fullName;    // "korvane.Core.Runtime.SubSystemsProjectSettings"
    std::string libraryName; // "korvane.Core.Runtime"
    std::type_index baseType =
        typeid(void); // resolved lazily: static initialisers run in any order
    std::function<std::unique_ptr<Reflectable>()> factory; // empty for abstract types
    std::vector<std::any> attributes;
    // Which optional callbacks of its root type the type overrides, one bit each as the root type
    // numbers them (components: the per-frame passes). Every bit when the root type says nothing.
    std::uint32_t overriddenCallbacks = ~0u;

    bool IsAbstract() const { return !factory; }
    const TypeInfo* Base() const;
    bool IsA(const std::type_info& other) const;
    // "fullName, libraryName": the form saved type references resolve.
    std::string QualifiedName() const { return fullName + ", " + libraryName; }

    template <class A> const A* GetAttribute() const {
        for (const auto& attribute : attributes)
            if (const A* typed = std::any_cast<A>(&attribute)) return typed;
        return nullptr;
    }
};

class TypeRegistry {
public:
    // Registers a type. Registering one C++ type or one name twice is a programming error and
    // throws InvalidOperationException.
    static TypeInfo& Add(TypeInfo info);

    static const TypeInfo* Find(std::type_index type);
    static const TypeInfo* Find(const std::type_info& type) { return Find(std::type_index(type)); }
    // By short name first, then by full name.
    static const TypeInfo* FindByName(std::string_view name);
    // By "fullName, libraryName" or "fullName,libraryName" (library may be omitted).
    static const TypeInfo* FindByQualifiedName(std::string_view qualifiedName);
    static const std::vector<const TypeInfo*>& All();

    template <class T> static const TypeInfo* Find() { return Find(typeid(T)); }
    // The most derived registered type of an object.
    static const TypeInfo* FindFor(const Reflectable& value) { return Find(typeid(value)); }
    // The name data writes for the object's type ("TextApplicator"); its C++ name when the type
    // is not registered.
    static std::string NameFor(const Object& object);
};

namespace detail {

template <class T, class Base> TypeInfo& RegisterType(std::string name, std::string fullName,
                                                      std::string library,
                                                      std::vector<std::any> attributes = {}) {
    TypeInfo info;
    info.attributes = std::move(attributes);
    info.type = typeid(T);
    info.name = std::move(name);
    info.fullName = std::move(fullName);
    info.libraryName = std::move(library);
    if constexpr (!std::is_same_v<Base, void>) {
        static_assert(std::is_base_of_v<Base, T>);
        info.baseType = typeid(Base);
    }
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.factory = [] { return std::unique_ptr<Reflectable>(std::make_unique<T>()); };
    // Decided here, from the static type, because nothing can tell later whether a virtual
    // callback was overridden.
    if constexpr (requires { T::template OverriddenCallbacks<T>(); })
        info.overriddenCallbacks = T::template OverriddenCallbacks<T>();
    return TypeRegistry::Add(std::move(info));
}

// The last part of a type as code spells it ("game::PathMaker" gives "PathMaker"), or empty when
// the spelling is more than a qualified name (a template argument list, a pointer): such a type
// cannot take its registered name from its spelling.
constexpr std::string_view ShortTypeName(std::string_view spelled) {
    while (!spelled.empty() && spelled.front() == ' ') spelled.remove_prefix(1);
    while (!spelled.empty() && spelled.back() == ' ') spelled.remove_suffix(1);
    for (char c : spelled) {
        const bool part = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '_' || c == ':' || c == ' ';
        if (!part) return {};
    }
    const auto colon = spelled.rfind(':');
    std::string_view last = colon == std::string_view::npos ? spelled : spelled.substr(colon + 1);
    while (!last.empty() && last.front() == ' ') last.remove_prefix(1);
    if (last.find(' ') != std::string_view::npos) return {}; // "const Gates", "unsigned int"
    return last;
}

inline std::string FullTypeName(std::string_view namespacePrefix, std::string_view shortName) {
    std::string full(namespacePrefix);
    full += '.';
    full += shortName;
    return full;
}

} // namespace detail

// Registers a type from a static initialiser in its source file, with editor attributes as plain
// values after the names:
//   ENGINE_REGISTER_TYPE(Gates, engine::Component, "Gates", "Game.Scripts.Runtime.Gates", "Game")
// Base is void for a root type.
#define ENGINE_REGISTER_TYPE(Type, Base, Name, FullName, Library, ...)                             \
    [[maybe_unused]] static const ::engine::TypeInfo& ENGINE_UNIQUE_NAME(                          \
        engine_registered_type_) =                                                                 \
        ::engine::detail::RegisterType<Type, Base>(Name, FullName, Library,                        \
                                                   std::vector<std::any>{__VA_ARGS__})

// The same with the names taken from the type: the short name is the last part of Type as written,
// the full name "<NamespacePrefix>.<short name>":
//   ENGINE_REGISTER_TYPE_IN(game::Gates, engine::Component, "Game.Scripts.Runtime", "Game")
// gives "Gates", "Game.Scripts.Runtime.Gates", "Game". Saved type references store these names,
// so a type whose data name differs from its C++ name (a nested type written "Outer+Inner", a
// template) keeps ENGINE_REGISTER_TYPE. The layers wrap this with their own prefix and library
// (korvane/KorvaneRegistration.h, game/GameRegistration.h).
#define ENGINE_REGISTER_TYPE_IN(Type, Base, NamespacePrefix, Library, ...)                         \
    static_assert(!::engine::detail::ShortTypeName(#Type).empty(),                                 \
                  "the registered name comes from the type's spelling, which must be a plain "     \
                  "qualified name; give the names to ENGINE_REGISTER_TYPE instead");               \
    ENGINE_REGISTER_TYPE(                                                                          \
        Type, Base, std::string(::engine::detail::ShortTypeName(#Type)),                           \
        ::engine::detail::FullTypeName(NamespacePrefix, ::engine::detail::ShortTypeName(#Type)),   \
        Library, __VA_ARGS__)

} // namespace engine
