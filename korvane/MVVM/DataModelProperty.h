#pragma once
// Property members of a data model: DataModelProperty<> is the untyped base (the no-argument
// notification and the untyped value), GenericDataModelProperty<T> adds the save flag and the
// equality of T, DataModelProperty<T> holds the current and the default value.
#include "engine/core/Ref.h"
#include "korvane/MVVM/DataModelMember.h"
#include "korvane/MVVM/MemberState.h"
#include "korvane/MVVM/PropertyInterfaces.h"

#include <cmath>
#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace korvane::MVVM {

template <> class DataModelProperty<void> : public DataModelMember,
                                            public virtual IDataModelProperty<void> {
public:
    engine::Event<void()>& VoidValueChanged() final { return _voidValueChanged; }
    void InvokeUpdate() override { _voidValueChanged.Invoke(); }

    // Whether values of the property's type can be saved at all (plain values yes, engine
    // objects and curves no).
    virtual bool ValueTypeIsValidForSaving() const = 0;

private:
    engine::Event<void()> _voidValueChanged;
};

namespace detail {
template <class T> struct IsObjectRef : std::false_type {};
template <class T> struct IsObjectRef<engine::Ref<T>> : std::true_type {};
} // namespace detail

// The value types a saved state can carry.
template <class T> constexpr bool IsSavableValueType =
    std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string>;

template <class T> class GenericDataModelProperty : public DataModelProperty<void> {
public:
    static constexpr const char* SAVE_STATE_TOOLTIP =
        "If true this member will contribute to DataModel state whenever its GetState called.";

    // The default equality of T: numbers by value with NaN equal to NaN, strings by content,
    // engine objects by identity.
    struct EqualityComparer {
        static const EqualityComparer Default;
        bool Equals(const T& x, const T& y) const {
            if constexpr (std::is_floating_point_v<T>)
                return x == y || (std::isnan(x) && std::isnan(y));
            else if constexpr (std::equality_comparable<T>)
                return x == y;
            else
                return false;
        }
        std::size_t GetHashCode(const T& value) const {
            if constexpr (std::is_floating_point_v<T>) {
                if (std::isnan(value)) return 0x7fc00000u;
                return std::hash<T>()(value == 0 ? T(0) : value); // +0 and -0 are equal
            } else if constexpr (requires { std::hash<T>()(value); }) {
                return std::hash<T>()(value);
            } else {
                return 0;
            }
        }
    };

    bool SaveState() const final { return _saveState && ValueTypeIsValidForSaving(); }
    bool ValueTypeIsValidForSaving() const override { return IsSavableValueType<T>; }
    std::any ObjectValue() const final { return State(); }
    void SetObjectValue(const std::any& value) final { SetState(value); }
    const std::type_info& GetGenericType() const override { return typeid(T); }

    void Reflect(engine::Reflector& r) override {
        DataModelMember::Reflect(r);
        r.Field("_saveState", _saveState);
    }

private:
    bool _saveState = false;
};

template <class T> const typename GenericDataModelProperty<T>::EqualityComparer
    GenericDataModelProperty<T>::EqualityComparer::Default{};

template <class T> class DataModelProperty : public GenericDataModelProperty<T>,
                                             public virtual IDataModelProperty<T> {
    using Comparer = typename GenericDataModelProperty<T>::EqualityComparer;

public:
    static constexpr const char* DEFAULT_VALUE_TOOLTIP =
        "Default value is used whenever SetState called, and if data for this member is abscent.";

    std::any State() const override { return std::any(_value); }
    // Writes Value; a value that does not fit T throws InvalidCastException naming the member.
    void SetState(const std::any& value) override {
        SetValue(StateCast<T>(value, this->ToString()));
    }
    std::any DefaultState() const override { return std::any(_defaultValue); }
    std::any ConvertState(const std::any& value) const override {
        return std::any(StateCast<T>(value, this->ToString()));
    }
    void InvokeUpdate() override {
        DataModelProperty<void>::InvokeUpdate();
        const T current = _value;
        _valueChanged.Invoke(current, current);
    }

    const T& Value() const final { return _value; }
    void SetValue(const T& value) final {
        if (Comparer::Default.Equals(_value, value)) return;
        const T old = std::exchange(_value, value);
        // The untyped base only raises VoidValueChanged; ValueChanged follows with (old, new).
        DataModelProperty<void>::InvokeUpdate();
        const T current = _value;
        _valueChanged.Invoke(old, current);
    }
    void SetValueWithoutNotify(const T& value) final { _value = value; }
    const T& GetValue() const final { return _value; }
    engine::Event<void(const T&, const T&)>& ValueChanged() final { return _valueChanged; }
    const T& DefaultValue() const { return _defaultValue; }

    void Reflect(engine::Reflector& r) override {
        GenericDataModelProperty<T>::Reflect(r);
        r.Field("_value", _value);
        r.Field("_defaultValue", _defaultValue);
    }

private:
    engine::Event<void(const T&, const T&)> _valueChanged;
    T _value{};
    T _defaultValue{};
};

} // namespace korvane::MVVM
