#pragma once
// How binding lists the references of a bindable: what it declares (GetUsedMembers), preceded,
// when it asks for it, by the fields its Reflect marks with BindMemberAttribute, in the order
// Reflect lists them, arrays and lists element by element.
#include "korvane/MVVM/BindingReference.h"
#include "korvane/MVVM/DataModelMemberReference.h"
#include "korvane/MVVM/ValueProvider.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
class Reflectable;
}

namespace korvane::MVVM {

class IDataModelBindable;

class BindingUtil {
public:
    // Whether a field of type T holds a reference binding can re-point.
    template <class T> static constexpr bool IsValidType =
        std::is_base_of_v<DataModelMemberReference, T> || std::is_base_of_v<IValueProvider, T>;

    // The handle for one referencing value: a member reference or a value provider.
    template <class T> static BindingReference GetReference(std::string field, T& value) {
        if constexpr (std::is_base_of_v<IValueProvider, T>)
            return BindingReference(std::move(field), static_cast<IValueProvider&>(value));
        else if constexpr (std::is_base_of_v<DataModelMemberReference, T>)
            return BindingReference(std::move(field),
                                    static_cast<DataModelMemberReference&>(value));
        else
            return BindingReference(std::move(field));
    }

    // Appends the references a field holds: itself when it is one, each element of an array or
    // list of them; nothing for a field of another type.
    template <class T>
    static void Append(MemberReferences& references, std::string_view field, T& value) {
        if constexpr (IsValidType<T>) {
            references.push_back(GetReference(std::string(field), value));
        } else if constexpr (IsSequenceOfValid<T>::value) {
            for (std::size_t i = 0; i < value.size(); ++i)
                references.push_back(
                    GetReference(std::string(field) + "[" + std::to_string(i) + "]", value[i]));
        }
    }

    // The references of the fields the target's Reflect marks with BindMemberAttribute.
    static MemberReferences GetReflectionsReferences(engine::Reflectable& target);
    // Everything binding re-points for one bindable, in binding order.
    static MemberReferences GetAllReferences(IDataModelBindable& bindable);

private:
    template <class T> struct IsSequenceOfValid : std::false_type {};
    template <class E, class A> struct IsSequenceOfValid<std::vector<E, A>>
        : std::bool_constant<IsValidType<E>> {};
    template <class E, std::size_t N> struct IsSequenceOfValid<std::array<E, N>>
        : std::bool_constant<IsValidType<E>> {};
};

} // namespace korvane::MVVM
