#pragma once
// The observable-value contract of properties on a plain in-memory object: an equal write raises
// nothing, a change raises VoidValueChanged then ValueChanged(old, new).
#include "korvane/MVVM/MemberState.h"
#include "korvane/MVVM/PropertyInterfaces.h"

#include <utility>

namespace korvane::MVVM {

template <class T> class LocalProperty final : public virtual IDataModelProperty<T> {
public:
    using ValueChangedCallback = typename IReadOnlyProperty<T>::ValueChangedCallback;

    LocalProperty() = default;
    // Starts with the value; nothing is raised.
    explicit LocalProperty(T value) : _value(std::move(value)) {}
    // Subscribes the callback at once.
    explicit LocalProperty(ValueChangedCallback onChanged) {
        _valueChanged.Add(std::move(onChanged));
    }

    const T& Value() const override { return _value; }
    void SetValue(const T& value) override {
        if (Equal(_value, value)) return;
        const T old = std::exchange(_value, value);
        _voidValueChanged.Invoke();
        const T current = _value;
        _valueChanged.Invoke(old, current);
    }
    void SetValueWithoutNotify(const T& value) override { _value = value; }
    const T& GetValue() const override { return _value; }
    operator const T&() const { return _value; }

    std::any ObjectValue() const override { return std::any(_value); }
    // A value that does not fit T throws InvalidCastException.
    void SetObjectValue(const std::any& value) override {
        SetValue(StateCast<T>(value, "a local property"));
    }

    void InvokeUpdate() override {
        _voidValueChanged.Invoke();
        const T current = _value;
        _valueChanged.Invoke(current, current);
    }
    engine::Event<void(const T&, const T&)>& ValueChanged() override { return _valueChanged; }
    engine::Event<void()>& VoidValueChanged() override { return _voidValueChanged; }

private:
    static bool Equal(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>)
            return a == b || (a != a && b != b);
        else
            return a == b;
    }

    engine::Event<void(const T&, const T&)> _valueChanged;
    engine::Event<void()> _voidValueChanged;
    T _value{};
};

} // namespace korvane::MVVM
