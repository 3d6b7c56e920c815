#pragma once
// The base of serialisable classes stored inside saves: an object of one can be the value of an
// entry (of the static container, of a package) and is written as the standard formatter writes
// a [Serializable] class. A class registers with its full type name and library
// (ENGINE_REGISTER_TYPE(Profile, korvane::Saving::AdaptableClass, "Profile", "game.Profile",
// "game", attributes...)) and lists its bool, int, long, float, double and string fields in
// Reflect(), in declaration order. AdaptedValueAttribute and AdaptedValueProviderAttribute give
// fields their values before the stored members are read, so a field an older file lacks keeps
// its attribute's value.
#include "engine/core/Reflectable.h"
#include "engine/nrbf/ClassCatalog.h"
#include "engine/nrbf/Value.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace engine {
struct TypeInfo;
}

namespace korvane::Saving {

namespace detail {
struct BoundField;
}

class AdaptableClass : public engine::Reflectable {
public:
    // This object as a save value: its registered names and every field Reflect() lists.
    // Throws InvalidOperationException when the class is not registered.
    engine::nrbf::Value ToSave() const;

    // Reads a save value of this object's class into it: each field its attributes mark takes the
    // attribute's value, then the stored members overwrite them (numbers widen to the field's
    // type; a stored null sets nothing, as with the standard formatter). Fields neither stored nor
    // marked keep what they hold.
    // A value of another kind or class throws InvalidCastException.
    void FromSave(const engine::nrbf::Value& value);

    // A new object of the registered class the value names, default-constructed and then read
    // with FromSave. A class that is not a registered, constructible adaptable class throws
    // InvalidCastException.
    static std::unique_ptr<AdaptableClass> Create(const engine::nrbf::Value& value);
    template <class T> static T Read(const engine::nrbf::Value& value) {
        static_assert(std::is_base_of_v<AdaptableClass, T>);
        T result;
        result.FromSave(value);
        return result;
    }

    // How saves name and store a registered adaptable class; nullptr for any other type.
    static const engine::nrbf::ClassDeclaration* Declaration(const engine::TypeInfo& type);

protected:
    // Abstract: only registered derived classes are stored.
    AdaptableClass() = default;

    // What the reader does before it sets any stored member: every AdaptedValueAttribute of the
    // class and its bases sets its field, then every AdaptedValueProviderAttribute copies its
    // member's value into its target field, in the order they are registered.
    void OnDeserializing();

private:
    const engine::TypeInfo& RegisteredType() const;
    void ApplyAttributes(const engine::TypeInfo& type,
                         const std::vector<detail::BoundField>& fields);
};

} // namespace korvane::Saving
