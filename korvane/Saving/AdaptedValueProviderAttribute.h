#pragma once
// Registration metadata naming a field, method or property of an adaptable class whose value a
// field of the same class takes before the stored members are read (a default computed by code):
//   AdaptedValueProviderAttribute::Method("StartCoins", &Profile::StartCoins, "coins")
// A method is called without arguments; a property is its getter.
#include "engine/core/Exception.h"
#include "engine/nrbf/Value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

namespace korvane::Saving {

class AdaptableClass;

class AdaptedValueProviderAttribute {
public:
    enum class MemberType { Field, Method, Property };
    using Reader = std::function<engine::nrbf::Value(AdaptableClass&)>;

    AdaptedValueProviderAttribute(std::string targetFieldName, std::string memberName,
                                  MemberType memberType, Reader reader)
        : _targetFieldName(std::move(targetFieldName)), _memberName(std::move(memberName)),
          _memberType(memberType), _reader(std::move(reader)) {}

    template <class T, class M> static AdaptedValueProviderAttribute
    Field(std::string memberName, M T::*field, std::string targetFieldName) {
        return Make<T>(MemberType::Field, std::move(memberName), field, std::move(targetFieldName));
    }
    template <class T, class M> static AdaptedValueProviderAttribute
    Method(std::string memberName, M T::*method, std::string targetFieldName) {
        return Make<T>(MemberType::Method, std::move(memberName), method,
                       std::move(targetFieldName));
    }
    template <class T, class M> static AdaptedValueProviderAttribute
    Property(std::string memberName, M T::*getter, std::string targetFieldName) {
        return Make<T>(MemberType::Property, std::move(memberName), getter,
                       std::move(targetFieldName));
    }

    // The field of the same class that takes the member's value.
    const std::string& targetFieldName() const { return _targetFieldName; }
    const std::string& memberName() const { return _memberName; }
    MemberType memberType() const { return _memberType; }

    // The member's value on that instance: a field's value, a method's result, a property's value.
    // A member of any other kind throws InvalidOperationException "Wrong member type".
    engine::nrbf::Value Read(AdaptableClass& instance) const;

private:
    template <class T, class M> static AdaptedValueProviderAttribute
    Make(MemberType type, std::string memberName, M T::*member, std::string targetFieldName) {
        Reader reader = [member, name = memberName](AdaptableClass& instance) {
            T* typed = dynamic_cast<T*>(&instance);
            if (!typed)
                throw engine::InvalidCastException(
                    "The adapted value provider \"" + name +
                    "\" belongs to another class than the instance it reads");
            return ToValue(std::invoke(member, *typed));
        };
        return AdaptedValueProviderAttribute(std::move(targetFieldName), std::move(memberName),
                                             type, std::move(reader));
    }

    template <class R> static engine::nrbf::Value ToValue(R&& result) {
        using Plain = std::remove_cvref_t<R>;
        if constexpr (std::is_same_v<Plain, bool>)
            return engine::nrbf::Value(result);
        else if constexpr (std::is_integral_v<Plain> &&
                           (sizeof(Plain) < 4 || (sizeof(Plain) == 4 && std::is_signed_v<Plain>)))
            return engine::nrbf::Value(std::int32_t(result));
        else if constexpr (std::is_integral_v<Plain>)
            return engine::nrbf::Value(std::int64_t(result));
        else if constexpr (std::is_same_v<Plain, float> || std::is_same_v<Plain, double>)
            return engine::nrbf::Value(result);
        else if constexpr (std::is_convertible_v<R, std::string>)
            return engine::nrbf::Value(std::string(result));
        else
            return engine::nrbf::Value(std::forward<R>(result));
    }

    std::string _targetFieldName;
    std::string _memberName;
    MemberType _memberType;
    Reader _reader;
};

} // namespace korvane::Saving
