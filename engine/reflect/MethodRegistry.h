#pragma once
// Methods that data may call by name. Instance methods are what editor-bound event lists invoke on
// their target objects (with no argument or one bool, int, float, string or object argument, or
// the event's own argument); static methods are looked up by type, library and method name (the
// debug panel binds buttons to them).
#include "engine/core/Object.h"
#include "engine/core/Preprocessor.h"
#include "engine/core/Ref.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

namespace engine {

// What a method takes. The numbers are stored in data.
enum class ArgumentKind { Void = 0, Object = 1, Int = 2, Float = 3, String = 4, Bool = 5 };

// A value handed to a registered method: one of the fixed kinds, or an object.
using CallArgument = std::variant<std::monostate, bool, int, float, std::string, Object*>;

struct InstanceMethod {
    std::string name;
    ArgumentKind argument = ArgumentKind::Void;
    const std::type_info* argumentType = nullptr; // the object type, for ArgumentKind::Object
    std::function<bool(const Object&)> accepts;   // true when the target is of the declaring type
    std::function<void(Object&, const CallArgument&)> call;
};

struct StaticMethod {
    std::string typeFullName;
    std::string libraryName;
    std::string name;
    std::function<void()> call;
    std::vector<std::any> attributes;

    template <class A> const A* GetAttribute() const {
        for (const auto& attribute : attributes)
            if (const A* typed = std::any_cast<A>(&attribute)) return typed;
        return nullptr;
    }
};

class MethodRegistry {
public:
    static void Add(InstanceMethod method);
    // The method of that name declared by the target's type or one of its bases; nullptr if none.
    static const InstanceMethod* Find(const Object& target, std::string_view name);

    static void AddStatic(StaticMethod method);
    // Library may be empty to match any library.
    static const StaticMethod* FindStatic(std::string_view typeFullName, std::string_view library,
                                          std::string_view name);
    // Every static method in registration order (tools list the ones carrying an attribute).
    static std::vector<const StaticMethod*> StaticMethods();
};

namespace detail {

template <class P> constexpr ArgumentKind KindOf() {
    using Plain = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<Plain, bool>)
        return ArgumentKind::Bool;
    else if constexpr (std::is_integral_v<Plain> || std::is_enum_v<Plain>)
        return ArgumentKind::Int;
    else if constexpr (std::is_floating_point_v<Plain>)
        return ArgumentKind::Float;
    else if constexpr (std::is_same_v<Plain, std::string>)
        return ArgumentKind::String;
    else
        return ArgumentKind::Object;
}

template <class T> struct RefTarget { using type = void; };
template <class T> struct RefTarget<Ref<T>> { using type = T; };

// Converts a stored argument to the parameter type; an object argument of the wrong type
// arrives as an empty reference or nullptr, as a missing object would.
template <class P> P ConvertArgument(const CallArgument& argument) {
    using Plain = std::remove_cvref_t<P>;
    constexpr ArgumentKind kind = KindOf<P>();
    if constexpr (kind == ArgumentKind::Bool) {
        auto* value = std::get_if<bool>(&argument);
        return value ? *value : false;
    } else if constexpr (kind == ArgumentKind::Int) {
        auto* value = std::get_if<int>(&argument);
        return static_cast<Plain>(value ? *value : 0);
    } else if constexpr (kind == ArgumentKind::Float) {
        auto* value = std::get_if<float>(&argument);
        return static_cast<Plain>(value ? *value : 0.0f);
    } else if constexpr (kind == ArgumentKind::String) {
        auto* value = std::get_if<std::string>(&argument);
        return value ? *value : std::string();
    } else if constexpr (std::is_pointer_v<Plain>) {
        auto* value = std::get_if<Object*>(&argument);
        return value ? dynamic_cast<Plain>(*value) : nullptr;
    } else {
        using Target = typename RefTarget<Plain>::type;
        static_assert(!std::is_same_v<Target, void>, "object parameters are T* or Ref<T>");
        auto* value = std::get_if<Object*>(&argument);
        return Plain(value ? dynamic_cast<Target*>(*value) : nullptr);
    }
}

template <class P> const std::type_info* ObjectTypeOf() {
    using Plain = std::remove_cvref_t<P>;
    if constexpr (KindOf<P>() != ArgumentKind::Object)
        return nullptr;
    else if constexpr (std::is_pointer_v<Plain>)
        return &typeid(std::remove_pointer_t<Plain>);
    else
        return &typeid(typename RefTarget<Plain>::type);
}

template <class T> InstanceMethod MakeMethod(std::string name, void (T::*method)()) {
    return {std::move(name), ArgumentKind::Void, nullptr,
            [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; },
            [method](Object& o, const CallArgument&) { (dynamic_cast<T&>(o).*method)(); }};
}

template <class T, class P> InstanceMethod MakeMethod(std::string name, void (T::*method)(P)) {
    return {std::move(name), KindOf<P>(), ObjectTypeOf<P>(),
            [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; },
            [method](Object& o, const CallArgument& argument) {
                (dynamic_cast<T&>(o).*method)(ConvertArgument<P>(argument));
            }};
}

// Engine-style setters that return a value (SetActive returning void is the common case; some
// return the object for chaining) are registered through a lambda instead.
template <class T, class F>
InstanceMethod MakeMethodFromCallable(std::string name, ArgumentKind kind, F function) {
    return {std::move(name), kind, nullptr,
            [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; },
            [function](Object& o, const CallArgument& argument) {
                function(dynamic_cast<T&>(o), argument);
            }};
}

inline int RegisterMethod(InstanceMethod method) {
    MethodRegistry::Add(std::move(method));
    return 0;
}

} // namespace detail

// Makes Type::Method callable from event lists by its name:
//   ENGINE_REGISTER_METHOD(ForwardMovement, StartMove);
#define ENGINE_REGISTER_METHOD(Type, Method)                                                       \
    [[maybe_unused]] static const int ENGINE_UNIQUE_NAME(engine_registered_method_) =              \
        ::engine::detail::RegisterMethod(                                                          \
            ::engine::detail::MakeMethod<Type>(#Method, &Type::Method))

} // namespace engine
